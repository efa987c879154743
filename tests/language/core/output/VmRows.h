#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/BasicData.h"
#include "model/DataTypeFunctions.h"
#include "model/PackedBytes.h"
#include "output/TokenVM.h"

// Builders of rows of the virtual machine's tables and readers of their
// packed bytes for the output tests. Expected bytes are written by hand from
// the format, as hexadecimal pairs.

// The bytes of a pack result, which is freed; a failed test when it is null.
inline std::vector<unsigned char> Take(PackedBytes* packed)
{
    const OwnedPackedBytes owned(packed);
    EXPECT_NE(owned, nullptr);
    if (owned == nullptr)
        return {};
    return std::vector<unsigned char>(owned->data, owned->data + owned->size);
}

// "01 40 cd" as bytes.
inline std::vector<unsigned char> Hex(const std::string& text)
{
    std::vector<unsigned char> bytes;
    const char* cursor = text.c_str();
    char* end = nullptr;
    for (unsigned long byte = std::strtoul(cursor, &end, 16); end != cursor; byte = std::strtoul(cursor, &end, 16)) {
        bytes.push_back(static_cast<unsigned char>(byte));
        cursor = end;
    }
    return bytes;
}

// The bytes as hexadecimal pairs, for failure output.
inline std::string HexText(const std::vector<unsigned char>& bytes)
{
    std::string text;
    for (unsigned char byte : bytes) {
        char digits[4];
        std::snprintf(digits, sizeof digits, text.empty() ? "%02x" : " %02x", byte);
        text += digits;
    }
    return text;
}

inline BasicData Value(const std::function<void(BasicData&)>& set)
{
    BasicData value;
    set(value);
    return value;
}

inline BasicData NullValue()
{
    return Value([](BasicData& v) { v.SetNull(); });
}

inline TokenVM Token(int32_t tokenType, const BasicData& value)
{
    TokenVM token;
    token.tokenType = tokenType;
    token.value = value;
    return token;
}

// The token forms of compiled code.
inline TokenVM VariableToken(uint16_t id)
{
    return Token(1, Value([id](BasicData& v) { v.SetUInt16(id); }));
}
inline TokenVM OperatorToken(uint8_t code)
{
    return Token(3, Value([code](BasicData& v) { v.SetUInt8(code); }));
}
inline TokenVM CountToken(int8_t count)
{
    return Token(2, Value([count](BasicData& v) { v.SetInt8(count); }));
}
inline TokenVM FunctionToken(uint16_t id)
{
    return Token(4, Value([id](BasicData& v) { v.SetUInt16(id); }));
}
