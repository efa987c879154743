#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <vector>

#include "platform/CodePage.h"
#include "platform/Path.h"

namespace platform {

namespace {

bool IsSafeLibraryName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos || name.find("..") != std::string::npos) {
        return false;
    }
    for (std::size_t pos = 0; pos < name.size(); pos += AnsiCharLength(name, pos)) {
        if (name[pos] == '/' || name[pos] == '\\') {
            return false;
        }
    }
    return true;
}

bool EndsWith(const std::string& name, const char* suffix, bool anyCase)
{
    const std::size_t length = std::strlen(suffix);
    if (name.size() < length) {
        return false;
    }
    const std::size_t start = name.size() - length;
    for (std::size_t i = 0; i < length; ++i) {
        const char c = name[start + i];
        if ((anyCase && c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != suffix[i]) {
            return false;
        }
    }
    return true;
}

// The file names that the configured name stands for: its own when it ends
// in ".so"; else, without a ".dll" in any letter case, libX.so and X.so.
std::vector<std::string> FileNames(const std::string& name)
{
    if (name.size() > 3 && EndsWith(name, ".so", false)) {
        return {name};
    }
    const std::string base = EndsWith(name, ".dll", true) ? name.substr(0, name.size() - 4) : name;
    if (base.empty()) {
        return {};
    }
    return {"lib" + base + ".so", base + ".so"};
}

// Where plug-ins are looked for: the directory of the core library, then
// that of the executable. Code linked into the executable itself has a link
// map without a name; an unknown place is left out.
std::vector<std::string> SearchDirectories()
{
    std::vector<std::string> directories;
    Dl_info info{};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&SearchDirectories), &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) !=
            0 &&
        map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
        directories.push_back(DirectoryOf(map->l_name));
    }
    const std::string executable = ExecutablePath();
    if (!executable.empty() && (directories.empty() || directories.front() != DirectoryOf(executable))) {
        directories.push_back(DirectoryOf(executable));
    }
    return directories;
}

}  // namespace

PluginSearch OpenPluginLibrary(const std::string& name)
{
    PluginSearch search;
    if (!IsSafeLibraryName(name)) {
        return search;
    }
    const std::vector<std::string> files = FileNames(name);
    for (const std::string& directory : SearchDirectories()) {
        for (const std::string& file : files) {
            search.tried.push_back(directory + "/" + file);
            search.library = dlopen(search.tried.back().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
            if (search.library != nullptr) {
                return search;
            }
        }
    }
    return search;
}

void* FindSymbol(void* library, const char* symbol) { return dlsym(library, symbol); }

bool CloseLibrary(void* library) { return dlclose(library) == 0; }

}  // namespace platform
