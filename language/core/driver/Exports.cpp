/*
 * Carries texts across the host boundary: what a compile or the version query gives as a
 * std::string is copied by NewBuffer into a char array, which the host later hands back to
 * ReleaseMemory. The catch-all handlers turn an exception into an empty text or null.
 */
#include "driver/Exports.h"

#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "driver/LC.h"
#include "model/SharedConstants.h"

namespace {

// A new NUL-terminated copy of the text; null when it cannot be made.
char* NewBuffer(const std::string& text, int32_t* length)
{
    // Cleared before the early returns, so a null result is paired with length 0.
    if (length != nullptr)
        *length = 0;
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max()))
        return nullptr;
    char* buffer = new (std::nothrow) char[text.size() + 1];
    if (buffer == nullptr)
        return nullptr;
    std::memcpy(buffer, text.data(), text.size());
    buffer[text.size()] = '\0';
    if (length != nullptr)
        *length = static_cast<int32_t>(text.size());
    return buffer;
}

}  // namespace

char* Compile(const char* text, int32_t length, int32_t* resultLength)
{
    try {
        std::string project;
        if (text != nullptr && length > 0)
            project.assign(text, static_cast<std::size_t>(length));
        std::string result;
        LC().Compile(project, result);
        return NewBuffer(result, resultLength);
    } catch (...) {
        // Nothing here can throw: an empty string allocates nothing and NewBuffer uses the nothrow
        // new.
        return NewBuffer(std::string(), resultLength);
    }
}

char* GetCoreVersion(int32_t* length)
{
    try {
        return NewBuffer(CoreVersion, length);
    } catch (...) {
        return nullptr;
    }
}

void ReleaseMemory(char* buffer) { delete[] buffer; }
