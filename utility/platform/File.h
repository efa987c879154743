#pragma once

#include <cstddef>
#include <string>

// Whole-file reading and writing in binary mode. Paths are taken as
// NativePath (platform/Path.h) gives them.
namespace platform {

// Reads every byte of the file into `content` (replacing it). False when the
// file cannot be opened or read, or is a directory; `content` is then empty.
bool ReadFile(const std::string& path, std::string& content);

// Creates the file, or empties it, and writes the bytes. False when the file
// cannot be opened or when the write or the close fails.
bool WriteFile(const std::string& path, const unsigned char* bytes, std::size_t length);

}  // namespace platform
