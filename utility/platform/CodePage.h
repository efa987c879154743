#pragma once

#include <string>

// Conversions between the narrow encodings of the system and wide text, in
// place of the platform's code-page functions. The ANSI code page is GBK (code
// page 936). Narrow input is read up to its first NUL byte. Wide text holds one
// BMP code point per wchar_t. A character that cannot be converted is replaced
// on its own ('?' into GBK, U+FFFD out of invalid input); the rest of the text
// converts as usual.
namespace platform {

std::wstring Utf8ToWide(const std::string& utf8);
std::string WideToUtf8(const std::wstring& wide);
std::wstring AnsiToWide(const std::string& ansi);
std::string WideToAnsi(const std::wstring& wide);
// The same as through wide text, in one pass where every character converts.
std::string Utf8ToAnsi(const std::string& utf8);
std::string AnsiToUtf8(const std::string& ansi);

// Length in bytes of the GBK character that starts at text[pos] (1 or 2); a
// lead byte at the end of the text counts as one byte.
std::size_t AnsiCharLength(const std::string& text, std::size_t pos);

}  // namespace platform
