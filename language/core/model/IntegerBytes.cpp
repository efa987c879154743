/*
 * Encodes unsigned values as byte sequences, least significant byte first; the big-endian form is
 * that result reversed.
 */
#include "IntegerBytes.h"

#include <algorithm>
#include <stdexcept>

std::vector<unsigned char> UInteToByte(uint32_t value, uint8_t width)
{
    if (width > 32) {
        throw std::out_of_range("UInteToByte");
    }
    // Shifting a 32-bit value by 32 is undefined, so full width skips the mask. Width 12 cuts
    // 0x12345 to 0x345, stored as 45 03.
    if (width < 32) {
        value &= (uint32_t{1} << width) - 1;
    }
    std::vector<unsigned char> bytes((width + 7) / 8);
    for (unsigned char& byte : bytes) {
        byte = static_cast<unsigned char>(value & 0xFF);
        value >>= 8;
    }
    return bytes;
}

std::vector<unsigned char> UInteToByteBigEndian(uint32_t value, uint8_t width)
{
    std::vector<unsigned char> bytes = UInteToByte(value, width);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

uint8_t BytesOfEntryLen(uint32_t length)
{
    uint8_t count = 0;
    for (; length != 0; length >>= 8) {
        ++count;
    }
    return count;
}
