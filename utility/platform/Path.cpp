/*
 * Rewrites and splits path text without touching the file system, and asks /proc for the running
 * executable's path.
 */
#include "platform/Path.h"

#include <unistd.h>

#include <vector>

#include "platform/CodePage.h"

namespace platform {

std::string NativePath(const std::string& path)
{
    std::string native = path;
    // Steps by whole characters because a GBK trail byte can be 0x5C, the same value as '\';
    // replacing it would corrupt the name.
    for (std::size_t pos = 0; pos < native.size(); pos += AnsiCharLength(native, pos)) {
        if (native[pos] == '\\') {
            native[pos] = '/';
        }
    }
    return native;
}

std::string DirectoryOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    // The slash itself is dropped, so "/a.so" gives an empty string, not "/".
    return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string ExecutablePath()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) {
            return std::string();
        }
        // readlink adds no terminator and cuts silently, so a full buffer is ambiguous: 256 bytes
        // into 256 means another try with 512.
        if (static_cast<std::size_t>(length) < buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        }
        // The link may have been cut to the buffer's size: try a larger one.
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace platform
