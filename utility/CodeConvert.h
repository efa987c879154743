/*
 * Declares the ICodeConvert implementation that converts among UTF-8, ANSI and wide text. Most
 * conversions return a new string, while the two Bytes methods append to the caller's vector and
 * keep its earlier contents.
 */
#pragma once

#include "ICodeConvert.h"

class CodeConvert : public ICodeConvert {
public:
    std::wstring Utf8ToWString(const std::string& utf8) const override;
    std::string WStringToUtf8(const std::wstring& wide) const override;
    std::string WStringToAnsi(const std::wstring& wide) const override;
    std::wstring AnsiToWString(const std::string& ansi) const override;
    void AnsiToUtf8Bytes(const std::string& ansi, std::vector<unsigned char>& bytes) const override;
    std::string AnsiToUtf8(const std::string& ansi) const override;
    void Utf8ToAnsiBytes(const std::string& utf8, std::vector<unsigned char>& bytes) const override;
    std::string Utf8ToAnsi(const std::string& utf8) const override;
};
