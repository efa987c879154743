#include "model/ClassFieldAttr.h"

#include "model/GlobalServices.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

ClassFieldAttr::ClassFieldAttr() : name(lc_str_null), className(lc_str_null) {}

void ClassFieldAttr::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"name", name}, {"className", className}});
}

void ClassFieldAttr::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"name", name}, {"className", className}});
    GlobalCommonMethod->Trim(name);
    GlobalCommonMethod->Trim(className);
}
