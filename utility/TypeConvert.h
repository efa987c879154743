/*
 * Implements the conversions by checking a text's form with an owned CommonMethod, then parsing it
 * whole and testing the target's range.
 */
#pragma once

#include <memory>

#include "CommonMethod.h"
#include "ITypeConvert.h"

class TypeConvert : public ITypeConvert {
public:
    TypeConvert();
    ~TypeConvert() override;

    bool StringToBool(const std::string& text, bool* ok = nullptr) const override;
    int8_t StringToInt8(const std::string& text, bool* ok = nullptr, int base = 10) const override;
    /* Parsed as int32_t, so "-1" returns 255 with ok false, while StringToUInt32 refuses the minus
       sign first and returns 0. */
    uint8_t StringToUInt8(const std::string& text, bool* ok = nullptr, int base = 10) const override;
    int16_t StringToInt16(const std::string& text, bool* ok = nullptr, int base = 10) const override;
    uint16_t StringToUInt16(const std::string& text, bool* ok = nullptr, int base = 10) const override;
    int32_t StringToInt32(const std::string& text, bool* ok = nullptr, int base = 10) const override;
    uint32_t StringToUInt32(const std::string& text, bool* ok = nullptr, int base = 10) const override;
    int64_t StringToInt64(const std::string& text, bool* ok = nullptr, int base = 10) const override;
    uint64_t StringToUInt64(const std::string& text, bool* ok = nullptr, int base = 10) const override;
    float StringToFloat(const std::string& text, bool* ok = nullptr) const override;
    double StringToDouble(const std::string& text, bool* ok = nullptr) const override;
    std::string DoubleToString(double value) const override;

private:
    /* Set in the constructor and dereferenced by the number parsers without a null check;
       StringToBool and DoubleToString do not use it. */
    std::unique_ptr<CommonMethod> m_commonMethod;
};
