/*
 * Checks the rules for data type ids: their names, which type may be assigned to which, and how
 * text becomes a typed value. Constants are tested in two directions, once letting the text choose
 * its own type and once converting it to a type that is asked for. The functions that return only
 * a type or only a yes or no are compared with the ones that return the value, so they have to
 * agree. The type ids appear as bare numbers in the tables, with 0 standing for no type and 16 for
 * null.
 */
#include "model/DataTypeFunctions.h"

#include "model/LanguageDataType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>

TEST(DataTypeFunctions, NamesById)
{
    // The null type, 16, has no name of its own and reads "unknow", just like 0 and the ids
    // outside the range.
    const struct {
        int32_t type;
        const char* name;
    } cases[] = {
        {-1, "unknow"}, {0, "unknow"},  {1, "void"},   {2, "bool"},    {7, "int32"},
        {13, "time32"}, {14, "string"}, {15, "array"}, {16, "unknow"}, {17, "unknow"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.name, GetDataTypeName(c.type)) << c.type;
    }
}

TEST(DataTypeFunctions, IdsByExactName)
{
    // The match is exact: another case ("Int32") or a trailing blank gives 0. "null" gives 0 too,
    // although 16 is the id that a null constant gets.
    const struct {
        const char* name;
        int32_t type;
    } cases[] = {
        {"void", 1},  {"bool", 2},   {"int32", 7},  {"uint64", 10}, {"time32", 13}, {"array", 15},
        {"Int32", 0}, {"int32 ", 0}, {"unknow", 0}, {"", 0},        {"null", 0},    {"int", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type, GetDataTypeByName(c.name)) << c.name;
    }
}

TEST(DataTypeFunctions, NumericTypesAreInt8ToDouble)
{
    // The ids next to the range are tested as well: bool (2) and time32 (13) do not count as
    // numeric.
    for (int32_t type = -1; type <= 17; ++type) {
        EXPECT_EQ(type >= 3 && type <= 12, IsNumericDataType(type)) << type;
    }
}

TEST(DataTypeFunctions, AssignabilityTable)
{
    // Sources each target accepts besides null (16); targets not listed
    // accept nothing, null included.
    const std::set<int32_t> accepted[17] = {
        {},  // unknow
        {},  // void
        {2},  // bool
        {3},  // int8
        {4},  // uint8
        {3, 4, 5},  // int16
        {4, 6},  // uint16
        {3, 4, 5, 6, 7},  // int32
        {4, 6, 8},  // uint32
        {3, 4, 5, 6, 7, 8, 9},  // int64
        {4, 6, 8, 10},  // uint64
        {3, 4, 5, 6, 7, 8, 9, 10, 11},  // float
        {3, 4, 5, 6, 7, 8, 9, 10, 11, 12},  // double
        {4, 6, 8, 10, 13},  // time32
        {14},  // string
        {},  // array
        {},  // null
    };
    // Both loops run past the ends of the ids 0 to 16, so that unknown targets and sources are
    // refused as well.
    for (int32_t target = -2; target <= 18; ++target) {
        for (int32_t source = -2; source <= 18; ++source) {
            bool expected = false;
            // Keeps the index inside the 17 rows of the table; for a target outside them the
            // expected answer stays false. Null is added here for the targets 2 to 14 only, which
            // leaves out array and null itself.
            if (target >= 0 && target <= 16) {
                expected = accepted[target].count(source) != 0 || (source == 16 && target >= 2 && target <= 14);
            }
            EXPECT_EQ(expected, IsDataTypeAssignable(target, source)) << "target " << target << ", source " << source;
        }
    }
}

TEST(DataTypeFunctions, AssignabilityRowsThatMatter)
{
    // An integer target takes a source type only if the whole range of that type fits: uint32
    // reaches 4294967295, past the 2147483647 of int32 but well inside int64.
    EXPECT_FALSE(IsDataTypeAssignable(7, 8));  // uint32 into int32
    EXPECT_TRUE(IsDataTypeAssignable(9, 8));  // uint32 into int64
    EXPECT_FALSE(IsDataTypeAssignable(9, 10));  // uint64 into int64
    // The real types take every integer type, though a float has to round large uint64 values.
    EXPECT_TRUE(IsDataTypeAssignable(11, 10));  // uint64 into float
    EXPECT_FALSE(IsDataTypeAssignable(15, 15));  // array into array
    EXPECT_TRUE(IsDataTypeAssignable(14, 16));  // null into string
    EXPECT_FALSE(IsDataTypeAssignable(7, 2));  // bool into int32
    EXPECT_FALSE(IsDataTypeAssignable(2, 7));  // int32 into bool
    // Refused because negative int8 values have no place in an unsigned type, however wide it is.
    EXPECT_FALSE(IsDataTypeAssignable(8, 3));  // int8 into uint32
}

