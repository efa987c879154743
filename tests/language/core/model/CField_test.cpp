/*
 * Pins down how CField reads a value description such as "[0,100]" or "[off=0,on=1]" and tests
 * constants against it. ParseValueDescription sorts the text into a kind and fills in the bounds
 * or the named entries; CheckDescriptionTypes, CheckValue and MalformedDetail then work from that
 * result, so parsing has to come first. CheckValue may also rewrite the token it is given, which
 * is why the value tests compare the token's text and kind as well as the answer.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "model/CField.h"
#include "model/DataTypeFunctions.h"
#include "model/Token.h"

namespace {

using Entries = std::map<std::string, std::string>;

// Type and description are plain members that parse nothing when assigned, so the description has
// to be in place before ParseValueDescription is called.
CField Field(int32_t type, const std::string& description)
{
    CField field;
    field.dataTypeId = type;
    field.valueDescription = description;
    field.ParseValueDescription();
    return field;
}

// "[a=1,bb...b=1]" of at least the given length.
std::string LongEnumeration(std::size_t length)
{
    // The fixed parts take eight characters, so length - 7 letters make the text one longer than
    // asked: 2000 gives 1993 letters and 2001 characters. Lengths below 8 get a single letter,
    // because the unsigned subtraction would wrap around.
    return "[a=1," + std::string(length < 8 ? 1 : length - 7, 'b') + "=1]";
}

// The kind is 0 for no description, 1 for a range, 2 for an enumeration and 3 for a malformed
// text. Bounds and entry values stay texts as written, "+3" or "05" included, with only the blanks
// around them removed.
struct ParseCase {
    std::string description;
    int32_t kind;
    std::string low;
    std::string high;
    Entries entries;
};

TEST(CFieldDescription, ClassifiesRangesEnumerationsAndMalformedTexts)
{
    // A repeated name is found while the entries are being stored, so those before it remain:
    // "[a=1,a=2]" keeps a as 1. A text of the wrong shape, such as "[a=1,b]", stores nothing.
    // Entry values are plain digits, which makes "[a=-1]" malformed, though range bounds may carry
    // a sign and a fraction. Blanks inside a name belong to it.
    const ParseCase cases[] = {
        {"", 0, "", "", {}},
        {"[0,100]", 1, "0", "100", {}},
        {"[ -5 , 2.5 ]", 1, "-5", "2.5", {}},
        {"[+3,4000000000]", 1, "+3", "4000000000", {}},
        {"[a = 1 , b = 2]", 2, "", "", {{"a", "1"}, {"b", "2"}}},
        // One name given twice is malformed, whatever the blanks; two names
        // of one number are not.
        {"[a=1,a=2]", 3, "", "", {{"a", "1"}}},
        {"[a=1,b=2, a =1]", 3, "", "", {{"a", "1"}, {"b", "2"}}},
        {"[a=1,b=1]", 2, "", "", {{"a", "1"}, {"b", "1"}}},
        {"[关=0,开 启=1]", 2, "", "", {{"关", "0"}, {"开 启", "1"}}},
        // A name may hold brackets; a GBK character whose second byte is "]" is no bracket.
        {"[x]=1]", 2, "", "", {{"x]", "1"}}},
        {"[誠=05]", 2, "", "", {{"誠", "05"}}},
        {"[1,2,3]", 3, "", "", {}},
        {"[]", 3, "", "", {}},
        {"[a=-1]", 3, "", "", {}},
        {"(0,1)", 3, "", "", {}},
        {"[1,2] x", 3, "", "", {}},
        {"x[1,2]", 3, "", "", {}},
        {"[1e3,5]", 3, "", "", {}},
        {"[0x10,0x20]", 3, "", "", {}},
        {"[a=1,]", 3, "", "", {}},
        {"[a=1,b]", 3, "", "", {}},
        {"［0,1］", 3, "", "", {}},
        // Near the matcher's length limit a description still parses.
        {LongEnumeration(2000), 2, "", "", {{"a", "1"}, {std::string(1993, 'b'), "1"}}},
        {"[0," + std::string(1900, '9') + "]", 1, "0", std::string(1900, '9'), {}},
        // Beyond it the description is invalid, and matching it never crashes.
        {LongEnumeration(100000), 3, "", "", {}},
        {"[0," + std::string(100000, '1') + "]", 3, "", "", {}},
        {std::string(100000, '['), 3, "", "", {}},
    };
    for (const ParseCase& c : cases) {
        // Some descriptions run to 100000 characters, so failure messages show only the start.
        const std::string shown = c.description.substr(0, 40);
        // One type serves all the rows because classification ignores it: "[+3,4000000000]" is a
        // range here although its upper bound is no int32. CheckDescriptionTypes makes that test.
        const CField field = Field(DataTypeInt32, c.description);
        EXPECT_EQ(field.descriptionKind, c.kind) << shown;
        EXPECT_EQ(field.rangeLow, c.low) << shown;
        EXPECT_EQ(field.rangeHigh, c.high) << shown;
        EXPECT_EQ(field.enumEntries, c.entries) << shown;
    }
}

// The entries are merged into the map and never cleared, so a field parsed with a second
// description accepts the names of both. A malformed text changes the kind but leaves the entries
// alone.
TEST(CFieldDescription, ParsingAgainKeepsWhatAnEarlierParseFilledIn)
{
    CField field = Field(DataTypeInt32, "[a=1]");
    field.valueDescription = "[b=2]";
    field.ParseValueDescription();
    EXPECT_EQ(field.enumEntries, (Entries{{"a", "1"}, {"b", "2"}}));

    // The names of an earlier parse are not given twice.
    field.ParseValueDescription();
    // A name counts as repeated only within one description. Finding b in the map from the parse
    // before must not turn the same text into a malformed one.
    EXPECT_EQ(field.descriptionKind, 2);
    EXPECT_EQ(field.MalformedDetail(), "");

    field.valueDescription = "[1,2,3]";
    field.ParseValueDescription();
    EXPECT_EQ(field.descriptionKind, 3);
    EXPECT_EQ(field.enumEntries.size(), 2u);
}

// The name reported is the one whose repetition comes first, not the one that appears first: in x,
// y, y, x that is y. The detail is empty for other malformed texts and for well-formed ones.
TEST(CFieldDescription, AMalformedDescriptionNamesTheNameGivenTwice)
{
    EXPECT_EQ(Field(DataTypeInt32, "[x=1,y=2,y=3,x=4]").MalformedDetail(), "：值名称{y}出现了两次");
    EXPECT_EQ(Field(DataTypeInt32, "[1,2,3]").MalformedDetail(), "");
    EXPECT_EQ(Field(DataTypeInt32, "[x=1,y=1]").MalformedDetail(), "");
}

struct TypeCheckCase {
    int32_t type;
    const char* description;
    bool fits;
};

// Both bounds of a range, or every entry value of an enumeration, must be valid for the type, so
// 256 fails for uint8 and 128 for int8. With no description or a malformed one there is nothing to
// convert and the answer is true, so a caller must look at descriptionKind to learn of a malformed
// text.
TEST(CFieldDescription, BoundsAndEntryValuesMustConvertToTheFieldsType)
{
    const TypeCheckCase cases[] = {
        {DataTypeInt32, "[10,1]", true},  // the order of the bounds is not tested
        {DataTypeInt32, "[1,2.5]", false},
        {DataTypeFloat, "[1,2.5]", true},
        {DataTypeUInt8, "[0,255]", true},
        {DataTypeUInt8, "[0,256]", false},
        {DataTypeUInt8, "[-1,5]", false},
        {DataTypeUInt32, "[0,4000000000]", true},
        {DataTypeInt32, "[0,4000000000]", false},
        {DataTypeUInt64, "[0,18446744073709551615]", true},
        {DataTypeInt8, "[a=1,b=127]", true},
        {DataTypeInt8, "[a=1,b=128]", false},
        {DataTypeString, "[a=1]", true},
        {DataTypeUnknow, "[a=1]", false},
        {DataTypeInt8, "", true},
        {DataTypeInt8, "[1,2,3]", true},
    };
    for (const TypeCheckCase& c : cases) {
        const CField field = Field(c.type, c.description);
        EXPECT_EQ(field.CheckDescriptionTypes(), c.fits) << c.type << " " << c.description;
    }
}

// For a refused constant the expected text and kind are those the token started with.
struct ValueCase {
    int32_t type;
    const char* description;
    const char* constant;
    bool accepted;
    const char* text;  // the token's text afterwards
    int32_t kind;  // the token's kind afterwards
};

// A constant must first convert to the field's type and then lie between the bounds, both
// included: 200 is within [-200,200] but is no int8. With reversed bounds such as [10,1] nothing
// fits. Bounds may exceed the type, so the largest int64 passes under 99999999999999999999.
// Compared as doubles, 9007199254740993 would round to 9007199254740992 and wrongly pass. A range
// never changes the token, whether it accepts or not.
TEST(CFieldValue, RangesTakeNumbersOfTheFieldsTypeAtFullWidth)
{
    const ValueCase cases[] = {
        {DataTypeInt32, "[1,10]", "1", true, "1", TokenUnknown},
        {DataTypeInt32, "[1,10]", "10", true, "10", TokenUnknown},
        {DataTypeInt32, "[1,10]", "10.5", false, "10.5", TokenUnknown},
        {DataTypeInt32, "[1,10]", "0", false, "0", TokenUnknown},
        {DataTypeInt32, "[10,1]", "5", false, "5", TokenUnknown},
        {DataTypeInt8, "[ -5 , 5 ]", "-5", true, "-5", TokenUnknown},
        {DataTypeInt8, "[-5,5]", "-6", false, "-6", TokenUnknown},
        {DataTypeInt8, "[-200,200]", "200", false, "200", TokenUnknown},  // no int8
        // A text that is no number of the type lies in no range, not at 0.
        {DataTypeInt32, "[0,10]", "abc", false, "abc", TokenUnknown},
        {DataTypeInt32, "[0,10]", "", false, "", TokenUnknown},
        {DataTypeInt32, "[0,10]", "\"5\"", false, "\"5\"", TokenUnknown},
        // Hexadecimal constants are converted before they are compared.
        {DataTypeInt32, "[0,10]", "0x10", false, "0x10", TokenUnknown},
        {DataTypeInt32, "[0,100]", "0x10", true, "0x10", TokenUnknown},
        {DataTypeUInt16, "[0,100]", "0xFFFF", false, "0xFFFF", TokenUnknown},
        {DataTypeDouble, "[0,100]", "0x10", false, "0x10", TokenUnknown},
        // Bounds beyond 32 bits are read at full width.
        {DataTypeUInt32, "[0,4000000000]", "1", true, "1", TokenUnknown},
        {DataTypeUInt32, "[0,4000000000]", "4000000000", true, "4000000000", TokenUnknown},
        {DataTypeUInt32, "[0,4000000000]", "4000000001", false, "4000000001", TokenUnknown},
        {DataTypeInt64, "[0,9999999999]", "9999999999", true, "9999999999", TokenUnknown},
        {DataTypeInt64, "[0,9999999999]", "10000000000", false, "10000000000", TokenUnknown},
        {DataTypeInt64, "[-9223372036854775808,0]", "-9223372036854775808", true, "-9223372036854775808", TokenUnknown},
        // 64-bit integers are compared exactly, not as doubles.
        {DataTypeUInt64, "[0,18446744073709551614]", "18446744073709551615", false, "18446744073709551615",
         TokenUnknown},
        {DataTypeUInt64, "[0,18446744073709551615]", "18446744073709551615", true, "18446744073709551615",
         TokenUnknown},
        {DataTypeInt64, "[0,9007199254740992]", "9007199254740993", false, "9007199254740993", TokenUnknown},
        {DataTypeInt64, "[-1,99999999999999999999]", "9223372036854775807", true, "9223372036854775807", TokenUnknown},
        // Reals at double precision, never single.
        {DataTypeFloat, "[0,0.1]", "0.1", true, "0.1", TokenUnknown},
        {DataTypeFloat, "[0.1,1]", "0.1", true, "0.1", TokenUnknown},
        {DataTypeDouble, "[0,0.1]", "0.10000001", false, "0.10000001", TokenUnknown},
        {DataTypeDouble, "[-1.5,2]", "-1.5", true, "-1.5", TokenUnknown},
        {DataTypeDouble, "[1,2]", "2.0000000001", false, "2.0000000001", TokenUnknown},
        {DataTypeInt32, "[1.5,2.5]", "2", true, "2", TokenUnknown},
        {DataTypeInt32, "[1.5,2.5]", "1", false, "1", TokenUnknown},
        {DataTypeTime32, "[0,86399]", "86399", true, "86399", TokenUnknown},
        {DataTypeTime32, "[0,86399]", "86400", false, "86400", TokenUnknown},
    };
    for (const ValueCase& c : cases) {
        const CField field = Field(c.type, c.description);
        // Without this check a description that failed to parse would go unnoticed in the
        // accepting rows, since CheckValue takes anything when the kind is 0 or 3.
        ASSERT_EQ(field.descriptionKind, 1) << c.description;
        Token token(c.constant, 0, 1, 1);
        EXPECT_EQ(field.CheckValue(&token), c.accepted) << c.type << " " << c.description << " " << c.constant;
        EXPECT_EQ(token.GetText(), c.text) << c.constant;
        EXPECT_EQ(token.GetKind(), c.kind) << c.constant;
    }
}

// A name is replaced by its entry's value exactly as written, so a in "[a=05]" becomes "05" and
// not "5". A number that equals an entry's value keeps its own spelling, as "01" does. Either way
// the token becomes a constant, while a refused token is left as it was. Names are case-sensitive.
TEST(CFieldValue, EnumerationsTakeTheirValuesAndMapTheirNames)
{
    const ValueCase cases[] = {
        {DataTypeInt32, "[off=0,on=1]", "on", true, "1", TokenConstant},
        {DataTypeInt32, "[off=0,on=1]", "1", true, "1", TokenConstant},
        {DataTypeInt32, "[off=0,on=1]", "01", true, "01", TokenConstant},
        {DataTypeInt32, "[off=0,on=1]", "2", false, "2", TokenUnknown},
        {DataTypeInt32, "[off=0,on=1]", "ON", false, "ON", TokenUnknown},
        {DataTypeInt32, "[off=0,on=1]", "", false, "", TokenUnknown},
        {DataTypeUInt8, "[关=0,开 启=1]", "开 启", true, "1", TokenConstant},
        {DataTypeUInt8, "[关=0,开=1]", "关", true, "0", TokenConstant},
        // A number is matched by its value: "05" and "5" are one.
        {DataTypeInt32, "[a=05]", "5", true, "5", TokenConstant},
        {DataTypeInt32, "[a=05]", "a", true, "05", TokenConstant},
    };
    for (const ValueCase& c : cases) {
        const CField field = Field(c.type, c.description);
        ASSERT_EQ(field.descriptionKind, 2) << c.description;
        // Each case needs its own token, because an accepted name overwrites the text.
        Token token(c.constant, 0, 1, 1);
        EXPECT_EQ(field.CheckValue(&token), c.accepted) << c.description << " " << c.constant;
        EXPECT_EQ(token.GetText(), c.text) << c.constant;
        EXPECT_EQ(token.GetKind(), c.kind) << c.constant;
    }
}

// The constant is not even converted to the field's type, so "abc" passes for an int32 and the
// token stays unknown. The three descriptions are an empty one, one with the wrong brackets and
// one too long to be matched.
TEST(CFieldValue, NoOrMalformedDescriptionTakesAnything)
{
    for (const std::string& description : {std::string(), std::string("(0,1)"), LongEnumeration(100000)}) {
        const CField field = Field(DataTypeInt32, description);
        Token token("abc", 0, 1, 1);
        EXPECT_TRUE(field.CheckValue(&token)) << description.substr(0, 40);
        EXPECT_EQ(token.GetText(), "abc");
        EXPECT_EQ(token.GetKind(), TokenUnknown);
    }
}

}  // namespace
