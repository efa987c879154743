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
        value, {"classList", "objectList", "variableList", "functionList", "logicList"},
        [](const GbkValue& table) { return table.IsArray(); });
    for (std::string& key : MembersRefused(value, {"statusMachineObject", "parameterData"},
                                           [](const GbkValue& table) { return table.IsObject(); }))
        wronglyTypedMembers.push_back(std::move(key));
}
