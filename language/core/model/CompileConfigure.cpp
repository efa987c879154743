#include "model/CompileConfigure.h"

#include "model/GlobalServices.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

CompileConfigure::CompileConfigure() : name(lc_str_null), description(lc_str_null) {}

void CompileConfigure::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"description", description}, {"name", name}});
}

void CompileConfigure::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"name", name}, {"description", description}});
    GlobalCommonMethod->Trim(description);
    GlobalCommonMethod->Trim(name);
}
