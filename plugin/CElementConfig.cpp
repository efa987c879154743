/*
 * Writes and reads the row of an element table. Writing follows the key list in Members, while
 * reading has its own list, whose readers also note refused values, so a new key must be added to
 * both.
 */
#include "CElementConfig.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

template <typename Self, typename Member>
void CElementConfig::Members(Self& self, Member&& member)
{
    member("Ordinal", self.Ordinal);
    member("Name", self.Name, "", "");
    member("Type", self.Type, "", "");
    member("Description", self.Description, "", "");
}

void CElementConfig::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void CElementConfig::FromJson(const GbkValue& value)
{
    ReadMembers(value, {TextMember("Description", Description),
                        TextMember("Name", Name),
                        IntegerMember("Ordinal", Ordinal),
                        TextMember("Type", Type)});
}

}  // namespace QuilletData
