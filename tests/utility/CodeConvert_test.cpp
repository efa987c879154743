/*
 * Checks how ICodeConvert turns GBK bytes, wide text and UTF-8 into one another, and that the
 * factories hand out independent objects. The fixture makes a new converter for each test. The
 * string conversions return a new text, while the byte variants append to the caller's vector, so
 * the tests start some vectors with content to tell the two apart. Expected texts are mostly
 * spelled as byte escapes, which keeps them independent of the encoding of this source.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Tessel.h"

namespace {

using Bytes = std::vector<unsigned char>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class CodeConvertTest : public ::testing::Test {
protected:
    // The factory passes ownership to its caller, so the smart pointer deletes the converter when
    // the fixture goes.
    const std::unique_ptr<ICodeConvert> convert{newCodeConvert()};
};

TEST_F(CodeConvertTest, ReferenceVectorThroughEveryConversion)
{
    // The same two characters in three forms: U+5EF6 is D1 D3 in GBK and E5 BB B6 in UTF-8, U+65F6
    // is CA B1 and E6 97 B6.
    const std::string gbk = "\xD1\xD3\xCA\xB1";
    const std::wstring wide = L"\x5EF6\x65F6";
    const std::string utf8 = "\xE5\xBB\xB6\xE6\x97\xB6";

    EXPECT_EQ(convert->AnsiToWString(gbk), wide);
    EXPECT_EQ(convert->WStringToAnsi(wide), gbk);
    EXPECT_EQ(convert->Utf8ToWString(utf8), wide);
    EXPECT_EQ(convert->WStringToUtf8(wide), utf8);
    EXPECT_EQ(convert->AnsiToUtf8(gbk), utf8);
    EXPECT_EQ(convert->Utf8ToAnsi(utf8), gbk);

    Bytes bytes;
    convert->AnsiToUtf8Bytes(gbk, bytes);
    EXPECT_THAT(bytes, ElementsAre(0xE5, 0xBB, 0xB6, 0xE6, 0x97, 0xB6));
    // Without this the GBK bytes would land behind the six UTF-8 bytes, as the byte variants
    // append.
    bytes.clear();
    convert->Utf8ToAnsiBytes(utf8, bytes);
    EXPECT_THAT(bytes, ElementsAre(0xD1, 0xD3, 0xCA, 0xB1));
}

TEST_F(CodeConvertTest, EmptyTextConvertsToEmptyTextAndAppendsNothing)
{
    EXPECT_EQ(convert->AnsiToWString(""), L"");
    EXPECT_EQ(convert->WStringToAnsi(L""), "");
    EXPECT_EQ(convert->Utf8ToWString(""), L"");
    EXPECT_EQ(convert->WStringToUtf8(L""), "");
    EXPECT_EQ(convert->AnsiToUtf8(""), "");
    EXPECT_EQ(convert->Utf8ToAnsi(""), "");

    // The 7 tells "nothing appended" from "cleared": an empty vector would look the same in both
    // cases.
    Bytes bytes{7};
    convert->AnsiToUtf8Bytes("", bytes);
    convert->Utf8ToAnsiBytes("", bytes);
    EXPECT_THAT(bytes, ElementsAre(7));
}

TEST_F(CodeConvertTest, ByteVariantsAppendBehindWhatTheVectorHolds)
{
    Bytes bytes{1, 2};
    convert->AnsiToUtf8Bytes("a\xD1\xD3", bytes);
    convert->AnsiToUtf8Bytes("b", bytes);
    EXPECT_THAT(bytes, ElementsAre(1, 2, 'a', 0xE5, 0xBB, 0xB6, 'b'));

    convert->Utf8ToAnsiBytes("\xE6\x97\xB6", bytes);
    EXPECT_THAT(bytes, ElementsAre(1, 2, 'a', 0xE5, 0xBB, 0xB6, 'b', 0xCA, 0xB1));
}

TEST_F(CodeConvertTest, NarrowTextIsConvertedUpToItsFirstNul)
{
    // The explicit length keeps the NUL and the two bytes behind it in the string. Only D1 D3
    // stands before the NUL, so only that character is converted.
    const std::string text("\xD1\xD3\0\xCA\xB1", 5);
    EXPECT_EQ(convert->AnsiToUtf8(text), "\xE5\xBB\xB6");
    EXPECT_EQ(convert->Utf8ToAnsi(std::string("a\0b", 3)), "a");

    Bytes bytes;
    convert->AnsiToUtf8Bytes(text, bytes);
    EXPECT_THAT(bytes, ElementsAre(0xE5, 0xBB, 0xB6));
}

struct NarrowCase {
    std::string from;
    std::string to;
};

// A character that the target cannot hold is replaced alone; the text around
// it survives.
TEST_F(CodeConvertTest, UnconvertibleCharactersAreReplacedOneByOne)
{
    // The first literal is split because a hex escape takes in every hex digit that follows:
    // "\x80b" would be read as one escape. Its four-byte character gives a single "?", not one per
    // byte.
    const NarrowCase utf8ToAnsi[] = {
        {"a\xF0\x9F\x98\x80"
         "b",
         "a?b"},  // beyond the BMP
        {"\xEA\xB0\x80\xE5\xBB\xB6", "?\xD1\xD3"},  // Hangul, then 延
        {"x\xFFy", "x?y"},  // invalid UTF-8
        {"\xE5\xBB\xB6\xFF\xE5\xBB\xB6", "\xD1\xD3?\xD1\xD3"},  // invalid UTF-8 between two 延
        {"\xEE\x80\x80\xE5\xBB\xB6", "\xAA\xA1\xD1\xD3"},  // user-defined area, then 延
    };
    for (const NarrowCase& c : utf8ToAnsi) {
        EXPECT_EQ(convert->Utf8ToAnsi(c.from), c.to);
    }

    // In this direction the replacement is U+FFFD, the bytes EF BF BD. It stands for a byte that
    // starts no pair (FF) and for a lead byte cut off at the end of the text (the last D1).
    const NarrowCase ansiToUtf8[] = {
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xD1\xD3\xD1", "\xE5\xBB\xB6\xEF\xBF\xBD"},
        {"\xA3\xA0\xFE\x50", "\xEE\x97\xA5\xE2\xBA\x81"},
        {"\xD1\xD3\xA3\xA0", "\xE5\xBB\xB6\xEE\x97\xA5"},  // 延, then a pair only code page 936 has
    };
    for (const NarrowCase& c : ansiToUtf8) {
        EXPECT_EQ(convert->AnsiToUtf8(c.from), c.to);
    }
}

TEST(TesselFactoryTest, FactoriesMakeWorkingObjectsThatTheCallerOwns)
{
    const std::unique_ptr<ICommonMethod> method{newCommonMethod()};
    ASSERT_NE(method, nullptr);
    std::string text = "  a  ";
    method->Trim(text);
    EXPECT_EQ(text, "a");

    const std::unique_ptr<ICodeConvert> convert{newCodeConvert()};
    ASSERT_NE(convert, nullptr);
    EXPECT_EQ(convert->AnsiToUtf8("\xD1\xD3"), "\xE5\xBB\xB6");
}

TEST(TesselFactoryTest, EachTypeConvertOwnsItsOwnParts)
{
    std::unique_ptr<ITypeConvert> first{newTypeConvert()};
    const std::unique_ptr<ITypeConvert> second{newTypeConvert()};
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());

    // If the two objects shared a part, deleting the first would take it from the second, and the
    // conversion below would use a dead object.
    first.reset();
    bool ok = false;
    EXPECT_EQ(second->StringToInt32("42", &ok), 42);
    EXPECT_TRUE(ok);
}

}  // namespace
