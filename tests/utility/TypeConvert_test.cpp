/*
 * Checks the conversions from text to bool, integers and reals, and from double to text. Most
 * tests hand a table of rows to CheckCases, which compares both the returned value and the ok
 * flag, since a failed conversion still returns a value that callers can see. Small lambdas bring
 * the methods to one signature of text, flag and base. The last tests leave the tables to cover a
 * missing flag, very long input and the cutting of digits in DoubleToString.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>

#include "TypeConvert.h"

namespace {

// The converter is const, so the tests can call only its const methods. gtest builds a new fixture
// for each test, so no state passes between them.
class TypeConvertTest : public ::testing::Test {
protected:
    const TypeConvert convert;
};

// One row: the text and base that go in, the value and flag that must come out. A failing row
// still states its value, because that value is checked as well. Rows for bool and reals put 0 in
// the base, which their lambdas drop.
template <typename Number>
struct Case {
    std::string text;
    int base;
    Number value;
    bool ok;
};

// Runs every case through one conversion, starting each ok flag at the
// opposite of the expected answer so that a conversion that leaves it alone
// is caught.
template <typename Number, typename Conversion>
void CheckCases(Conversion conversion, std::initializer_list<Case<Number>> cases)
{
    for (const Case<Number>& c : cases) {
        bool ok = !c.ok;
        const Number value = conversion(c.text, &ok, c.base);
        // The unary plus promotes both sides to int where the type is narrower, so that a failing
        // int8_t or uint8_t shows as a number and not as a character.
        EXPECT_EQ(+value, +c.value) << "'" << c.text << "' base " << c.base;
        EXPECT_EQ(ok, c.ok) << "'" << c.text << "' base " << c.base;
    }
}

TEST_F(TypeConvertTest, BoolAcceptsFourWordsInAnyCase)
{
    CheckCases<bool>([&](const std::string& text, bool* ok, int) { return convert.StringToBool(text, ok); },
                     {{"TRUE", 0, true, true},
                      {"1", 0, true, true},
                      {"False", 0, false, true},
                      {"0", 0, false, true},
                      {"yes", 0, false, false},
                      {" true", 0, false, false},
                      {"", 0, false, false}});
}

TEST_F(TypeConvertTest, NarrowIntegersCutOutOfRangeValuesToTheirWidth)
{
    // A value outside the range fails, yet comes back as its low 8 bits: 128 is 0x80, which reads
    // as -128 when signed, and -129 ends in 0x7F, which is 127.
    CheckCases<int8_t>(
        [&](const std::string& text, bool* ok, int base) { return convert.StringToInt8(text, ok, base); },
        {{"127", 10, 127, true},
         {"128", 10, -128, false},
         {"-129", 10, 127, false},
         {"-128", 10, -128, true},
         {"7F", 16, 127, true},
         {"80", 16, -128, false}});
    // Unsigned cutting works the same way: -1 has all low bits set and gives 255, while 256 has
    // none of them set and gives 0.
    CheckCases<uint8_t>(
        [&](const std::string& text, bool* ok, int base) { return convert.StringToUInt8(text, ok, base); },
        {{"-1", 10, 255, false}, {"255", 10, 255, true}, {"256", 10, 0, false}, {"ff", 16, 255, true}});
    CheckCases<int16_t>(
        [&](const std::string& text, bool* ok, int base) { return convert.StringToInt16(text, ok, base); },
        {{"32767", 10, 32767, true}, {"32768", 10, -32768, false}, {"-32769", 10, 32767, false}});
    // 70000 keeps its low 16 bits: 70000 - 65536 = 4464.
    CheckCases<uint16_t>(
        [&](const std::string& text, bool* ok, int base) { return convert.StringToUInt16(text, ok, base); },
        {{"70000", 10, 4464, false}, {"65535", 10, 65535, true}});
}

TEST_F(TypeConvertTest, Int32NeedsTheWholeTextInItsBase)
{
    // Unlike the narrow types, a decimal value out of range gives 0 here, not its low bits. Base 0
    // takes the base from the text: the leading zero makes "017" octal, 8 + 7 = 15, while "17"
    // stays decimal. "019" fails because 9 is no octal digit.
    CheckCases<int32_t>(
        [&](const std::string& text, bool* ok, int base) { return convert.StringToInt32(text, ok, base); },
        {{"+42", 10, 42, true},
         {"-2147483648", 10, std::numeric_limits<int32_t>::min(), true},
         {"2147483648", 10, 0, false},
         {"1F", 16, 31, true},
         {"11", 2, 3, true},
         {"017", 0, 15, true},
         {"17", 0, 17, true},
         // Partial reads fail.
         {"1F", 10, 0, false},
         {"1A", 10, 0, false},
         {"12e5", 10, 0, false},
         {"12", 2, 0, false},
         {"019", 0, 0, false},
         // Texts that no pre-check accepts, and bases outside 2 to 36.
         {"A1", 10, 0, false},
         {"0x1F", 16, 0, false},
         {"", 10, 0, false},
         {" 5", 10, 0, false},
         {"-1F", 16, 0, false},
         {"5", 1, 0, false},
         {"5", 37, 0, false}});
}

TEST_F(TypeConvertTest, WideIntegersFollowTheirOwnRanges)
{
    // The bases fail differently. In decimal, "-5" and "4294967296" give 0. In base 16 the value
    // is cut to 32 bits: 100000001 is 2^32 + 1 and leaves 1, and -1 leaves all bits set, both with
    // a false flag.
    CheckCases<uint32_t>(
        [&](const std::string& text, bool* ok, int base) { return convert.StringToUInt32(text, ok, base); },
        {{"-5", 10, 0, false},
         {"-0", 10, 0, false},
         {"4294967295", 10, 4294967295u, true},
         {"4294967296", 10, 0, false},
         {"FFFFFFFF", 16, 4294967295u, true},
         {"100000001", 16, 1, false},
         {"-1", 16, 4294967295u, false}});
    // The limits themselves must pass, and one past the decimal maximum gives 0.
    CheckCases<int64_t>(
        [&](const std::string& text, bool* ok, int base) { return convert.StringToInt64(text, ok, base); },
        {{"9223372036854775807", 10, std::numeric_limits<int64_t>::max(), true},
         {"-9223372036854775808", 10, std::numeric_limits<int64_t>::min(), true},
         {"9223372036854775808", 10, 0, false},
         {"7fffffffffffffff", 16, std::numeric_limits<int64_t>::max(), true}});
    // The sign alone does not decide: "-0" in base 16 succeeds, because its value is in range,
    // while "-1" returns all bits set and fails.
    CheckCases<uint64_t>(
        [&](const std::string& text, bool* ok, int base) { return convert.StringToUInt64(text, ok, base); },
        {{"18446744073709551615", 10, std::numeric_limits<uint64_t>::max(), true},
         {"18446744073709551616", 10, 0, false},
         {"FFFFFFFFFFFFFFFF", 16, std::numeric_limits<uint64_t>::max(), true},
         // A negative text is no unsigned value, even where the wrapped bits fit.
         {"-1", 16, std::numeric_limits<uint64_t>::max(), false},
         {"-0", 16, 0, true}});
}

TEST_F(TypeConvertTest, RealsAcceptOnlyPlainDecimals)
{
    // Both texts have the accepted form of digits, point and digits, so only their size can make
    // them fail: 10^400 is above the largest double, about 1.8 * 10^308, and 10^-401 is below the
    // smallest one above zero.
    const std::string huge = "1" + std::string(400, '0');
    const std::string tiny = "0." + std::string(400, '0') + "1";
    CheckCases<double>([&](const std::string& text, bool* ok, int) { return convert.StringToDouble(text, ok); },
                       {{"1.5", 0, 1.5, true},
                        {"+0.25", 0, 0.25, true},
                        {"-3", 0, -3.0, true},
                        {".5", 0, 0, false},
                        {"5.", 0, 0, false},
                        {"1e3", 0, 0, false},
                        {"1,5", 0, 0, false},
                        {"", 0, 0, false},
                        {huge, 0, 0, false},
                        {tiny, 0, 0, false}});
    // 10^39 would fit a double but exceeds the largest float, about 3.4 * 10^38, so the range must
    // be that of float. The comparison is exact: "0.1" has to give the same float as the literal
    // 0.1f.
    CheckCases<float>([&](const std::string& text, bool* ok, int) { return convert.StringToFloat(text, ok); },
                      {{"1.5", 0, 1.5f, true},
                       {"0.1", 0, 0.1f, true},
                       {"1" + std::string(39, '0'), 0, 0, false},
                       {"1e3", 0, 0, false}});
}

TEST_F(TypeConvertTest, NoOkFlagIsNeeded)
{
    EXPECT_EQ(convert.StringToInt32("12"), 12);
    // The flag comes before the base, so a caller who wants only a base has to pass nullptr. The
    // text is bad on purpose: the failure path, too, must cope without a flag.
    EXPECT_EQ(convert.StringToUInt64("x", nullptr, 16), 0u);
    EXPECT_EQ(convert.StringToDouble("2.5"), 2.5);
    EXPECT_TRUE(convert.StringToBool("true"));
}

TEST_F(TypeConvertTest, TooLongTextsFailWithoutCrashing)
{
    // Far more digits than any of the three types can hold, in decimal and in base 16. The flag is
    // set back to true before each call, since the call before left it false and would hide a
    // conversion that does not touch it.
    const std::string digits(200000, '1');
    bool ok = true;
    EXPECT_EQ(convert.StringToInt32(digits, &ok), 0);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(convert.StringToUInt64(digits, &ok, 16), 0u);
    EXPECT_FALSE(ok);
    ok = true;
    EXPECT_EQ(convert.StringToDouble(digits, &ok), 0.0);
    EXPECT_FALSE(ok);
}

TEST_F(TypeConvertTest, DoubleToStringKeepsAtMostNineDigitsAfterThePoint)
{
    // Digits past the ninth are cut, not rounded: -2/3 ends in 6, where rounding would give 7. The
    // cut also leaves a zero that it lands on, as in 1.234567890e+15, where the digits 123456 are
    // dropped after it.
    const std::pair<double, std::string> cases[] = {
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333"},
        {-2.0 / 3, "-0.666666666"},
        {100, "100"},
        {2.5, "2.5"},
        {0, "0"},
        // Scientific notation keeps its exponent; only the mantissa is cut.
        {1.23456789e-07, "1.23456789e-07"},
        {1.0 / 3 * 1e-7, "3.333333333e-08"},
        {1234567890123456.0, "1.234567890e+15"},
        {1e20, "1e+20"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(convert.DoubleToString(value), text) << value;
    }
}

}  // namespace
