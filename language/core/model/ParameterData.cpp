#include "model/ParameterData.h"

#include <string>
#include <utility>

#include "model/SharedConstants.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int WrongFieldIndex = 103;  // code 5006
constexpr int ErrorLevel = 3;
// The name under which the store files the bytes of a group given as an array.
constexpr const char* BinBytes = "binBytes";

}  // namespace

void ParameterData::ToJson(GbkWriter& writer) const
{
    writer.StartObject();
    writer.EndObject();
}

void ParameterData::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{ParameterKeys::AppParameterDataVm, appParameterDataVm},
                        {ParameterKeys::AppParameterDataLc, appParameterDataLc},
                        {ParameterKeys::SystemParameterDataVm, systemParameterDataVm},
                        {ParameterKeys::SystemParameterDataLc, systemParameterDataLc}});
}

bool ParameterData::CheckByteGroups(ILanguageDebug& log) const
{
    const std::pair<const char*, const ParameterDataParent*> groups[] = {
        {ParameterKeys::AppParameterDataVm, &appParameterDataVm},
        {ParameterKeys::AppParameterDataLc, &appParameterDataLc},
        {ParameterKeys::SystemParameterDataVm, &systemParameterDataVm},
        {ParameterKeys::SystemParameterDataLc, &systemParameterDataLc},
    };
    for (const auto& [name, group] : groups) {
        if (group->invalidByteIndex < 0)
            continue;
        const std::string table = name;
        log.ReportWithKeywords(WrongFieldIndex,
                               table + "中字段{" + BinBytes + "}的第{" + std::to_string(group->invalidByteIndex + 1) +
                                   "}个值{" + group->invalidByteText + "}不是0到255的整数!",
                               {{"tableName", table}, {"fieldName", BinBytes}}, ErrorLevel);
        return false;
    }
    return true;
}
