#include "output/ByteOperations.h"

#include <algorithm>
#include <array>

namespace {

constexpr uint16_t Polynomial = 0x1021;

constexpr std::array<uint16_t, 256> MakeCrcTable()
{
    std::array<uint16_t, 256> table{};
    for (unsigned index = 0; index < 256; ++index) {
        uint16_t crc = static_cast<uint16_t>(index << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 0x8000) != 0 ? (crc << 1) ^ Polynomial : crc << 1);
        table[index] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> CrcTable = MakeCrcTable();

}  // namespace

uint16_t CalcCrc16(std::vector<unsigned char> bytes, std::size_t count)
{
    uint16_t crc = 0;
    const std::size_t end = std::min(count, bytes.size());
    for (std::size_t i = 0; i < end; ++i)
        crc = static_cast<uint16_t>(CrcTable[((crc >> 8) ^ bytes[i]) & 0xFF] ^ (crc << 8));
    return crc;
}

void AppendBytes(std::vector<unsigned char>& target, std::vector<unsigned char> source)
{
    target.insert(target.end(), source.begin(), source.end());
}

bool EqualBytes(std::vector<unsigned char> a, std::vector<unsigned char> b) { return a == b; }
