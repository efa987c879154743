#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Byte operations of the containers of the virtual machine's files.

// CRC-16/XMODEM of `count` bytes from index `from` (up to the end when there
// are fewer): polynomial 0x1021, initial value 0, most significant bit
// first, no reflection, no final exclusive-or.
uint16_t CalcCrc16(const std::vector<unsigned char>& bytes, std::size_t count, std::size_t from = 0);

// The value's bytes, most significant first.
std::vector<unsigned char> BigEndian32(uint32_t value);
std::vector<unsigned char> BigEndian16(uint16_t value);

// Appends the source's bytes to the end of the target; the two may be one.
void AppendBytes(std::vector<unsigned char>& target, const std::vector<unsigned char>& source);

// Both hold the same bytes.
bool EqualBytes(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b);
