#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Byte operations of the containers of the virtual machine's files.

// CRC-16/XMODEM of the first `count` bytes (all of them when there are
// fewer): polynomial 0x1021, initial value 0, most significant bit first, no
// reflection, no final exclusive-or.
uint16_t CalcCrc16(std::vector<unsigned char> bytes, std::size_t count);

// Appends the source's bytes to the end of the target.
void AppendBytes(std::vector<unsigned char>& target, std::vector<unsigned char> source);

// Both hold the same bytes.
bool EqualBytes(std::vector<unsigned char> a, std::vector<unsigned char> b);
