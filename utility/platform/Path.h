#pragma once

#include <string>

// Paths are narrow texts handed to the file system as they are, except that a
// '\' separates directories just like '/' (projects written for the
// controllers' engineering systems use it). There are no drive letters.
namespace platform {

// The path with every '\' character (not a GBK trail byte) turned into '/'.
std::string NativePath(const std::string& path);

// Everything before the last '/'; a path without one is returned whole.
std::string DirectoryOf(const std::string& path);

// Full path of the executable file of this process; empty when unknown.
std::string ExecutablePath();

}  // namespace platform