TEST(DataTypeFunctions, ParseConstantGivesTheSmallestFittingType)
{
    // Values from 0 up get the smallest unsigned type and negative ones the smallest signed type:
    // 255 is uint8 (4), 256 is uint16 (6), -128 is int8 (3) and -129 is int16 (5). A decimal
    // becomes float, and text that matches no other form becomes a string, including "NULL",
    // because only the lower-case word is null.
    const struct {
        const char* text;
        int32_t type;
        const char* printed;
    } cases[] = {
        {"0", 4, "0"},
        {"255", 4, "255"},
        {"+5", 4, "5"},
        {"256", 6, "256"},
        {"-1", 3, "-1"},
        {"-128", 3, "-128"},
        {"-129", 5, "-129"},
        {"65536", 8, "65536"},
        {"-32769", 7, "-32769"},
        {"4294967295", 8, "4294967295"},
        {"4294967296", 10, "4294967296"},
        {"-2147483649", 9, "-2147483649"},
        {"18446744073709551615", 10, "18446744073709551615"},
        {"-9223372036854775808", 9, "-9223372036854775808"},
        {"1.5", 11, "1.5"},
        {"-0.25", 11, "-0.25"},
        {"0x10", 4, "16"},
        {"0XFF", 4, "255"},
        {"0x100", 6, "256"},
        {"0xFFFFFFFFFFFFFFFF", 10, "18446744073709551615"},
        {"TRUE", 2, "1"},
        {"false", 2, "0"},
        {"\"a b\"", 14, "\"a b\""},
        {"abc", 14, "abc"},
        {"NULL", 14, "NULL"},
        {"1.5.2", 14, "1.5.2"},
        {"", 14, ""},
        {"温度", 14, "温度"},
        {"null", 16, "null"},
    };
    for (const auto& c : cases) {
        // Starts at -1, which is not an expected type, so a call that failed to set it would be
        // noticed.
        int32_t type = -1;
        const BasicData value = ParseConstant(c.text, type);
        EXPECT_EQ(c.type, type) << c.text;
        EXPECT_TRUE(value.IsValid()) << c.text;
        EXPECT_EQ(c.type, value.GetType()) << c.text;
        EXPECT_EQ(c.printed, value.ToString()) << c.text;
        EXPECT_EQ(c.type, GetConstantDataType(c.text)) << c.text;
    }

    int32_t type = 0;
    EXPECT_EQ("null", ParseConstant("null", type).GetString());
    EXPECT_TRUE(ParseConstant("TRUE", type).GetBool());
    // A decimal that a 4-byte float cannot hold has no type: every float and
    // double is packed as one.
    EXPECT_EQ(0, GetConstantDataType("1" + std::string(40, '0') + ".5"));
}

TEST(DataTypeFunctions, ParseConstantLeavesNumbersNoTypeHoldsUnset)
{
    // The hexadecimal constant beyond 64 bits has no value: never a wrapped
    // or zero one.
    for (const char* text :
         {"18446744073709551616", "-9223372036854775809", "0x1FFFFFFFFFFFFFFFF", "0x10000000000000000"}) {
        int32_t type = -1;
        // The first two texts lie one step past the 64-bit limits: 2^64 is one more than the
        // largest uint64, and -9223372036854775809 one less than the smallest int64.
        const BasicData value = ParseConstant(text, type);
        EXPECT_EQ(0, type) << text;
        EXPECT_FALSE(value.IsValid()) << text;
        EXPECT_EQ(0, GetConstantDataType(text)) << text;
    }
}

