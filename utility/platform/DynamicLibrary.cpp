#include "platform/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>

#include <vector>

#include "platform/CodePage.h"
#include "platform/Path.h"

namespace platform {

namespace {

bool IsSafeLibraryName(const std::string& name) {
    if (name.empty() || name.find('\0') != std::string::npos ||
        name.find("..") != std::string::npos) {
        return false;
    }
    for (std::size_t pos = 0; pos < name.size(); pos += AnsiCharLength(name, pos)) {
        if (name[pos] == '/' || name[pos] == '\\') {
            return false;
        }
    }
    return true;
}

// "X.dll" in any letter case gives "X"; other names stay as they are.
std::string BaseName(const std::string& name) {
    static const char kSuffix[] = ".dll";
    const std::size_t suffixLength = sizeof kSuffix - 1;
    if (name.size() < suffixLength) {
        return name;
    }
    const std::size_t start = name.size() - suffixLength;
    for (std::size_t i = 0; i < suffixLength; ++i) {
        const char c = name[start + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != kSuffix[i]) {
            return name;
        }
    }
    return name.substr(0, start);
}

// Where plug-ins are looked for: the directory of the core library, then
// that of the executable. Code linked into the executable itself has a link
// map without a name; an unknown place is left out.
std::vector<std::string> SearchDirectories() {
    std::vector<std::string> directories;
    Dl_info info {};
    link_map* map = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&SearchDirectories), &info,
                reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) != 0 &&
        map != nullptr && map->l_name != nullptr && map->l_name[0] != '\0') {
        directories.push_back(DirectoryOf(map->l_name));
    }
    const std::string executable = ExecutablePath();
    if (!executable.empty() &&
        (directories.empty() || directories.front() != DirectoryOf(executable))) {
        directories.push_back(DirectoryOf(executable));
    }
    return directories;
}

}  // namespace

void* OpenPluginLibrary(const std::string& name) {
    if (!IsSafeLibraryName(name)) {
        return nullptr;
    }
    const std::string base = BaseName(name);
    if (base.empty()) {
        return nullptr;
    }
    for (const std::string& directory : SearchDirectories()) {
        for (const std::string& file : {"lib" + base + ".so", base + ".so"}) {
            const std::string path = directory + "/" + file;
            if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE)) {
                return library;
            }
        }
    }
    return nullptr;
}

void* FindSymbol(void* library, const char* symbol) { return dlsym(library, symbol); }

bool CloseLibrary(void* library) { return dlclose(library) == 0; }

}  // namespace platform
