#pragma once

#include <cstdint>
#include <string>

#include "CConfigRecord.h"

namespace QuilletData {

// One application variable: a datapoint of a device placed in a region.
// "deviceConfigure" 7 with "loadDeviceType" 32513 makes it a light.
class CAppVariable : public CConfigRecord {
public:
    static constexpr uint8_t LightDeviceConfigure = 7;
    static constexpr int32_t LightLoadDeviceType = 32513;  // 0x7F01

    uint8_t deviceConfigure = 0;
    int32_t loadDeviceType = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string name;
    int32_t regionNo = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t deviceFunctionCode = ORLIX::RapidJsonHelper::lc_int_missing;

    bool IsLight() const { return deviceConfigure == LightDeviceConfigure && loadDeviceType == LightLoadDeviceType; }

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // A "deviceConfigure" that is refused, absent or null reads as 0.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
    friend class CConfigRecord;
};

}  // namespace QuilletData
