#include "platform/Directory.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/Path.h"

namespace platform {

PathKind GetPathKind(const std::string& path)
{
    struct stat status {};
    if (stat(NativePath(path).c_str(), &status) != 0) {
        return PathKind::Missing;
    }
    return S_ISDIR(status.st_mode) ? PathKind::Directory : PathKind::Other;
}

bool MakeDirectory(const std::string& path)
{
    if (mkdir(NativePath(path).c_str(), 0777) == 0) {
        return true;
    }
    // Someone else may have created it in the meantime.
    return errno == EEXIST && GetPathKind(path) == PathKind::Directory;
}

bool ListEntries(const std::string& path, std::vector<std::string>& names)
{
    DIR* directory = opendir(NativePath(path).c_str());
    if (directory == nullptr) {
        return false;
    }
    while (const dirent* entry = readdir(directory)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(directory);
    // The order of readdir depends on the file system; sorting keeps results reproducible.
    std::sort(names.begin(), names.end());
    return true;
}

}  // namespace platform
