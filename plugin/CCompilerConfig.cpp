/*
 * Writes and reads a row of two texts, both directions going through the one key list in Members,
 * so the names cannot drift apart.
 */
#include "CCompilerConfig.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

template <typename Self, typename Member>
void CCompilerConfig::Members(Self& self, Member&& member)
{
    member("name", self.name, "", "");
    member("description", self.description, "", "");
}

void CCompilerConfig::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void CCompilerConfig::FromJson(const GbkValue& value) { RecordMembers::Read(value, *this); }

}  // namespace QuilletData
