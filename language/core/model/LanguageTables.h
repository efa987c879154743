#pragma once

#include "model/ClassData.h"
#include "model/FunctionInstance.h"
#include "model/Logic.h"
#include "model/LogicSrc.h"
#include "model/ObjectData.h"
#include "model/ParameterData.h"
#include "model/VariableInstance.h"
#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMap.h"
#include "rapidjsonhelper/JsonMember.h"

// The whole project document: "classList", "objectList", "variableList",
// "functionList", "statusMachineObject", "logicList", "parameterData", in
// this order. Every table starts empty; a member that is missing, null or of
// the wrong type leaves its table empty (and is named in wronglyTypedMembers).
// The parameter groups are written as
// "{}".
class LanguageTables : public ORLIX::RapidJsonHelper::JsonBase {
public:
    ORLIX::RapidJsonHelper::JsonArray<ClassData> classList;
    ORLIX::RapidJsonHelper::JsonArray<ObjectData> objectList;
    ORLIX::RapidJsonHelper::JsonArray<VariableInstance> variableList;
    ORLIX::RapidJsonHelper::JsonArray<FunctionInstance> functionList;
    // State-machine table name to its rows.
    ORLIX::RapidJsonHelper::JsonMap<ORLIX::RapidJsonHelper::JsonArray<Logic>> statusMachineObject;
    ORLIX::RapidJsonHelper::JsonArray<LogicSrc> logicList;
    ParameterData parameterData;
    // Members present with the wrong JSON type, whose tables stay empty.
    std::vector<std::string> wronglyTypedMembers;
    // The same for the tables in "statusMachineObject".
    std::vector<std::string> wronglyTypedStateMachineTables;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
