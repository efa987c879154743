/*
 * Reads and writes the whole project document through one shared key list, then records which
 * tables arrived with the wrong JSON type.
 */
#include "model/LanguageTables.h"

using namespace ORLIX::RapidJsonHelper;

template <typename Self, typename Member>
void LanguageTables::Members(Self& self, Member&& member)
{
    member("classList", self.classList);
    member("objectList", self.objectList);
    member("variableList", self.variableList);
    member("functionList", self.functionList);
    member("statusMachineObject", self.statusMachineObject);
    member("logicList", self.logicList);
    member("parameterData", self.parameterData);
}

void LanguageTables::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void LanguageTables::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    // This assignment replaces the list, so it has to precede the loop below, which appends the
    // members that should be objects.
    wronglyTypedMembers = MembersRefused(
        value, {"classList", "objectList", "variableList", "functionList", "logicList"}, IsJsonArray);
    for (std::string& key : MembersRefused(value, {"statusMachineObject", "parameterData"}, IsJsonObject))
        wronglyTypedMembers.push_back(std::move(key));
    // GetObject may only be called on a JSON object.
    if (!value.IsObject())
        return;
    for (const auto& member : value.GetObject()) {
        if (!IsKey(member.name, "statusMachineObject"))
            continue;
        // Looks one level deeper, since each state-machine table must itself be an array.
        for (std::string& table : MembersRefused(member.value, IsJsonArray))
            wronglyTypedStateMachineTables.push_back(std::move(table));
    }
}
