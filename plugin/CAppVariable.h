#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rapidjsonhelper/JsonMember.h"

namespace QuilletData {

// One application variable: a datapoint of a device placed in a region.
// "deviceConfigure" 7 with "loadDeviceType" 32513 makes it a light.
class CAppVariable : public ORLIX::RapidJsonHelper::JsonBase {
public:
    static constexpr uint8_t LightDeviceConfigure = 7;
    static constexpr int32_t LightLoadDeviceType = 32513;  // 0x7F01

    uint8_t deviceConfigure = 0;
    int32_t loadDeviceType = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string name;
    int32_t regionNo = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t deviceFunctionCode = ORLIX::RapidJsonHelper::lc_int_missing;
    // An integer member given a value it cannot take: neither null nor an
    // integer from `least` to `greatest`. The member reads as unset
    // ("deviceConfigure" as 0).
    struct RefusedValue {
        const char* key;
        std::string json;  // the value's JSON text
        bool integer;      // an integer out of the range, else no integer at all
        int32_t least;
        int32_t greatest;
    };
    // Not part of the JSON form: the refused values, in document order.
    std::vector<RefusedValue> refused;

    bool IsLight() const
    {
        return deviceConfigure == LightDeviceConfigure && loadDeviceType == LightLoadDeviceType;
    }

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Missing or wrongly typed texts read as empty; a "deviceConfigure" that
    // is absent or null reads as 0. A member given twice is read twice; only
    // the later copy's refusal stands.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    ORLIX::RapidJsonHelper::MemberReader Int32Member(const char* key, int32_t& target);
    // An integer from `least` to `greatest` goes to `number`; any other value
    // but null is refused.
    void TakeInteger(const char* key, const ORLIX::RapidJsonHelper::GbkValue& value, int32_t least,
                     int32_t greatest, int32_t& number);
};

}  // namespace QuilletData
