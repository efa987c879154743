/*
 * Orders two numbers of mixed kinds without losing digits. Compare picks the path by kind: two
 * reals directly, two integers by sign and then as unsigned, and an integer against a real through
 * the real's whole part. Thus 9007199254740993 ranks above 9007199254740992.0, although the
 * integer would round to that double.
 */
#include "model/ExactNumber.h"

#include <cmath>

namespace {

constexpr double TwoTo63 = 9223372036854775808.0;
constexpr double TwoTo64 = 18446744073709551616.0;

template <typename Number>
int Order(Number a, Number b)
{
    // NaN would come out as equal here, so callers must rule it out first.
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

ExactNumber::ExactNumber(Kind kind, int64_t signedValue, uint64_t unsignedValue, double realValue)
    : m_kind(kind), m_signed(signedValue), m_unsigned(unsignedValue), m_real(realValue)
{}

ExactNumber ExactNumber::Signed(int64_t value) { return ExactNumber(Kind::Signed, value, 0, 0.0); }

ExactNumber ExactNumber::Unsigned(uint64_t value) { return ExactNumber(Kind::Unsigned, 0, value, 0.0); }

ExactNumber ExactNumber::Real(double value) { return ExactNumber(Kind::Real, 0, 0, value); }

std::optional<int> ExactNumber::Compare(const ExactNumber& a, const ExactNumber& b)
{
    if (a.m_kind == Kind::Real && b.m_kind == Kind::Real) {
        if (std::isnan(a.m_real) || std::isnan(b.m_real))
            return std::nullopt;
        return Order(a.m_real, b.m_real);
    }
    if (a.m_kind == Kind::Real) {
        // The helper takes the integer first, so its answer is negated to restore the order of a
        // and b.
        const std::optional<int> reversed = CompareIntegerWithReal(b, a.m_real);
        return reversed ? std::optional<int>(-*reversed) : std::nullopt;
    }
    if (b.m_kind == Kind::Real)
        return CompareIntegerWithReal(a, b.m_real);
    return CompareIntegers(a, b);
}

int ExactNumber::CompareIntegers(const ExactNumber& a, const ExactNumber& b)
{
    if (a.m_kind == Kind::Signed && b.m_kind == Kind::Signed)
        return Order(a.m_signed, b.m_signed);
    // Two signed values were handled above, so the other side is unsigned and cannot be below
    // zero.
    if (a.m_kind == Kind::Signed && a.m_signed < 0)
        return -1;
    if (b.m_kind == Kind::Signed && b.m_signed < 0)
        return 1;
    // Neither side is negative any more, so the cast to unsigned keeps the value.
    const uint64_t left = a.m_kind == Kind::Signed ? static_cast<uint64_t>(a.m_signed) : a.m_unsigned;
    const uint64_t right = b.m_kind == Kind::Signed ? static_cast<uint64_t>(b.m_signed) : b.m_unsigned;
    return Order(left, right);
}

// The real's integral part, which fits 64 bits once the real lies within
// [-2^63, 2^64), is compared exactly; equal integral parts leave the fraction
// to decide.
std::optional<int> ExactNumber::CompareIntegerWithReal(const ExactNumber& integer, double real)
{
    if (std::isnan(real))
        return std::nullopt;
    // These bounds must precede the casts below, since converting a double outside the target's
    // range is undefined.
    if (real >= TwoTo64)
        return -1;
    if (real < -TwoTo63)
        return 1;
    const double whole = std::trunc(real);
    const ExactNumber wholeNumber = whole < 0 ? Signed(static_cast<int64_t>(whole))
                                              : Unsigned(static_cast<uint64_t>(whole));
    const int order = CompareIntegers(integer, wholeNumber);
    if (order != 0)
        return order;
    // For 5 against 5.5 the whole parts tie and the fraction 0.5 gives -1; for -5 against -5.5 the
    // fraction is -0.5 and gives 1.
    return Order(0.0, real - whole);
}
