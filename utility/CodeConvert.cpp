/*
 * Converts text between UTF-8, ANSI and wide strings by handing each call to the platform layer's
 * code page functions. The two methods that fill a byte vector run the matching string conversion
 * first and pass its result to AppendBytes.
 */
#include "CodeConvert.h"

#include "platform/CodePage.h"

namespace {

// Adds after what the vector already holds, without a terminating zero, so a caller that wants
// only this text passes an empty vector.
void AppendBytes(const std::string& text, std::vector<unsigned char>& bytes)
{
    bytes.insert(bytes.end(), text.begin(), text.end());
}

}  // namespace

std::wstring CodeConvert::Utf8ToWString(const std::string& utf8) const { return platform::Utf8ToWide(utf8); }

std::string CodeConvert::WStringToUtf8(const std::wstring& wide) const { return platform::WideToUtf8(wide); }

std::string CodeConvert::WStringToAnsi(const std::wstring& wide) const { return platform::WideToAnsi(wide); }

std::wstring CodeConvert::AnsiToWString(const std::string& ansi) const { return platform::AnsiToWide(ansi); }

void CodeConvert::AnsiToUtf8Bytes(const std::string& ansi, std::vector<unsigned char>& bytes) const
{
    AppendBytes(AnsiToUtf8(ansi), bytes);
}

std::string CodeConvert::AnsiToUtf8(const std::string& ansi) const { return platform::AnsiToUtf8(ansi); }

void CodeConvert::Utf8ToAnsiBytes(const std::string& utf8, std::vector<unsigned char>& bytes) const
{
    AppendBytes(Utf8ToAnsi(utf8), bytes);
}

std::string CodeConvert::Utf8ToAnsi(const std::string& utf8) const { return platform::Utf8ToAnsi(utf8); }
