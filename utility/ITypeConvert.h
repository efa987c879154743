/*
 * Lets callers convert text without exceptions for bad input: the value is returned and ok, when
 * not null, tells whether it was accepted.
 */
#pragma once

#include <cstdint>
#include <string>

// Text to numbers, each conversion reporting through an optional ok flag.
class ITypeConvert {
public:
    virtual ~ITypeConvert() = default;
    // Rejected text also gives false, so only ok tells "false" from "abc".
    virtual bool StringToBool(const std::string& text, bool* ok = nullptr) const = 0;
    // Out of range is not clamped: "300" returns 44 with ok false. Base 0 reads "010" as octal 8.
    virtual int8_t StringToInt8(const std::string& text, bool* ok = nullptr, int base = 10) const = 0;
    virtual uint8_t StringToUInt8(const std::string& text, bool* ok = nullptr, int base = 10) const = 0;
    virtual int16_t StringToInt16(const std::string& text, bool* ok = nullptr, int base = 10) const = 0;
    virtual uint16_t StringToUInt16(const std::string& text, bool* ok = nullptr, int base = 10) const = 0;
    virtual int32_t StringToInt32(const std::string& text, bool* ok = nullptr, int base = 10) const = 0;
    virtual uint32_t StringToUInt32(const std::string& text, bool* ok = nullptr, int base = 10) const = 0;
    virtual int64_t StringToInt64(const std::string& text, bool* ok = nullptr, int base = 10) const = 0;
    virtual uint64_t StringToUInt64(const std::string& text, bool* ok = nullptr, int base = 10) const = 0;
    virtual float StringToFloat(const std::string& text, bool* ok = nullptr) const = 0;
    virtual double StringToDouble(const std::string& text, bool* ok = nullptr) const = 0;
    // Extra decimals are cut, not rounded: 2.0 / 3 gives 0.666666666.
    virtual std::string DoubleToString(double value) const = 0;
};
