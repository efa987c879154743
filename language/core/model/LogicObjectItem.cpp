/*
 * Lists the two JSON keys once in Members, so RecordMembers reads and writes the same members in
 * the same order.
 */
#include "model/LogicObjectItem.h"

using namespace ORLIX::RapidJsonHelper;

template <typename Self, typename Member>
void LogicObjectItem::Members(Self& self, Member&& member)
{
    member("logicNo", self.logicNo);
    member("objectList", self.objectList);
}

void LogicObjectItem::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void LogicObjectItem::FromJson(const GbkValue& value) { RecordMembers::Read(value, *this); }
