#include "model/ClassData.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

ClassData::ClassData() : className(lc_str_null), parentClassName(lc_str_null) {}

void ClassData::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"classId", classId},
                         {"className", className},
                         {"parentClassName", parentClassName},
                         {"fieldList", fieldList}});
}

void ClassData::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"classId", classId},
                        {"className", className},
                        {"parentClassName", parentClassName},
                        {"fieldList", fieldList}});
    GlobalCommonMethod->Trim(className);
    GlobalCommonMethod->Trim(parentClassName);
    wronglyTypedMembers = MembersRefused(value, {"fieldList"}, IsJsonArray);
}
