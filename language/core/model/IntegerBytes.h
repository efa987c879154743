#pragma once

#include <cstdint>
#include <vector>

// Encoders of offsets and lengths in the virtual machine's files.

// The low `width` bits of the value in ceil(width / 8) bytes, least significant
// first. Width 0 gives no bytes; a width above 32 throws std::out_of_range.
std::vector<unsigned char> UInteToByte(uint32_t value, uint8_t width);

// The same bytes, most significant first.
std::vector<unsigned char> UInteToByteBigEndian(uint32_t value, uint8_t width);

// Bytes spent on a length field for data of that length: 0 to 4.
uint8_t BytesOfEntryLen(uint32_t length);
