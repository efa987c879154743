#include "model/VariableInstance.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

VariableInstance::VariableInstance()
    : variableName(lc_str_null), variableKey(lc_str_null), dataType(lc_str_null), valueDescription(lc_str_null),
      defaultValue(lc_str_null)
{}

template <typename Self, typename Member>
void VariableInstance::Members(Self& self, Member&& member)
{
    member("objectId", self.objectId);
    member("variableName", self.variableName);
    member("variableKey", self.variableKey);
    member("eventType", self.eventType);
    member("dataType", self.dataType);
    member("valueDescription", self.valueDescription);
    member("defaultValue", self.defaultValue);
}

void VariableInstance::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void VariableInstance::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    GlobalCommonMethod->Trim(variableName);
    GlobalCommonMethod->Trim(dataType);
    GlobalCommonMethod->Trim(valueDescription);
    valueDescription = GlobalCommonMethod->FullWidthToHalfWidth(valueDescription);
}
