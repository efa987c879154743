/*
 * Moves one class attribute between JSON and memory through a key list shared by both directions.
 * Reading also trims the two texts; attributePath and typePath are touched by neither direction.
 */
#include "model/ClassFieldAttr.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

ClassFieldAttr::ClassFieldAttr() : name(lc_str_null), className(lc_str_null) {}

template <typename Self, typename Member>
void ClassFieldAttr::Members(Self& self, Member&& member)
{
    member("name", self.name);
    member("className", self.className);
}

void ClassFieldAttr::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void ClassFieldAttr::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    GlobalCommonMethod->Trim(name);
    GlobalCommonMethod->Trim(className);
}
