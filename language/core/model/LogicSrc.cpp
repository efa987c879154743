/*
 * Maps a statement's two keys for RecordMembers and normalises the text after reading. Writing
 * gives the folded text, since `written` is not in the list.
 */
#include "model/LogicSrc.h"

#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"

using namespace ORLIX::RapidJsonHelper;

LogicSrc::LogicSrc() : logic(lc_str_null) {}

template <typename Self, typename Member>
void LogicSrc::Members(Self& self, Member&& member)
{
    member("no", self.no);
    member("logic", self.logic);
}

void LogicSrc::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void LogicSrc::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    GlobalCommonMethod->Trim(logic);
    // Earlier, this copy would keep the blanks; later, it would lose the original marks.
    written = logic;
    logic = HalfWidthOutsideTexts(logic, *GlobalCommonMethod);
}
