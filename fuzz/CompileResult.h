#pragma once

#include <cstddef>

// Compiles `length` bytes through the export and aborts unless the result is
// valid UTF-8 JSON: an object with a "log" array, of the reported length.
void CompileAndCheck(const char* text, std::size_t length);
