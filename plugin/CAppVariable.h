#pragma once

#include <cstdint>
#include <string>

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
    // Not part of the JSON form: the JSON text of a "deviceConfigure" that was
    // refused (anything but null or an integer from 0 to 255), which reads as
    // 0; empty when none was.
    std::string refusedDeviceConfigure;

    bool IsLight() const
    {
        return deviceConfigure == LightDeviceConfigure && loadDeviceType == LightLoadDeviceType;
    }

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Missing or wrongly typed texts read as empty; a "deviceConfigure" that
    // is absent or null reads as 0.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    void ReadDeviceConfigure(const ORLIX::RapidJsonHelper::GbkValue& value);
};

}  // namespace QuilletData
