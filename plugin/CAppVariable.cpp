#include "CAppVariable.h"

using namespace ORLIX::RapidJsonHelper;

namespace QuilletData {

void CAppVariable::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"deviceConfigure", uint32_t{deviceConfigure}},
                         {"loadDeviceType", loadDeviceType},
                         {"name", name},
                         {"regionNo", regionNo},
                         {"deviceFunctionCode", deviceFunctionCode}});
}

void CAppVariable::FromJson(const GbkValue& value)
{
    ReadMembers(value, {{"deviceConfigure", [this](const GbkValue& member) { ReadDeviceConfigure(member); }},
                        {"loadDeviceType", loadDeviceType},
                        {"name", name, "", ""},
                        {"regionNo", regionNo},
                        {"deviceFunctionCode", deviceFunctionCode}});
}

// Cutting a larger number to its low bits would silently turn one device
// kind into another (263 into 7, a light).
void CAppVariable::ReadDeviceConfigure(const GbkValue& value)
{
    deviceConfigure = 0;
    refusedDeviceConfigure.clear();
    if (value.IsInt() && value.GetInt() >= 0 && value.GetInt() <= 255)
        deviceConfigure = static_cast<uint8_t>(value.GetInt());
    else if (!value.IsNull())
        refusedDeviceConfigure = ValueToJsonString(value);
}

}  // namespace QuilletData
