#include "CRegionConfig.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

template <typename Self, typename Member>
void CRegionConfig::Members(Self& self, Member&& member)
{
    member("Ordinal", self.Ordinal);
    member("Name", self.Name);
    member("ParentRegionNo", self.ParentRegionNo);
}

void CRegionConfig::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void CRegionConfig::FromJson(const GbkValue& value) { ReadRow(value, *this); }

}  // namespace QuilletData
