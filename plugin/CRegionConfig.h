#pragma once

#include <cstdint>
#include <string>

#include "CConfigRecord.h"

namespace QuilletData {

// One region: "Ordinal", "Name" (the short name), "ParentRegionNo" (0 or
// less for a region at the top).
class CRegionConfig : public CConfigRecord {
public:
    std::string Name;
    int32_t Ordinal = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t ParentRegionNo = ORLIX::RapidJsonHelper::lc_int_missing;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;
};

}  // namespace QuilletData
