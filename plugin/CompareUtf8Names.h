#pragma once

#include "Utf8Name.h"

// Orders names from the greatest to the smallest by their UTF-8 bytes,
// compared as unsigned values; of two names equal over the shorter length the
// longer is the greater. Every walk over all lights follows this order.
struct CompareUtf8Names {
    bool operator()(const Utf8Name& a, const Utf8Name& b) const
    {
        // std::string compares its bytes as unsigned char, a prefix first.
        return a.utf8 > b.utf8;
    }
};
