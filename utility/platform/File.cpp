#include "platform/File.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "platform/Path.h"

namespace platform {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// A directory opens like a file here, but reading it only fails.
bool IsOpenDirectory(std::FILE* file)
{
    struct stat status {};
    return fstat(fileno(file), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool ReadFile(const std::string& path, std::string& content)
{
    content.clear();
    const FileHandle file(std::fopen(NativePath(path).c_str(), "rb"));
    if (!file || IsOpenDirectory(file.get())) {
        return false;
    }
    // Read in chunks rather than by the reported size: files such as those
    // under /proc report none.
    char chunk[65536];
    std::size_t count;
    while ((count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        content.append(chunk, count);
    }
    if (std::ferror(file.get())) {
        content.clear();
        return false;
    }
    return true;
}

bool WriteFile(const std::string& path, const unsigned char* bytes, std::size_t length)
{
    std::FILE* file = std::fopen(NativePath(path).c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    const bool written = std::fwrite(bytes, 1, length, file) == length;
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

}  // namespace platform
