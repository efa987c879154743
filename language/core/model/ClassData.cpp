/*
 * Moves one class row between JSON and memory through a single key list, so reading and writing
 * use the same keys.
 */
#include "model/ClassData.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

ClassData::ClassData() : className(lc_str_null), parentClassName(lc_str_null) {}

template <typename Self, typename Member>
void ClassData::Members(Self& self, Member&& member)
{
    member("classId", self.classId);
    member("className", self.className);
    member("parentClassName", self.parentClassName);
    member("fieldList", self.fieldList);
}

void ClassData::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void ClassData::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    GlobalCommonMethod->Trim(className);
    GlobalCommonMethod->Trim(parentClassName);
    // Asks the JSON value again, because after the read a fieldList of the wrong type looks like
    // an empty one.
    wronglyTypedMembers = MembersRefused(value, {"fieldList"}, IsJsonArray);
}
