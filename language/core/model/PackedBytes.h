#pragma once

#include <cstdint>

// The bytes of a pack operation. The receiver frees `data` with delete[] and
// the record with delete.
struct PackedBytes {
    unsigned char* data = nullptr;
    uint32_t size = 0;
};
