#include "CAppVariable.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

template <typename Self, typename Member>
void CAppVariable::Members(Self& self, Member&& member)
{
    member("deviceConfigure", self.deviceConfigure);
    member("loadDeviceType", self.loadDeviceType);
    member("name", self.name);
    member("regionNo", self.regionNo);
    member("deviceFunctionCode", self.deviceFunctionCode);
}

void CAppVariable::ToJson(GbkWriter& writer) const { RecordMembers::Write(writer, *this); }

void CAppVariable::FromJson(const GbkValue& value) { ReadRow(value, *this); }

}  // namespace QuilletData
