#include "model/FunctionInstance.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

FunctionInstance::FunctionInstance()
    : fullName(lc_str_null),
      functionName(lc_str_null),
      functionKey(lc_str_null),
      className(lc_str_null),
      returnDataType(lc_str_null)
{
}

void FunctionInstance::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"objectId", objectId},
                         {"fullName", fullName},
                         {"functionName", functionName},
                         {"functionKey", functionKey},
                         {"className", className},
                         {"returnDataType", returnDataType},
                         {"paramList", paramList},
                         {"isSynchronize", isSynchronize}});
}

void FunctionInstance::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"objectId", objectId},
                        {"fullName", fullName},
                        {"functionName", functionName},
                        {"functionKey", functionKey},
                        {"className", className},
                        {"returnDataType", returnDataType},
                        {"paramList", paramList},
                        {"isSynchronize", isSynchronize}});
    GlobalCommonMethod->Trim(functionName);
    wronglyTypedMembers = MembersRefused(value, {"paramList"}, IsJsonArray);
}
