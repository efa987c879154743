#pragma once

#include <string>

// Loading of plug-in libraries by their configured name.
namespace platform {

// Opens the plug-in configured as `name`: "X.dll" (any letter case) or "X"
// is looked for as libX.so, then X.so, first in the directory of this core
// library, then in the directory of the host's executable. A name holding a
// directory separator ('/' or '\'), ".." or a NUL byte is refused, so that
// project input cannot choose an arbitrary library to run. The library stays
// loaded until the process ends. Null when refused or not found.
void* OpenPluginLibrary(const std::string& name);

// Address of the library's export `symbol`, or null.
void* FindSymbol(void* library, const char* symbol);

// Gives back the handle of OpenPluginLibrary; false when that fails.
bool CloseLibrary(void* library);

}  // namespace platform
