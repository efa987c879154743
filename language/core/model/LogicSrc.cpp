#include "model/LogicSrc.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

LogicSrc::LogicSrc() : logic(lc_str_null) {}

void LogicSrc::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"no", no}, {"logic", logic}});
}

void LogicSrc::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"no", no}, {"logic", logic}});
    GlobalCommonMethod->Trim(logic);
    logic = GlobalCommonMethod->FullWidthToHalfWidth(logic);
}
