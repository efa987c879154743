// Plug-in loading, whole files, directories, local time and processor clock.

#include <climits>

#include "CommonMethod.h"
#include "platform/Clock.h"
#include "platform/Directory.h"
#include "platform/DynamicLibrary.h"
#include "platform/File.h"
#include "platform/Path.h"

// Returns what the library's createObject function makes from argument. Until that function is
// found, module is left untouched and each failure is described in error.
void* CommonMethod::CreateObject(std::string libraryName, void*& module, void* argument, std::string& error) const
{
    const platform::PluginSearch search = platform::OpenPluginLibrary(libraryName);
    void* library = search.library;
    if (library == nullptr) {
        error = "CreateObject: " + libraryName + "; Load DLL Error or DLL not exist";
        if (search.tried.empty()) {
            error += "; not looked for: the name is no plain file name";
        } else {
            error += "; looked for ";
            for (std::size_t i = 0; i < search.tried.size(); ++i) {
                error += (i == 0 ? "" : ", ") + search.tried[i];
            }
        }
        return nullptr;
    }
    using Factory = void* (*)(void*);
    const auto factory = reinterpret_cast<Factory>(platform::FindSymbol(library, "createObject"));
    if (factory == nullptr) {
        // Names the last file tried, so an opened library must come with a list that is not empty.
        error = "CreateObject: " + libraryName + "; " + search.tried.back() + " has no factory createObject";
        // A separate string takes any unload failure, so the message about the absent factory is
        // not overwritten.
        std::string ignored;
        FreeObjectLibrary(library, ignored);
        return nullptr;
    }
    // Set before the factory runs: even if that returns null, the caller holds the library and
    // must pass it to FreeObjectLibrary.
    module = library;
    return factory(argument);
}

// A null module is a no-op. error is written only when unloading fails and is not cleared
// otherwise, so start with an empty string to tell the cases apart.
void CommonMethod::FreeObjectLibrary(void* module, std::string& error) const
{
    if (module != nullptr && !platform::CloseLibrary(module)) {
        error = "FreeLibrary fail!";
    }
}

// Appends to text, and leaves it alone when the file cannot be read.
bool CommonMethod::ReadTextFile(const std::string& path, std::string& text) const
{
    std::string content;
    if (!platform::ReadFile(path, content)) {
        return false;
    }
    // As a text-mode read: CR LF reads as LF, and every line ends with LF.
    text.reserve(text.size() + content.size() + 1);
    for (std::size_t pos = 0; pos < content.size(); ++pos) {
        // Drops a CR only directly before an LF; a lone CR stays. "a\r\nb" is stored as "a\nb\n".
        if (!(content[pos] == '\r' && pos + 1 < content.size() && content[pos + 1] == '\n')) {
            text += content[pos];
        }
    }
    // An empty file has no line to end, so it adds nothing.
    if (!content.empty() && content.back() != '\n') {
        text += '\n';
    }
    return true;
}

bool CommonMethod::ReadBinaryFile(const std::string& path, Bytes& bytes) const
{
    // Cleared before reading, so a failed read leaves an empty vector rather than old data.
    bytes.clear();
    std::string content;
    if (!platform::ReadFile(path, content)) {
        return false;
    }
    bytes.assign(content.begin(), content.end());
    return true;
}

// Refuses a length below 1, so an empty file cannot be written this way, and WriteVectorToFile
// returns false for an empty vector.
bool CommonMethod::WriteBytesToFile(const std::string& path, const unsigned char* bytes, int length) const
{
    return length >= 1 && bytes != nullptr && platform::WriteFile(path, bytes, static_cast<std::size_t>(length));
}

bool CommonMethod::WriteVectorToFile(const std::string& path, const Bytes& bytes) const
{
    // A vector longer than an int can count is refused rather than cut.
    return bytes.size() <= static_cast<std::size_t>(INT_MAX) &&
           WriteBytesToFile(path, bytes.data(), static_cast<int>(bytes.size()));
}

std::string CommonMethod::GetCurrentTimeText(const std::string& format) const
{
    return platform::LocalTimeText(format);
}

bool CommonMethod::DirectoryExists(const std::string& path) const
{
    return platform::GetPathKind(path) == platform::PathKind::Directory;
}

bool CommonMethod::IsDirectory(const std::string& path) const { return DirectoryExists(path); }

// Creates the absent parents from the top down and stops at the first failure; directories made up
// to then stay.
bool CommonMethod::CreateDirectories(const std::string& path) const
{
    if (path.empty()) {
        return false;
    }
    if (DirectoryExists(path)) {
        return true;
    }
    std::string native = platform::NativePath(path);
    // The loop looks only at prefixes that end before a '/', so the last name needs one as well:
    // "a/b" becomes "a/b/" and yields "a", then "a/b".
    if (native.back() != '/') {
        native += '/';
    }
    // Every prefix that ends before a '/' must be a directory or become one;
    // the empty prefix before a leading '/' is the root.
    for (std::size_t slash = native.find('/'); slash != std::string::npos; slash = native.find('/', slash + 1)) {
        const std::string prefix = native.substr(0, slash);
        if (prefix.empty()) {
            continue;
        }
        switch (platform::GetPathKind(prefix)) {
        case platform::PathKind::Directory:
            break;
        // Something that is not a directory already has this name, so nothing can be created below
        // it.
        case platform::PathKind::Other:
            return false;
        case platform::PathKind::Missing:
            if (!platform::MakeDirectory(prefix)) {
                return false;
            }
            break;
        }
    }
    return true;
}

std::string CommonMethod::GetExeDirectory() const { return platform::DirectoryOf(platform::ExecutablePath()); }

// A path that is absent or no directory gives an empty list, the same as an empty directory; call
// DirectoryExists to tell them apart.
std::vector<std::string> CommonMethod::ListDirectory(const std::string& path) const
{
    std::vector<std::string> names;
    if (DirectoryExists(path)) {
        platform::ListEntries(path, names);
    }
    return names;
}

int CommonMethod::GetClockMilliseconds() const { return platform::ProcessMilliseconds(); }
