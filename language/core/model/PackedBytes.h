#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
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

// A new PackedBytes with a copy of the `size` bytes at `bytes`.
inline PackedBytes* NewPackedBytes(const void* bytes, std::size_t size)
{
    OwnedPackedBytes packed(new PackedBytes);
    packed->size = static_cast<uint32_t>(size);
    packed->data = new unsigned char[size];
    if (size > 0)
        std::memcpy(packed->data, bytes, size);
    return packed.release();
}
