#pragma once

#include <string>
#include <vector>

// Conversions between UTF-8, the ANSI code page (GBK) and wide text.
// Narrow input is read up to its first NUL byte.
class ICodeConvert {
public:
    virtual ~ICodeConvert() = default;
    virtual std::wstring Utf8ToWString(const std::string& utf8) const = 0;
    virtual std::string WStringToUtf8(const std::wstring& wide) const = 0;
    virtual std::string WStringToAnsi(const std::wstring& wide) const = 0;
    virtual std::wstring AnsiToWString(const std::string& ansi) const = 0;
    virtual void AnsiToUtf8Bytes(const std::string& ansi, std::vector<unsigned char>& bytes) const = 0;
    virtual std::string AnsiToUtf8(const std::string& ansi) const = 0;
    virtual void Utf8ToAnsiBytes(const std::string& utf8, std::vector<unsigned char>& bytes) const = 0;
    virtual std::string Utf8ToAnsi(const std::string& utf8) const = 0;
};
