/*
 * Moves one configuration entry between JSON and memory. Both directions go through Members, so a
 * key added there is written and read alike, but its text is trimmed only if FromJson does so.
 */
#include "model/CompileConfigure.h"

#include "model/GlobalServices.h"

using namespace ORLIX::RapidJsonHelper;

CompileConfigure::CompileConfigure() : name(lc_str_null), description(lc_str_null) {}

template <typename Self, typename Member>
void CompileConfigure::Members(Self& self, Member&& member)
{
    member("description", self.description);
    member("name", self.name);
}

void CompileConfigure::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void CompileConfigure::FromJson(const GbkValue& value)
{
    RecordMembers::Read(value, *this);
    GlobalCommonMethod->Trim(description);
    GlobalCommonMethod->Trim(name);
}
