/*
 * Maps the three keys of an object row for RecordMembers and trims both names after reading.
 * `classId` is not in the list, so neither reading nor writing a row handles it here.
 */
#include "model/ObjectData.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

ObjectData::ObjectData() : objectName(lc_str_null), className(lc_str_null) {}

template <typename Self, typename Member>
void ObjectData::Members(Self& self, Member&& member)
{
    member("objectId", self.objectId);
    member("objectName", self.objectName);
    member("className", self.className);
}

void ObjectData::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void ObjectData::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    GlobalCommonMethod->Trim(objectName);
    GlobalCommonMethod->Trim(className);
}
