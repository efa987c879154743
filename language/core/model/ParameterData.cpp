/*
 * Reads the four parameter groups out of one JSON object, then checks the same members again to
 * note the keys whose JSON type does not suit their group. Writing ignores all of this and gives
 * an empty object.
 */
#include "model/ParameterData.h"

#include "model/SharedConstants.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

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
    // This assignment drops the keys noted by an earlier read, while the loop below appends, so a
    // refused application group comes first in the list. For the other groups "[]" passes and
    // "[1]" is noted.
    wronglyTypedGroups = MembersRefused(value, {ParameterKeys::AppParameterDataVm},
                                        [](const GbkValue& group) { return group.IsObject() || group.IsArray(); });
    // Bytes are carried by the application group alone: another group holds
    // none, and an array stands for it only when empty.
    for (std::string& key :
         MembersRefused(value,
                        {ParameterKeys::AppParameterDataLc, ParameterKeys::SystemParameterDataVm,
                         ParameterKeys::SystemParameterDataLc},
                        [](const GbkValue& group) { return group.IsObject() || (group.IsArray() && group.Empty()); }))
        wronglyTypedGroups.push_back(std::move(key));
}
