/*
 * Computes a checksum over a byte range and builds, joins and compares byte vectors, keeping no
 * state between calls. The checksum table is built at compile time, which leaves one lookup per
 * byte at run time.
 */
#include "output/ByteOperations.h"

#include <algorithm>
#include <array>

#include "model/IntegerBytes.h"

namespace {

constexpr uint16_t Polynomial = 0x1021;

constexpr std::array<uint16_t, 256> MakeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned index = 0; index < 256; ++index) {
        uint16_t crc = static_cast<uint16_t>(index << 8);
        // Index 1 starts as 0x0100, reaches 0x8000 after seven shifts, and the eighth drops the
        // top bit and gives 0x1021.
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ Polynomial : crc << 1);
        table[index] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> CrcTable = MakeCrcTable();

}  // namespace

uint16_t CalcCrc16(const std::vector<unsigned char>& bytes, std::size_t count, std::size_t from)
{
    uint16_t crc = 0;
    // With 10 bytes, from 8 and count 5, end is 10; with from 12 the difference is 0, the loop is
    // skipped and the result is 0.
    const std::size_t end = from + std::min(count, bytes.size() - std::min(from, bytes.size()));
    for (std::size_t i = from; i < end; ++i)
        crc = static_cast<uint16_t>(CrcTable[((crc >> 8) ^ bytes[i]) & 0xFF] ^ (crc << 8));
    return crc;
}

std::vector<unsigned char> BigEndian32(uint32_t value) { return UInteToByteBigEndian(value, 32); }

std::vector<unsigned char> BigEndian16(uint16_t value) { return UInteToByteBigEndian(value, 16); }

void AppendBytes(std::vector<unsigned char>& target, const std::vector<unsigned char>& source)
{
    const std::size_t at = target.size();
    const std::size_t count = source.size();
    // Grown first, then copied: the source may be the target itself.
    target.resize(at + count);
    // Iterators are taken after the resize, which may have moved the storage.
    std::copy_n(source.begin(), count, target.begin() + static_cast<std::ptrdiff_t>(at));
}

bool EqualBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) { return a == b; }
