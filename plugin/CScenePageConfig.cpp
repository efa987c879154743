/*
 * Maps a scene page to and from JSON. Writing hands the record to RecordMembers, which goes
 * through Members, while reading lists the two keys itself, so a new key belongs in both places.
 */
#include "CScenePageConfig.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

template <typename Self, typename Member>
void CScenePageConfig::Members(Self& self, Member&& member)
{
    member("Ordinal", self.Ordinal);
    member("Name", self.Name, "", "");
}

void CScenePageConfig::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void CScenePageConfig::FromJson(const GbkValue& value)
{
    ReadMembers(value, {TextMember("Name", Name), IntegerMember("Ordinal", Ordinal)});
}

}  // namespace QuilletData
