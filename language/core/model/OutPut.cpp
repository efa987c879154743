/*
 * Turns compile messages into log entries and maps the result to and from JSON. Members is the
 * single list of keys, which RecordMembers uses for both writing and reading, so the two
 * directions cannot drift apart.
 */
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
        // Levels 0 to 3 have names; level 4 becomes "4" and -1 becomes "-1".
        if (level >= 0 && level < static_cast<int32_t>(std::size(LogLevelNames)))
            container.type = LogLevelNames[level];
        else
            container.type = std::to_string(level);
        container.message = entry.second;
        log.items.push_back(std::move(container));
    }
}

template <typename Self, typename Member>
void OutPut::Members(Self& self, Member&& member)
{
    member("binBase64File", self.binBase64File);
    member("log", self.log);
}

void OutPut::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void OutPut::FromJson(const GbkValue& value) { RecordMembers::Read(value, *this); }
