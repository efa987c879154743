#include "model/VariableInstance.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

VariableInstance::VariableInstance()
    : variableName(lc_str_null),
      variableKey(lc_str_null),
      dataType(lc_str_null),
      valueDescription(lc_str_null),
      defaultValue(lc_str_null)
{
}

void VariableInstance::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"objectId", objectId},
                         {"variableName", variableName},
                         {"variableKey", variableKey},
                         {"eventType", eventType},
                         {"dataType", dataType},
                         {"valueDescription", valueDescription},
                         {"defaultValue", defaultValue}});
}

void VariableInstance::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"objectId", objectId},
                        {"variableName", variableName},
                        {"variableKey", variableKey},
                        {"eventType", eventType},
                        {"dataType", dataType},
                        {"valueDescription", valueDescription},
                        {"defaultValue", defaultValue}});
    GlobalCommonMethod->Trim(variableName);
    GlobalCommonMethod->Trim(dataType);
    GlobalCommonMethod->Trim(valueDescription);
    GlobalCommonMethod->Trim(defaultValue);
    valueDescription = GlobalCommonMethod->FullWidthToHalfWidth(valueDescription);
}
