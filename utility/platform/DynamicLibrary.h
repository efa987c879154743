#pragma once

#include <string>
#include <vector>

// Loading of plug-in libraries by their configured name.
namespace platform {

// A plug-in library looked for by its configured name: the library, null
// when none loaded, and the paths that were tried, in order.
struct PluginSearch {
    void* library = nullptr;
    std::vector<std::string> tried;
};

// Opens the plug-in configured as `name`: a name that ends in ".so" is the
// library's own file name; "X.dll" (any letter case) or "X" is looked for as
// libX.so, then X.so. Each is tried first in the directory of this core
// library, then in the directory of the host's executable. A name holding a
// directory separator ('/' or '\'), ".." or a NUL byte is refused without a
// try, so that project input cannot choose an arbitrary library to run. The
// library stays loaded until the process ends.
PluginSearch OpenPluginLibrary(const std::string& name);

// Address of the library's export `symbol`, or null.
void* FindSymbol(void* library, const char* symbol);

// Gives back the handle of OpenPluginLibrary; false when that fails.
bool CloseLibrary(void* library);

}  // namespace platform
