/*
 * Maps a function row to and from JSON through one member list, and after reading also trims the
 * function name and notes a paramList of the wrong JSON type.
 */
#include "model/FunctionInstance.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

FunctionInstance::FunctionInstance()
    : fullName(lc_str_null), functionName(lc_str_null), functionKey(lc_str_null), className(lc_str_null),
      returnDataType(lc_str_null)
{}

template <typename Self, typename Member>
void FunctionInstance::Members(Self& self, Member&& member)
{
    member("objectId", self.objectId);
    member("fullName", self.fullName);
    member("functionName", self.functionName);
    member("functionKey", self.functionKey);
    member("className", self.className);
    member("returnDataType", self.returnDataType);
    member("paramList", self.paramList);
    member("isSynchronize", self.isSynchronize);
}

void FunctionInstance::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void FunctionInstance::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    GlobalCommonMethod->Trim(functionName);
    // Looks at the JSON again because a wrongly typed paramList is read as empty and could not be
    // told from a truly empty one. Assigning replaces the findings of an earlier read.
    wronglyTypedMembers = MembersRefused(value, {"paramList"}, IsJsonArray);
}
