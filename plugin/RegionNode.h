#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rapidjsonhelper/JsonMember.h"

// One region of the region tree. Default-made it is the node of a region that
// was not found.
struct RegionNode {
    int32_t ordinal = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t parentOrdinal = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string name;  // the short name
    // Dotted from the root down to the region's own name: 一楼.客厅.
    std::string path;
    // The ordinals of every region below, depth first: each region followed
    // at once by its own sub-regions.
    std::vector<int32_t> subRegions;

    bool IsFound() const { return ordinal != ORLIX::RapidJsonHelper::lc_int_missing; }
};
