#pragma once

#include <string>
#include <vector>

// Status, creation and listing of directories. Paths are taken as NativePath
// (platform/Path.h) gives them.
namespace platform {

enum class PathKind {
    Missing,  // the status cannot be read
    Directory,
    Other,  // a file, a device, ...
};

PathKind GetPathKind(const std::string& path);

// Creates one directory; true when it exists as a directory afterwards.
bool MakeDirectory(const std::string& path);

// Names of the directory's entries without "." and "..", sorted byte-wise.
// False when the directory cannot be read.
bool ListEntries(const std::string& path, std::vector<std::string>& names);

}  // namespace platform
