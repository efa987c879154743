#pragma once

#include <cstdint>
#include <optional>

// A number held at full width: a 64-bit signed or unsigned integer or a
// double. Numbers of different kinds compare by their exact values, with no
// rounding of a large integer to a double.
class ExactNumber {
public:
    static ExactNumber Signed(int64_t value);
    static ExactNumber Unsigned(uint64_t value);
    static ExactNumber Real(double value);

    // -1, 0 or 1 as a is below, equal to or above b; nothing when either is
    // not a number (NaN).
    static std::optional<int> Compare(const ExactNumber& a, const ExactNumber& b);

private:
    enum class Kind { Signed, Unsigned, Real };

    ExactNumber(Kind kind, int64_t signedValue, uint64_t unsignedValue, double realValue);

    static int CompareIntegers(const ExactNumber& a, const ExactNumber& b);
    static std::optional<int> CompareIntegerWithReal(const ExactNumber& integer, double real);

    Kind m_kind;
    int64_t m_signed;
    uint64_t m_unsigned;
    double m_real;
};
