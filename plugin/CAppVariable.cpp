#include "CAppVariable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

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
    ReadMembers(value, {{"deviceConfigure",
                         [this](const GbkValue& member) {
                             int32_t number = 0;
                             TakeInteger("deviceConfigure", member, 0, UINT8_MAX, number);
                             deviceConfigure = static_cast<uint8_t>(number);
                         }},
                        Int32Member("loadDeviceType", loadDeviceType),
                        {"name", name, "", ""},
                        Int32Member("regionNo", regionNo),
                        Int32Member("deviceFunctionCode", deviceFunctionCode)});
}

MemberReader CAppVariable::Int32Member(const char* key, int32_t& target)
{
    return {key, [this, key, &target](const GbkValue& member) {
                TakeInteger(key, member, INT32_MIN, INT32_MAX, target);
            }};
}

// A value of the wrong kind would silently turn one device into another:
// cutting 263 to its low bits makes 7, a light, and dropping a text
// "32513" makes a light none.
void CAppVariable::TakeInteger(const char* key, const GbkValue& value, int32_t least, int32_t greatest,
                               int32_t& number)
{
    refused.erase(std::remove_if(refused.begin(), refused.end(),
                                 [key](const RefusedValue& earlier) { return std::strcmp(earlier.key, key) == 0; }),
                  refused.end());
    if (value.IsInt64() && value.GetInt64() >= least && value.GetInt64() <= greatest) {
        number = static_cast<int32_t>(value.GetInt64());
        return;
    }
    if (!value.IsNull())
        refused.push_back({key, ValueToJsonString(value), value.IsInt64() || value.IsUint64(), least, greatest});
}

}  // namespace QuilletData