TEST(DataTypeFunctions, ConstantTypesAtTheEdges)
{
    // 2048 digits are still read as a number, one too large for a type, and give 0. With one digit
    // more the text is no longer read as a number and becomes a string (14).
    const std::string longDigits(2048, '1');
    // Type 0 means a number that no type holds, and 14 means text that is not a number at all.
    // Leading zeros do not count, so "000256" is uint16, and "-0" has the value 0 and is therefore
    // unsigned. A decimal needs digits on both sides of the point and has no exponent form, so
    // "1.", ".5" and "3.4e38" are strings. A nonzero decimal too close to zero gives 0, but a zero
    // written with 400 decimals is a proper float.
    const struct {
        std::string text;
        int32_t type;
    } cases[] = {
        // Signs and leading zeros.
        {"+0", 4},
        {"-0", 4},
        {"+256", 6},
        {"00255", 4},
        {"000256", 6},
        {"-000128", 3},
        {"-0000", 4},
        {"--1", 14},
        {"+-1", 14},
        {"1-", 14},
        {"+", 14},
        {"-", 14},
        // The limits of each integer type, on both sides.
        {"128", 4},
        {"-127", 3},
        {"32767", 6},
        {"65535", 6},
        {"-32768", 5},
        {"2147483647", 8},
        {"2147483648", 8},
        {"-2147483648", 7},
        {"9223372036854775807", 10},
        {"9223372036854775808", 10},
        {"-9223372036854775809", 0},
        {"18446744073709551616", 0},
        {"99999999999999999999999", 0},
        {"00018446744073709551615", 10},
        {longDigits, 0},
        {longDigits + "1", 14},
        // Hexadecimal constants: the unsigned type of their value.
        {"0x0", 4},
        {"0x00FF", 4},
        {"0xffff", 6},
        {"0x10000", 8},
        {"0xFFFFFFFF", 8},
        {"0x100000000", 10},
        {"0x", 14},
        {"0xG1", 14},
        {"-0x1", 14},
        {"+0x1", 14},
        {"0x1.5", 14},
        {"x10", 14},
        {"00x1", 14},
        // Decimals.
        {"0.0", 11},
        {"+1.5", 11},
        {"-1.5", 11},
        {"00.5", 11},
        {"3.4e38", 14},
        {"1.", 14},
        {".5", 14},
        {"1..5", 14},
        {"-.5", 14},
        // The largest and the smallest normal 4-byte float, and past them.
        {"340282346638528859811704183484516925440.0", 11},
        {"-340282346638528859811704183484516925440.0", 11},
        {"340282356779733661637539395458142568448.0", 0},
        {"-" + std::string(39, '9') + ".0", 0},
        {"1" + std::string(400, '0') + ".0", 0},
        {"0.000000000000000000000000000000000000011754943508222875", 11},
        {"-0.000000000000000000000000000000000000011754943508222875", 11},
        {"0.000000000000000000000000000000000000011754943", 0},
        {"0." + std::string(60, '0') + "1", 0},
        {"0." + std::string(400, '0') + "1", 0},
        {"-0.0", 11},
        {"0." + std::string(400, '0'), 11},
        // Blanks and words.
        {"", 14},
        {" ", 14},
        {" 1", 14},
        {"1 ", 14},
        {"\t5", 14},
        {"1\n", 14},
        {"True", 2},
        {"fALSE", 2},
        {"true ", 14},
        {"truex", 14},
        {"Null", 14},
        {"null ", 14},
        {"nul", 14},
        {"1 2", 14},
        {"一", 14},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.type, GetConstantDataType(c.text)) << c.text;
        int32_t type = -1;
        const BasicData value = ParseConstant(c.text, type);
        EXPECT_EQ(c.type, type) << c.text;
        // The value is unset exactly when the type is 0; a text that falls back to string still
        // has a valid value.
        EXPECT_EQ(c.type != 0, value.IsValid()) << c.text;
    }
}

TEST(DataTypeFunctions, ConvertTextToRequiredType)
{
    // Here the type is given and the text must fit it: 300 is refused as uint8 instead of being
    // cut down, and 2.5 is refused as int32. Hexadecimal is taken for the integer types tested,
    // but not for float or time32. A null needs the exact lower-case word, and the ids 0, 1, 15,
    // 17 and -1 accept nothing.
    const struct {
        const char* text;
        int32_t type;
        bool converts;
        const char* printed;
    } cases[] = {
        {"TRUE", 2, true, "1"},
        {"0", 2, true, "0"},
        {"yes", 2, false, ""},
        {"-128", 3, true, "-128"},
        {"128", 3, false, ""},
        {"255", 4, true, "255"},
        {"300", 4, false, ""},
        {"0xFF", 4, true, "255"},
        {"0x100", 4, false, ""},
        {"-1", 6, false, ""},
        {"abc", 7, false, ""},
        {"2.5", 7, false, ""},
        {"0x1F", 7, true, "31"},
        {"+42", 7, true, "42"},
        {"-5", 8, false, ""},
        {"4294967295", 8, true, "4294967295"},
        {"-9223372036854775808", 9, true, "-9223372036854775808"},
        {"0xFFFFFFFFFFFFFFFF", 10, true, "18446744073709551615"},
        {"2.5", 11, true, "2.5"},
        {"0x1F", 11, false, ""},
        {"1.25", 12, true, "1.25"},
        {"4294967295", 13, true, "4294967295"},
        {"0x1F", 13, false, ""},
        {"abc", 14, true, "abc"},
        {"", 14, true, ""},
        {"null", 16, true, "null"},
        {"x", 16, false, ""},
        {"Null", 16, false, ""},
        {"12", 0, false, ""},
        {"12", 1, false, ""},
        {"12", 15, false, ""},
        {"12", 17, false, ""},
        {"12", -1, false, ""},
    };
    for (const auto& c : cases) {
        // Starts as the opposite of the expected result, so a call that leaves the flag untouched
        // fails the test.
        bool ok = !c.converts;
        const BasicData value = ConvertTextToBasicData(c.text, c.type, &ok);
        EXPECT_EQ(c.converts, ok) << c.text << " as " << c.type;
        // A failed conversion is no valid value (never a valid 0), but still
        // of the required type.
        EXPECT_EQ(c.converts, value.IsValid()) << c.text << " as " << c.type;
        EXPECT_EQ(c.type, value.GetType()) << c.text;
        if (c.converts) {
            EXPECT_EQ(c.printed, value.ToString()) << c.text << " as " << c.type;
        }
        // The flag may be left out; the validity of the value then tells whether the conversion
        // worked.
        EXPECT_EQ(c.converts, ConvertTextToBasicData(c.text, c.type).IsValid()) << c.text;
    }
}

