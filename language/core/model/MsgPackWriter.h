#pragma once

#include <cstddef>
#include <cstdint>

struct MsgPackWriter;

// Called when an item does not fit, with the item's whole size; returns 0 once
// it has made room between current and end, else the code that becomes
// returnCode.
typedef int32_t (*MsgPackOverflowHandler)(MsgPackWriter* context, std::size_t needed);

// MessagePack encoder over a caller's buffer: integers in their smallest
// form, 32-bit floats, array headers, strings and raw bytes, big-endian.
// Each item is written whole or not at all: one that does not fit (and finds
// no handler that makes room) sets returnCode and leaves current where it
// was. A later item that fits is still written, so callers check returnCode
// after their items, and size their buffers with the *Size functions below.
struct MsgPackWriter {
    unsigned char* start = nullptr;
    unsigned char* current = nullptr;
    unsigned char* end = nullptr;
    bool beCompatible = false;  // strings of 32 to 255 bytes take the 16-bit length form
    int32_t returnCode = 0;  // 0 while every write succeeded; -2 after one that did not fit
    int32_t errNo = 0;
    MsgPackOverflowHandler overflowHandler = nullptr;

    static constexpr int32_t NoRoom = -2;

    // A context writing into buffer[0, size).
    static MsgPackWriter Over(unsigned char* buffer, std::size_t size);

    void PackUnsigned(uint64_t value);
    void PackSigned(int64_t value);
    void PackFloat(float value);
    void PackArraySize(uint32_t count);
    void PackString(const void* bytes, uint32_t length);
    void InsertRaw(const void* bytes, uint32_t count);

    // Bytes written so far.
    std::size_t Written() const { return static_cast<std::size_t>(current - start); }

    // Exact sizes of the items above.
    static std::size_t UnsignedSize(uint64_t value);
    static std::size_t SignedSize(int64_t value);
    static constexpr std::size_t FloatSize = 5;
    static std::size_t ArraySizeSize(uint32_t count);
    static std::size_t StringSize(uint32_t length, bool beCompatible);
};
