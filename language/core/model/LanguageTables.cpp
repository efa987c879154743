#include "model/LanguageTables.h"

#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void LanguageTables::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"classList", classList},
                         {"objectList", objectList},
                         {"variableList", variableList},
                         {"functionList", functionList},
                         {"statusMachineObject", statusMachineObject},
                         {"logicList", logicList},
                         {"parameterData", parameterData}});
}

void LanguageTables::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"classList", classList},
                        {"objectList", objectList},
                        {"variableList", variableList},
                        {"functionList", functionList},
                        {"statusMachineObject", statusMachineObject},
                        {"logicList", logicList},
                        {"parameterData", parameterData}});
    wronglyTypedMembers = MembersRefused(
        value, {"classList", "objectList", "variableList", "functionList", "logicList"}, IsJsonArray);
    for (std::string& key : MembersRefused(value, {"statusMachineObject", "parameterData"}, IsJsonObject))
        wronglyTypedMembers.push_back(std::move(key));
    if (!value.IsObject())
        return;
    for (const auto& member : value.GetObject()) {
        if (!IsKey(member.name, "statusMachineObject"))
            continue;
        for (std::string& table : MembersRefused(member.value, IsJsonArray))
            wronglyTypedStateMachineTables.push_back(std::move(table));
    }
}
