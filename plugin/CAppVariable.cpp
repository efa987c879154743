/*
 * Writes an application variable to JSON and reads it back, member by member. Reading goes through
 * the record base, which keeps a note of each refused value.
 */
#include "CAppVariable.h"

#include <cstdint>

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
                             // TakeInteger leaves the number alone when it refuses a value, so 300
                             // stores this 0. The upper bound UINT8_MAX ensures that the cast
                             // below drops no bits.
                             int32_t number = 0;
                             TakeInteger("deviceConfigure", member, 0, UINT8_MAX, number);
                             deviceConfigure = static_cast<uint8_t>(number);
                         }},
                        IntegerMember("loadDeviceType", loadDeviceType),
                        TextMember("name", name),
                        IntegerMember("regionNo", regionNo),
                        IntegerMember("deviceFunctionCode", deviceFunctionCode)});
}

}  // namespace QuilletData
