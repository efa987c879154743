/*
 * Pins down BasicData, a variant value that holds a number, a text or a byte array together with a
 * numeric type code. The code is set by a typed setter or chosen by FromJsonString from the JSON
 * it reads; the value then leaves as bare JSON, as MessagePack bytes or as plain text. Tables of
 * cases drive these exits, with Make building the values and Hex showing the packed bytes. Numbers
 * share one storage, while the text and the byte array have their own, so earlier setter calls can
 * still show through the getters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/BasicData.h"
#include "model/GlobalServices.h"
#include "rapidjsonhelper/JsonMember.h"

namespace {

using ORLIX::RapidJsonHelper::GbkWriter;

// Two uppercase digits per byte with single blanks between them, so {0xD0, 0x9C} gives "D0 9C" and
// a size of zero gives an empty text. Four characters are enough for the blank, two digits and the
// terminator, because the bytes are unsigned.
std::string Hex(const PackedBytes& packed)
{
    std::string text;
    for (uint32_t i = 0; i < packed.size; ++i) {
        char digits[4];
        std::snprintf(digits, sizeof digits, i == 0 ? "%02X" : " %02X", packed.data[i]);
        text += digits;
    }
    return text;
}

// ToBytes hands its caller two allocations, the struct and the byte array in it. The array goes
// first, because its pointer is read from the struct.
struct PackedDeleter {
    void operator()(PackedBytes* packed) const
    {
        delete[] packed->data;
        delete packed;
    }
};
using Packed = std::unique_ptr<PackedBytes, PackedDeleter>;

// Starts from an unset value and runs the given setters on it, so that a row of a case table can
// build its value in one expression.
BasicData Make(const std::function<void(BasicData&)>& set)
{
    BasicData value;
    set(value);
    return value;
}

TEST(BasicData, DefaultValueIsUnsetAndWritesNull)
{
    const BasicData value;
    EXPECT_FALSE(value.IsValid());
    EXPECT_EQ(value.GetType(), 0);
    EXPECT_EQ(value.GetInt64(), 0);
    EXPECT_EQ(value.ToString(), "");
    // Where a writer expects a value, an unset one is JSON null: the text
    // stays valid JSON.
    EXPECT_EQ(value.ToJsonString(), "null");
    // Packing an unset value still returns a struct and a buffer, both non-null with size zero, so
    // callers must go by the size and still free both.
    const Packed packed(value.ToBytes());
    ASSERT_NE(packed, nullptr);
    EXPECT_NE(packed->data, nullptr);
    EXPECT_EQ(packed->size, 0u);
}

// The member after the unset value matters here: if nothing were written for "value", its key
// would be followed directly by the next key and the object would no longer parse.
TEST(BasicData, UnsetValueInARecordKeepsTheJsonValid)
{
    struct Row : ORLIX::RapidJsonHelper::JsonBase {
        BasicData value;
        void ToJson(GbkWriter& writer) const override
        {
            ORLIX::RapidJsonHelper::WriteObject(writer, {{"value", value}, {"after", 1}});
        }
    } row;
    EXPECT_EQ(row.ToJsonString(), R"({"value":null,"after":1})");
}

// Integers take the first type that holds them, by rising width and signed before unsigned: 127 is
// type 3 (int8), 128 is type 4 (uint8), 256 is type 5 (int16), 32768 is type 6 (uint16). From
// 2147483648 on the choice goes straight to type 9 (int64), with no 32-bit unsigned step.
TEST(BasicData, ReadsBareJsonIntoTheSmallestType)
{
    struct Case {
        const char* json;
        int32_t type;
        // Not always the text that was read: 0.1 is held as a float and comes back with the
        // float's digits, and a text is written only up to its first NUL.
        const char* written;  // ToJsonString afterwards
    };
    // A fraction becomes type 12 (double) when its magnitude is outside the float range, as 3.5e38
    // is above it and 1e-40 is below its normal numbers; zero stays a float. In an array, integers
    // of up to 32 bits keep their low byte, so 300 gives 44 and -1 gives 255, while texts, null,
    // fractions, nested arrays and 3000000000 are dropped.
    const Case cases[] = {
        {"0", 3, "0"},
        {"127", 3, "127"},
        {"-128", 3, "-128"},
        {"128", 4, "128"},
        {"200", 4, "200"},
        {"255", 4, "255"},
        {"-129", 5, "-129"},
        {"-200", 5, "-200"},
        {"256", 5, "256"},
        {"-32768", 5, "-32768"},
        {"32767", 5, "32767"},
        {"32768", 6, "32768"},
        {"40000", 6, "40000"},
        {"65535", 6, "65535"},
        {"65536", 7, "65536"},
        {"70000", 7, "70000"},
        {"-32769", 7, "-32769"},
        {"2147483647", 7, "2147483647"},
        {"-2147483648", 7, "-2147483648"},
        {"2147483648", 9, "2147483648"},
        {"3000000000", 9, "3000000000"},
        {"-3000000000", 9, "-3000000000"},
        {"9223372036854775807", 9, "9223372036854775807"},
        // Integers above the signed 64-bit range keep their value as uint64.
        {"18446744073709551615", 10, "18446744073709551615"},
        {"1.5", 11, "1.5"},
        {"0.1", 11, "0.10000000149011612"},
        {"5.0", 11, "5.0"},
        // Negative and zero fractions are kept (float by magnitude).
        {"-1.5", 11, "-1.5"},
        {"0.0", 11, "0.0"},
        {"-0.0", 11, "-0.0"},
        {"-1e-30", 11, "-1.0000000031710769e-30"},
        {"1e300", 12, "1e300"},
        {"-1e300", 12, "-1e300"},
        {"3.5e38", 12, "3.5e38"},
        {"1e-300", 12, "1e-300"},
        {"-1e-40", 12, "-1e-40"},
        {"5e-324", 12, "5e-324"},
        // Too large for 64 bits, so held as a double: 2^64 is a float.
        {"18446744073709551616", 11, "18446744073709553000.0"},
        {"\"abc\"", 14, "\"abc\""},
        {"\"ab\\u0000cd\"", 14, "\"ab\""},
        {"[]", 15, "[]"},
        {"[1, 2, \"x\", 300, -1, null, 1.5, 3000000000, [2]]", 15, "[1,2,44,255]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        BasicData value;
        ASSERT_TRUE(value.FromJsonString(c.json));
        EXPECT_TRUE(value.IsValid());
        EXPECT_EQ(value.GetType(), c.type);
        EXPECT_EQ(value.ToJsonString(), c.written);
    }
}

// FromJsonString returns true for these although it stores nothing, so its result alone does not
// tell that a value was read; IsValid does so only for a value that was unset before.
TEST(BasicData, ReadingNullBooleansAndObjectsChangesNothing)
{
    for (const char* json : {"null", "true", "false", "{}", "{\"a\":1}"}) {
        SCOPED_TRACE(json);
        BasicData unset;
        ASSERT_TRUE(unset.FromJsonString(json));
        EXPECT_FALSE(unset.IsValid());
        EXPECT_EQ(unset.GetType(), 0);

        // A value that is already set must survive too: null does not clear it, and true does not
        // turn it into a bool.
        BasicData set;
        set.SetInt32(-7);
        ASSERT_TRUE(set.FromJsonString(json));
        EXPECT_EQ(set.GetType(), 7);
        EXPECT_EQ(set.GetInt32(), -7);
    }
}

// Elements are added behind the bytes already there, each cut to its low byte: {9} followed by
// [1,256] gives {9, 1, 0}. To replace the bytes, set the array or start from a new value.
TEST(BasicData, ReadingAnArrayAppendsToTheBytes)
{
    BasicData value;
    value.SetArray({9});
    value.SetString("kept");
    ASSERT_TRUE(value.FromJsonString("[1,256]"));
    EXPECT_EQ(value.GetType(), 15);
    EXPECT_EQ(value.GetArray(), (std::vector<unsigned char>{9, 1, 0}));
    EXPECT_EQ(value.GetString(), "kept");
}

// A bool is written as the number 1 or 0, not as true or false. A double that fits a float comes
// out with the float's precision, and a text stops at its first NUL. Infinity and NaN have no JSON
// notation, hence null.
TEST(BasicData, WritesOneBareValuePerType)
{
    struct Case {
        BasicData value;
        const char* written;
    };
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        {Make([](BasicData& v) { v.SetBool(true); }), "1"},
        {Make([](BasicData& v) { v.SetBool(false); }), "0"},
        {Make([](BasicData& v) { v.SetInt8(-5); }), "-5"},
        {Make([](BasicData& v) { v.SetUInt8(250); }), "250"},
        {Make([](BasicData& v) { v.SetInt16(-300); }), "-300"},
        {Make([](BasicData& v) { v.SetUInt16(60000); }), "60000"},
        {Make([](BasicData& v) { v.SetInt32(-70000); }), "-70000"},
        {Make([](BasicData& v) { v.SetUInt32(4000000000u); }), "4000000000"},
        {Make([](BasicData& v) { v.SetTime32(86399); }), "86399"},
        {Make([](BasicData& v) { v.SetInt64(-(int64_t{1} << 40)); }), "-1099511627776"},
        {Make([](BasicData& v) { v.SetUInt64(std::numeric_limits<uint64_t>::max()); }), "18446744073709551615"},
        {Make([](BasicData& v) { v.SetFloat(0.25f); }), "0.25"},
        {Make([](BasicData& v) { v.SetDouble(0.1); }), "0.10000000149011612"},
        {Make([](BasicData& v) { v.SetString("誠\"淺"); }), "\"誠\\\"淺\""},
        {Make([](BasicData& v) { v.SetString(std::string("a\0b", 3)); }), "\"a\""},
        {Make([](BasicData& v) {
             v.SetArray({1, 2, 255});
         }),
         "[1,2,255]"},
        // No value to write: null, never an empty spot.
        {Make([](BasicData& v) { v.SetNull(); }), "null"},
        {Make([infinity](BasicData& v) { v.SetFloat(infinity); }), "null"},
        {Make([](BasicData& v) { v.SetDouble(std::nan("")); }), "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(c.value.ToJsonString(), c.written);
    }
}

// The bytes are MessagePack with big-endian numbers. Small values need no type byte: -1 is just
// FF, while -100 takes D0 9C. The sign of an int64 picks its form, CF for 2^40 and D3 for the
// minimum. Bools pack as the integers 1 and 0, and a byte array packs as an array of numbers, so
// 127 takes one byte there and 128 takes two (CC 80). A double beyond the float range becomes an
// infinity, and a null value packs to no bytes at all.
TEST(BasicData, PacksEveryTypeCompletely)
{
    struct Case {
        BasicData value;
        std::string bytes;
    };
    const Case cases[] = {
        {Make([](BasicData& v) { v.SetBool(true); }), "01"},
        {Make([](BasicData& v) { v.SetBool(false); }), "00"},
        {Make([](BasicData& v) { v.SetInt8(-1); }), "FF"},
        {Make([](BasicData& v) { v.SetInt8(-100); }), "D0 9C"},
        {Make([](BasicData& v) { v.SetUInt8(200); }), "CC C8"},
        {Make([](BasicData& v) { v.SetInt16(-300); }), "D1 FE D4"},
        {Make([](BasicData& v) { v.SetUInt16(40000); }), "CD 9C 40"},
        {Make([](BasicData& v) { v.SetInt32(-70000); }), "D2 FF FE EE 90"},
        {Make([](BasicData& v) { v.SetUInt32(4000000000u); }), "CE EE 6B 28 00"},
        {Make([](BasicData& v) { v.SetTime32(86399); }), "CE 00 01 51 7F"},
        {Make([](BasicData& v) { v.SetInt64(int64_t{1} << 40); }), "CF 00 00 01 00 00 00 00 00"},
        {Make([](BasicData& v) { v.SetInt64(std::numeric_limits<int64_t>::min()); }), "D3 80 00 00 00 00 00 00 00"},
        {Make([](BasicData& v) { v.SetUInt64(std::numeric_limits<uint64_t>::max()); }), "CF FF FF FF FF FF FF FF FF"},
        {Make([](BasicData& v) { v.SetFloat(1.5f); }), "CA 3F C0 00 00"},
        // Doubles pack as 32-bit floats, as the virtual machine reads them.
        {Make([](BasicData& v) { v.SetDouble(0.1); }), "CA 3D CC CC CD"},
        {Make([](BasicData& v) { v.SetDouble(-1e300); }), "CA FF 80 00 00"},
        {Make([](BasicData& v) { v.SetString("誠"); }), "A3 E8 AA A0"},
        {Make([](BasicData& v) { v.SetString(""); }), "A0"},
        {Make([](BasicData& v) { v.SetArray({}); }), "90"},
        {Make([](BasicData& v) { v.SetArray(std::vector<unsigned char>(10, 200)); }),
         "9A CC C8 CC C8 CC C8 CC C8 CC C8 CC C8 CC C8 CC C8 CC C8 CC C8"},
        {Make([](BasicData& v) {
             v.SetArray({0, 127, 128});
         }),
         "93 00 7F CC 80"},
        {Make([](BasicData& v) { v.SetNull(); }), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Each call allocates a new result, which the wrapper frees at the end of the round.
        const Packed packed(c.value.ToBytes());
        EXPECT_EQ(Hex(*packed), c.bytes);
    }
}

// Covers the length headers for long content: DA with a 16-bit length, DB with a 32-bit length,
// and DD for arrays with a 32-bit count.
TEST(BasicData, PacksLongTextsWithoutLosingThem)
{
    // GBK to UTF-8 grows a text by up to three halves: a lone 0x80 (the euro
    // sign) takes three bytes.
    BasicData euros(std::string(100, '\x80'));
    const Packed packed(euros.ToBytes());
    // The size is asserted before any byte is looked at, since a shorter buffer would be read past
    // its end. The header's length counts UTF-8 bytes, not GBK ones: 100 characters give 300,
    // which is 0x012C.
    ASSERT_EQ(packed->size, 3u + 300u);
    EXPECT_EQ(packed->data[0], 0xDA);
    EXPECT_EQ(packed->data[1], 0x01);
    EXPECT_EQ(packed->data[2], 0x2C);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(packed->data) + 3, 3), "\xE2\x82\xAC");

    BasicData longText(std::string(70000, 'x') + "誠");
    const Packed longPacked(longText.ToBytes());
    // 70000 letters and three UTF-8 bytes for the last character exceed 65535, so the header grows
    // to one type byte and four length bytes.
    ASSERT_EQ(longPacked->size, 5u + 70003u);
    EXPECT_EQ(longPacked->data[0], 0xDB);

    BasicData bytes;
    bytes.SetArray(std::vector<unsigned char>(70000, 255));
    const Packed bytesPacked(bytes.ToBytes());
    // Every element is 255 and takes two bytes, CC FF, so the payload is twice the element count.
    ASSERT_EQ(bytesPacked->size, 5u + 2u * 70000u);
    EXPECT_EQ(bytesPacked->data[0], 0xDD);
    EXPECT_EQ(bytesPacked->data[bytesPacked->size - 1], 0xFF);
}

// Unlike the JSON form, a text is printed without quotes. Floats, doubles and times go through the
// shared converter, and the expected text is made by that converter too, so these rows fix which
// conversion is used and not how it formats. A value set to null prints "null", whereas one never
// set prints an empty text.
TEST(BasicData, PrintsItselfByType)
{
    struct Case {
        BasicData value;
        std::string text;
    };
    const Case cases[] = {
        {Make([](BasicData& v) { v.SetBool(true); }), "1"},
        {Make([](BasicData& v) { v.SetInt8(-5); }), "-5"},
        {Make([](BasicData& v) { v.SetUInt8(200); }), "200"},
        {Make([](BasicData& v) { v.SetInt16(-300); }), "-300"},
        {Make([](BasicData& v) { v.SetUInt16(40000); }), "40000"},
        {Make([](BasicData& v) { v.SetInt32(-70000); }), "-70000"},
        {Make([](BasicData& v) { v.SetUInt32(4000000000u); }), "4000000000"},
        {Make([](BasicData& v) { v.SetInt64(-(int64_t{1} << 40)); }), "-1099511627776"},
        {Make([](BasicData& v) { v.SetUInt64(std::numeric_limits<uint64_t>::max()); }), "18446744073709551615"},
        {Make([](BasicData& v) { v.SetFloat(1.5f); }), GlobalTypeConvert->DoubleToString(1.5)},
        {Make([](BasicData& v) { v.SetDouble(0.1); }), GlobalTypeConvert->DoubleToString(0.1)},
        {Make([](BasicData& v) { v.SetTime32(86399); }), GlobalTypeConvert->DoubleToString(86399)},
        {Make([](BasicData& v) {
             v.SetArray({1, 2, 255});
         }),
         "[1,2,255]"},
        {Make([](BasicData& v) { v.SetNull(); }), "null"},
        {BasicData("誠 text"), "誠 text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

// The getters read the shared number storage as it stands, whatever the type code says, so only
// the getter that matches GetType gives the value that was set.
TEST(BasicData, SettersWriteOnlyTheirWidthAndGettersConvertNothing)
{
    BasicData value;
    value.SetString("old");
    value.SetInt64(-1);
    value.SetInt8(5);
    EXPECT_EQ(value.GetType(), 3);
    // SetInt64(-1) filled eight bytes with FF and SetInt8(5) replaced only the lowest, leaving
    // 0xFFFFFFFFFFFFFF05 on a little-endian machine. Its low 16 bits are 0xFF05, and as a signed
    // number it is -251.
    EXPECT_EQ(value.GetUInt16(), 0xFF05);
    EXPECT_EQ(value.GetInt64(), -251);
    EXPECT_EQ(value.GetString(), "old");

    value.SetInt32(7);
    EXPECT_EQ(value.GetType(), 7);
    EXPECT_EQ(value.GetString(), "old");
    EXPECT_EQ(value.ToString(), "7");

    value.SetFloat(1.0f);
    EXPECT_EQ(value.GetUInt32(), 0x3F800000u);
    // The low half is the bit pattern of 1.0f; the high half is still left over from SetInt64(-1).
    EXPECT_EQ(value.GetUInt64(), 0xFFFFFFFF3F800000u);
}

// The array and the text are set before the number, so a copy that took only the field named by
// the type code would lose them.
TEST(BasicData, CopiesAndClonesCarryAllFields)
{
    BasicData value;
    value.SetArray({1, 2});
    value.SetString("text");
    value.SetUInt16(513);

    // Clone and newBasicData return raw pointers that the caller owns.
    const std::unique_ptr<IBasicData> clone(value.Clone());
    const BasicData copy(value);
    for (const IBasicData* same : std::vector<const IBasicData*>{&copy, clone.get()}) {
        EXPECT_TRUE(same->IsValid());
        EXPECT_EQ(same->GetType(), 6);
        EXPECT_EQ(same->GetUInt16(), 513);
        EXPECT_EQ(same->GetString(), "text");
        EXPECT_EQ(same->GetArray(), (std::vector<unsigned char>{1, 2}));
    }

    const std::unique_ptr<IBasicData> made(newBasicData());
    EXPECT_FALSE(made->IsValid());
    EXPECT_EQ(made->GetType(), 0);
}

}  // namespace
