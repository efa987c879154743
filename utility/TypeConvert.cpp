#include "TypeConvert.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <locale>
#include <sstream>
#include <system_error>
#include <type_traits>

namespace {

template <typename Number>
Number Result(bool* ok, bool accepted, Number value)
{
    if (ok != nullptr) {
        *ok = accepted;
    }
    return value;
}

// Reads an integer text the way the standard string-to-integer conversion to
// `Wide` does (an optional sign, digits of the base, base 0 choosing 8 for a
// leading '0' and 10 otherwise; a negative value of an unsigned `Wide` wraps
// around), but only when every character of the text is read and the value
// fits `Wide`.
template <typename Wide>
bool ReadWhole(const std::string& text, int base, Wide& value, bool& negative)
{
    if (base != 0 && (base < 2 || base > 36)) {
        return false;
    }
    const char* digits = text.data();
    const char* const end = digits + text.size();
    negative = digits != end && *digits == '-';
    if (digits != end && (*digits == '+' || *digits == '-')) {
        ++digits;
    }
    if (base == 0) {
        base = end - digits > 1 && *digits == '0' ? 8 : 10;
    }
    std::uint64_t magnitude = 0;
    const auto [stop, error] = std::from_chars(digits, end, magnitude, base);
    if (error != std::errc() || stop != end) {
        return false;
    }
    if constexpr (std::is_signed_v<Wide>) {
        const std::uint64_t largest = static_cast<std::uint64_t>(std::numeric_limits<Wide>::max()) + (negative ? 1 : 0);
        if (magnitude > largest) {
            return false;
        }
    }
    value = static_cast<Wide>(negative ? 0 - magnitude : magnitude);
    return true;
}

template <typename Target, typename Wide>
bool FitsTarget(Wide value, bool negative)
{
    if constexpr (std::is_unsigned_v<Wide>) {
        // A negative text never gives an unsigned value, whatever the wrapped
        // bits look like.
        return (!negative || value == 0) &&
               static_cast<std::uint64_t>(value) <= std::uint64_t{std::numeric_limits<Target>::max()};
    } else {
        return std::int64_t{value} >= std::int64_t{std::numeric_limits<Target>::min()} &&
               std::int64_t{value} <= std::int64_t{std::numeric_limits<Target>::max()};
    }
}

// `Wide` is the width of the conversion behind `Target`. A value that `Wide`
// holds but `Target` does not comes back cut to `Target`'s width with ok false.
template <typename Target, typename Wide>
Target ToInteger(const CommonMethod& common, const std::string& text, bool* ok, int base)
{
    if (!common.IsInteger(text) && !common.IsHexDigits(text)) {
        return Result<Target>(ok, false, 0);
    }
    if (std::is_unsigned_v<Wide> && base == 10 && text.find('-') != std::string::npos) {
        return Result<Target>(ok, false, 0);
    }
    Wide value = 0;
    bool negative = false;
    if (!ReadWhole(text, base, value, negative)) {
        return Result<Target>(ok, false, 0);
    }
    return Result(ok, FitsTarget<Target>(value, negative), static_cast<Target>(value));
}

// Independent of the C locale's decimal point; a value too large or too small
// for `Real` is refused.
template <typename Real>
Real ToReal(const CommonMethod& common, const std::string& text, bool* ok)
{
    if (!common.IsDecimal(text)) {
        return Result<Real>(ok, false, 0);
    }
    const char* const end = text.data() + text.size();
    const char* const first = text.data() + (text.front() == '+' ? 1 : 0);
    Real value = 0;
    const auto [stop, error] = std::from_chars(first, end, value);
    if (error != std::errc() || stop != end) {
        return Result<Real>(ok, false, 0);
    }
    return Result(ok, true, value);
}

std::string LowerAscii(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

}  // namespace

TypeConvert::TypeConvert() : m_commonMethod(std::make_unique<CommonMethod>()) {}

TypeConvert::~TypeConvert() = default;

bool TypeConvert::StringToBool(const std::string& text, bool* ok) const
{
    std::string word = LowerAscii(text);
    // A number is read by its value, as every number is: 01 is 1.
    if (word.size() > 1 && word.find_first_not_of('0') != 0 &&
        word.find_first_not_of("0123456789") == std::string::npos)
        word.erase(0, std::min(word.find_first_not_of('0'), word.size() - 1));
    if (word == "true" || word == "1") {
        return Result(ok, true, true);
    }
    return Result(ok, word == "false" || word == "0", false);
}

int8_t TypeConvert::StringToInt8(const std::string& text, bool* ok, int base) const
{
    return ToInteger<int8_t, int32_t>(*m_commonMethod, text, ok, base);
}

uint8_t TypeConvert::StringToUInt8(const std::string& text, bool* ok, int base) const
{
    return ToInteger<uint8_t, int32_t>(*m_commonMethod, text, ok, base);
}

int16_t TypeConvert::StringToInt16(const std::string& text, bool* ok, int base) const
{
    return ToInteger<int16_t, int32_t>(*m_commonMethod, text, ok, base);
}

uint16_t TypeConvert::StringToUInt16(const std::string& text, bool* ok, int base) const
{
    return ToInteger<uint16_t, int32_t>(*m_commonMethod, text, ok, base);
}

int32_t TypeConvert::StringToInt32(const std::string& text, bool* ok, int base) const
{
    return ToInteger<int32_t, int32_t>(*m_commonMethod, text, ok, base);
}

uint32_t TypeConvert::StringToUInt32(const std::string& text, bool* ok, int base) const
{
    return ToInteger<uint32_t, uint64_t>(*m_commonMethod, text, ok, base);
}

int64_t TypeConvert::StringToInt64(const std::string& text, bool* ok, int base) const
{
    return ToInteger<int64_t, int64_t>(*m_commonMethod, text, ok, base);
}

uint64_t TypeConvert::StringToUInt64(const std::string& text, bool* ok, int base) const
{
    return ToInteger<uint64_t, uint64_t>(*m_commonMethod, text, ok, base);
}

float TypeConvert::StringToFloat(const std::string& text, bool* ok) const
{
    return ToReal<float>(*m_commonMethod, text, ok);
}

double TypeConvert::StringToDouble(const std::string& text, bool* ok) const
{
    return ToReal<double>(*m_commonMethod, text, ok);
}

std::string TypeConvert::DoubleToString(double value) const
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(15);
    stream << value;
    const std::string text = stream.str();

    // At most nine digits after the point; in scientific notation only the
    // mantissa is cut and the exponent stays.
    const std::size_t exponent = text.find('e');
    std::string mantissa = text.substr(0, exponent);
    const std::size_t point = mantissa.find('.');
    if (point != std::string::npos && mantissa.size() > point + 10) {
        mantissa.resize(point + 10);
    }
    return exponent == std::string::npos ? mantissa : mantissa + text.substr(exponent);
}
