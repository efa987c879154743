#pragma once

#include <cstdint>
#include <memory>

// The bytes of a pack operation. The receiver frees `data` with delete[] and
// the record with delete.
struct PackedBytes {
    unsigned char* data = nullptr;
    uint32_t size = 0;
};

// Frees a PackedBytes and its buffer.
struct PackedBytesDeleter {
    void operator()(PackedBytes* packed) const
    {
        if (packed == nullptr)
            return;
        delete[] packed->data;
        delete packed;
    }
};

// A PackedBytes held until it is handed on.
using OwnedPackedBytes = std::unique_ptr<PackedBytes, PackedBytesDeleter>;
