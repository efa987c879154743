/*
 * Encodes MessagePack items in two steps: the Encode functions choose the form and build the
 * header in a small local array, then Put copies header and payload into the buffer. Put has
 * Reserve check the whole size first, so an item that finds no room copies nothing and sets
 * returnCode. The size functions run the same encoders on a scratch array, which keeps them in
 * step with the bytes written. A successful write does not clear returnCode, so an earlier failure
 * stays visible.
 */
#include "MsgPackWriter.h"

#include <cstring>

namespace {

// The longest header is a marker byte followed by a 64-bit value.
constexpr std::size_t MaxHeader = 9;

// Writes the low `count` bytes, highest first: 0x1234 with count 2 shifts by 8, then by 0, and
// gives 12 34.
void PutBigEndian(unsigned char* out, uint64_t value, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        out[i] = static_cast<unsigned char>(value >> (8 * (count - 1 - i)));
}

// A marker byte followed by `count` big-endian bytes of the value.
std::size_t Tagged(unsigned char* out, unsigned char marker, uint64_t value, std::size_t count)
{
    out[0] = marker;
    PutBigEndian(out + 1, value, count);
    return 1 + count;
}

// Up to 127 the value is its own single byte; above that a marker names the width, so 200 becomes
// cc c8.
std::size_t EncodeUnsigned(uint64_t value, unsigned char* out)
{
    if (value <= 0x7F) {
        out[0] = static_cast<unsigned char>(value);
        return 1;
    }
    if (value <= 0xFF)
        return Tagged(out, 0xcc, value, 1);
    if (value <= 0xFFFF)
        return Tagged(out, 0xcd, value, 2);
    if (value <= 0xFFFFFFFF)
        return Tagged(out, 0xce, value, 4);
    return Tagged(out, 0xcf, value, 8);
}

std::size_t EncodeSigned(int64_t value, unsigned char* out)
{
    if (value > 127)
        return EncodeUnsigned(static_cast<uint64_t>(value), out);
    // Two's complement keeps a negative value intact in its low bytes, so the narrower forms can
    // simply drop the high ones: -100 becomes d0 9c.
    const uint64_t bits = static_cast<uint64_t>(value);
    // Covers -32 to 127 in one byte: 5 is 05 and -1 is ff.
    if (value >= -32) {
        out[0] = static_cast<unsigned char>(bits);
        return 1;
    }
    if (value >= -128)
        return Tagged(out, 0xd0, bits, 1);
    if (value >= -32768)
        return Tagged(out, 0xd1, bits, 2);
    if (value >= INT32_MIN)
        return Tagged(out, 0xd2, bits, 4);
    return Tagged(out, 0xd3, bits, 8);
}

std::size_t EncodeArraySize(uint32_t count, unsigned char* out)
{
    // The count sits in the low four bits of the marker, so 3 elements give 93.
    if (count < 16) {
        out[0] = static_cast<unsigned char>(0x90 | count);
        return 1;
    }
    if (count < 65536)
        return Tagged(out, 0xdc, count, 2);
    return Tagged(out, 0xdd, count, 4);
}

std::size_t EncodeStringHeader(uint32_t length, bool beCompatible, unsigned char* out)
{
    if (length < 32) {
        out[0] = static_cast<unsigned char>(0xa0 | length);
        return 1;
    }
    // The compatible form skips the 8-bit length: 40 bytes start with da 00 28 instead of d9 28.
    if (length < 256 && !beCompatible)
        return Tagged(out, 0xd9, length, 1);
    if (length < 65536)
        return Tagged(out, 0xda, length, 2);
    return Tagged(out, 0xdb, length, 4);
}

// Makes room for a whole item, through the overflow handler if need be.
bool Reserve(MsgPackWriter& writer, std::size_t size)
{
    // The order test comes first because a negative difference cast to size_t would look like
    // plenty of room. The lambda reads the writer afresh, so it sees pointers that the handler has
    // moved.
    auto fits = [&writer, size] {
        return writer.current <= writer.end && static_cast<std::size_t>(writer.end - writer.current) >= size;
    };
    if (fits())
        return true;
    if (writer.overflowHandler == nullptr) {
        writer.returnCode = MsgPackWriter::NoRoom;
        return false;
    }
    const int32_t result = writer.overflowHandler(&writer, size);
    if (result != 0) {
        writer.returnCode = result;
        return false;
    }
    // A handler that answered 0 without making room must not make us write
    // past the end.
    if (fits())
        return true;
    writer.returnCode = MsgPackWriter::NoRoom;
    return false;
}

// Header and payload are reserved together, so a header is not left in the buffer without its
// payload.
void Put(MsgPackWriter& writer, const unsigned char* header, std::size_t headerSize, const void* payload,
         std::size_t payloadSize)
{
    if (!Reserve(writer, headerSize + payloadSize))
        return;
    // Either part may be absent with a null pointer, which must not reach memcpy.
    if (headerSize > 0)
        std::memcpy(writer.current, header, headerSize);
    if (payloadSize > 0)
        std::memcpy(writer.current + headerSize, payload, payloadSize);
    writer.current += headerSize + payloadSize;
}

}  // namespace

MsgPackWriter MsgPackWriter::Over(unsigned char* buffer, std::size_t size)
{
    MsgPackWriter writer;
    writer.start = buffer;
    writer.current = buffer;
    writer.end = buffer + size;
    return writer;
}

void MsgPackWriter::PackUnsigned(uint64_t value)
{
    unsigned char header[MaxHeader];
    Put(*this, header, EncodeUnsigned(value, header), nullptr, 0);
}

void MsgPackWriter::PackSigned(int64_t value)
{
    unsigned char header[MaxHeader];
    Put(*this, header, EncodeSigned(value, header), nullptr, 0);
}

void MsgPackWriter::PackFloat(float value)
{
    // Copies the bit pattern without converting the number: 1.0f is 3f800000 and is written as ca
    // 3f 80 00 00.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    unsigned char header[MaxHeader];
    Put(*this, header, Tagged(header, 0xca, bits, 4), nullptr, 0);
}

void MsgPackWriter::PackArraySize(uint32_t count)
{
    unsigned char header[MaxHeader];
    Put(*this, header, EncodeArraySize(count, header), nullptr, 0);
}

void MsgPackWriter::PackString(const void* bytes, uint32_t length)
{
    unsigned char header[MaxHeader];
    Put(*this, header, EncodeStringHeader(length, beCompatible, header), bytes, length);
}

void MsgPackWriter::InsertRaw(const void* bytes, uint32_t count) { Put(*this, nullptr, 0, bytes, count); }

std::size_t MsgPackWriter::UnsignedSize(uint64_t value)
{
    unsigned char header[MaxHeader];
    return EncodeUnsigned(value, header);
}

std::size_t MsgPackWriter::SignedSize(int64_t value)
{
    unsigned char header[MaxHeader];
    return EncodeSigned(value, header);
}

std::size_t MsgPackWriter::ArraySizeSize(uint32_t count)
{
    unsigned char header[MaxHeader];
    return EncodeArraySize(count, header);
}

// The flag must equal the writer's beCompatible, or the size is off by one for 32 to 255 bytes:
// length 40 takes 42 bytes, or 43 when compatible.
std::size_t MsgPackWriter::StringSize(uint32_t length, bool beCompatible)
{
    unsigned char header[MaxHeader];
    return EncodeStringHeader(length, beCompatible, header) + length;
}
