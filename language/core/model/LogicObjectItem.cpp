#include "model/LogicObjectItem.h"

using namespace ORLIX::RapidJsonHelper;

void LogicObjectItem::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"logicNo", logicNo}, {"objectList", objectList}});
}

void LogicObjectItem::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"logicNo", logicNo}, {"objectList", objectList}});
}
