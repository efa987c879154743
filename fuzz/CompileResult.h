#pragma once

#include <cstddef>
#include <cstdint>

// Compiles `length` bytes through the export and aborts unless the result is
// a NUL-terminated JSON object of the reported length.
void CompileAndCheck(const char* text, std::size_t length);
