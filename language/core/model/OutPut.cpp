#include "model/OutPut.h"

#include <iterator>

#include "model/SharedConstants.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void OutPut::SetLog(const CompileMessageMap& messages)
{
    for (const auto& entry : messages) {
        const int32_t level = entry.first;
        LogContainer container;
        if (level >= 0 && level < static_cast<int32_t>(std::size(LogLevelNames)))
            container.type = LogLevelNames[level];
        else
            container.type = std::to_string(level);
        container.message = entry.second;
        log.items.push_back(std::move(container));
    }
}

void OutPut::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"binBase64File", binBase64File}, {"log", log}});
}

void OutPut::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"binBase64File", binBase64File}, {"log", log}});
}