// Every float and double is packed as a 4-byte float: both types take the
// values it holds and refuse the same others, whatever the text's form.
TEST(DataTypeFunctions, FloatAndDoubleTakeWhatA4ByteFloatHolds)
{
    // The limits are written out in full because constants have no exponent form; "1e39" below
    // counts as no number.
    const std::string largest = "340282346638528859811704183484516925440.0";
    const std::string smallest = "0.000000000000000000000000000000000000011754943508222875";
    // Only the range decides, not exactness: 16777217 is 2^24 + 1, which a 4-byte float has to
    // round, and it is still held.
    const struct {
        std::string text;
        bool held;
    } cases[] = {
        {"0", true},
        {"-0.0", true},
        {largest, true},
        {"-" + largest, true},
        {smallest, true},
        {"-" + smallest, true},
        {"16777217", true},
        {"18446744073709551615", true},
        // Rounds to the largest float, but is above it as written.
        {"340282350000000000000000000000000000000.0", false},
        // Would be packed as infinity.
        {"3402823500000000000000000000000000000000000.0", false},
        {"-1000000000000000000000000000000000000000.0", false},
        {"1000000000000000000000000000000000000000", false},
        // Would be packed as a denormal or as 0.
        {"0.000000000000000000000000000000000000011754943", false},
        {"-0.0000000000000000000000000000000000000001", false},
        {"0.0000000000000000000000000000000000000000000001", false},
        {"0." + std::string(400, '0') + "1", false},
    };
    for (const auto& c : cases) {
        for (const int32_t type : {DataTypeFloat, DataTypeDouble}) {
            bool ok = !c.held;
            ConvertTextToBasicData(c.text, type, &ok);
            EXPECT_EQ(c.held, ok) << c.text << " as " << type;
        }
        // This answers the opposite question, so for numbers it has to be true exactly where both
        // conversions fail.
        EXPECT_EQ(!c.held, IsBeyondPackedReal(c.text)) << c.text;
    }
    EXPECT_TRUE(FitsPackedReal(std::numeric_limits<float>::max()));
    // min() is the smallest positive normal float, not the lowest value, so this tests a tiny
    // negative number.
    EXPECT_TRUE(FitsPackedReal(-std::numeric_limits<float>::min()));
    EXPECT_FALSE(FitsPackedReal(std::numeric_limits<float>::denorm_min()));
    // nextafter gives the very next double above the largest float. Narrowing would round it back
    // to that float, so a check made after narrowing would miss it.
    EXPECT_FALSE(FitsPackedReal(std::nextafter(double{std::numeric_limits<float>::max()}, 1e300)));
    EXPECT_FALSE(FitsPackedReal(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(FitsPackedReal(std::numeric_limits<double>::quiet_NaN()));
    // Texts that are no numbers are not beyond the range: they are no values.
    for (const char* text : {"abc", "1e39", "", "0x1F"}) {
        EXPECT_FALSE(IsBeyondPackedReal(text)) << text;
    }
}

TEST(DataTypeFunctions, LanguageDataTypeListsNoTypes)
{
    const LanguageV3::LanguageDataType dataType;
    // Reads the list through the base class, the way a caller that knows only the common interface
    // would.
    const LanguageV3::LanguageDataTypeCommon& common = dataType;
    EXPECT_TRUE(common.GetTypeList().empty());
}
