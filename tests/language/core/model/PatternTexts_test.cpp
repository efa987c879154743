/*
 * Checks the regular expression texts that the language core uses for versions, value
 * descriptions, dates, times and ranges. The tests compile each listed pattern, pin the length or
 * exact text of composed ones, then run them against texts that must and must not match. Patterns
 * over plain text are narrow strings matched with std::regex, while those that contain Chinese are
 * wide strings matched with std::wregex. Several date and time patterns accept values that the
 * calendar or clock lacks, because rejecting those is left to the later analysis.
 */
#include "model/PatternTexts.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

// Uses regex_match, so the pattern has to cover the text from its first to its last character, and
// a pattern without anchors still rejects trailing text. The regex is compiled on every call, and
// a malformed pattern throws std::regex_error, which fails the calling test.
bool MatchesWhole(const std::string& pattern, const std::string& text)
{
    return std::regex_match(text, std::regex(pattern));
}

// The pattern's string type selects this overload. Each Chinese character used here is one
// wchar_t, so the regex engine sees it as one element and cannot match half of it.
bool MatchesWhole(const std::wstring& pattern, const std::wstring& text)
{
    return std::regex_match(text, std::wregex(pattern));
}

// Holds the function that returns the pattern rather than the text itself, so the table can pair
// it with the name printed on failure.
struct NarrowCase {
    const std::string& (*pattern)();
    const char* name;
};

struct WideCase {
    const std::wstring& (*pattern)();
    const char* name;
};

}  // namespace

// A bad pattern shows up only when a regex is built from it, since the text itself is an ordinary
// string. EXPECT_NO_THROW lets the loop go on, so one run names all patterns that fail to compile.
TEST(PatternTexts, EveryPatternCompiles)
{
    const NarrowCase narrow[] = {
        {RangeDescriptionPattern, "RangeDescription"}, {EnumDescriptionPattern, "EnumDescription"},
        {FileVersionPattern, "FileVersion"},           {ReservedWordPattern, "ReservedWord"},
        {TypeConversionPattern, "TypeConversion"},     {TypeConversionValuePattern, "TypeConversionValue"},
        {ValueTypeNamesPattern, "ValueTypeNames"},     {SpacesPattern, "Spaces"},
        {OptionalSpacesPattern, "OptionalSpaces"},     {NumericDatePattern, "NumericDate"},
        {NumericTimePattern, "NumericTime"},           {TypeWordsPattern, "TypeWords"},
        {NumericDateTimePattern, "NumericDateTime"},   {NumericDateOrTimePattern, "NumericDateOrTime"},
    };
    for (const NarrowCase& c : narrow) {
        EXPECT_NO_THROW(std::regex{c.pattern()}) << c.name;
    }
    const WideCase wide[] = {
        {WeekdayPattern, "Weekday"},
        {LunarDatePattern, "LunarDate"},
        {SolarDatePattern, "SolarDate"},
        {ChineseDatePattern, "ChineseDate"},
        {ChineseTimePattern, "ChineseTime"},
        {RangeSeparatorPattern, "RangeSeparator"},
        {ChineseDateTimePattern, "ChineseDateTime"},
        {ChineseDateOrTimePattern, "ChineseDateOrTime"},
        {NumericRangePattern, "NumericRange"},
        {ChineseRangePattern, "ChineseRange"},
        {DatePattern, "Date"},
        {TimePattern, "Time"},
        {DateOrTimePattern, "DateOrTime"},
        {RangePattern, "Range"},
    };
    for (const WideCase& c : wide) {
        EXPECT_NO_THROW(std::wregex{c.pattern()}) << c.name;
    }
}

// The sizes catch a part that is dropped or cut while patterns are joined, even when the result
// still compiles. They also fit together: 195 + 133 + 3 gives the 331 of DateOrTimePattern, and
// 406 + 284 + 3 gives the 693 of RangePattern. Changing a basic date or time pattern therefore
// means updating the sizes of the patterns built on it. Wide sizes count characters, not encoded
// bytes.
TEST(PatternTexts, ComposedPatternsHaveTheirFullLengthInCharacters)
{
    EXPECT_EQ(99u, NumericDateTimePattern().size());
    EXPECT_EQ(68u, ChineseDateTimePattern().size());
    EXPECT_EQ(195u, NumericDateOrTimePattern().size());
    EXPECT_EQ(133u, ChineseDateOrTimePattern().size());
    EXPECT_EQ(406u, NumericRangePattern().size());
    EXPECT_EQ(284u, ChineseRangePattern().size());
    EXPECT_EQ(93u, DatePattern().size());
    EXPECT_EQ(66u, TimePattern().size());
    EXPECT_EQ(331u, DateOrTimePattern().size());
    EXPECT_EQ(693u, RangePattern().size());
}

// The order of the type words is part of the expected text, so adding or moving a type changes all
// three strings. The conversion value pattern is the conversion pattern with optional white space
// around it and at least one other character after it.
TEST(PatternTexts, WordPatternsAreComposedInOrder)
{
    EXPECT_EQ("^true|false|void|bool|uint8|int8|int16|uint16|int32|uint32|int64|uint64|float|double|string$",
              ReservedWordPattern());
    EXPECT_EQ(R"(\[\s*(bool|uint8|int8|int16|uint16|int32|uint32|int64|uint64|float|double)\s*\])",
              TypeConversionPattern());
    EXPECT_EQ(R"(\s*\[\s*(bool|uint8|int8|int16|uint16|int32|uint32|int64|uint64|float|double)\s*\]\s*\S+)",
              TypeConversionValuePattern());
}

// Alternation binds more loosely than the anchors, so ^ belongs to "true" alone and $ to "string"
// alone. A search therefore finds "true" at the start of "trueValue", and would find "int8" inside
// "myint8x". Whole-word checks need a full match, as in the loops below.
TEST(PatternTexts, ReservedWordAnchorsBindToTheOuterWords)
{
    std::smatch match;
    // The match result keeps iterators into the searched string, so the text must be a named
    // variable that outlives the match. The regex may be a temporary.
    const std::string text = "trueValue";
    ASSERT_TRUE(std::regex_search(text, match, std::regex(ReservedWordPattern())));
    EXPECT_EQ(0, match.position(0));
    EXPECT_EQ("true", match.str(0));

    for (const char* word : {"int8", "true", "false", "void", "string", "uint64"}) {
        EXPECT_TRUE(MatchesWhole(ReservedWordPattern(), word)) << word;
    }
    // "time32" and "array" are data type names but not reserved words. "Int8" shows that case
    // counts, and the empty text that no alternative is empty.
    for (const char* word : {"time32", "array", "unknow", "Int8", ""}) {
        EXPECT_FALSE(MatchesWhole(ReservedWordPattern(), word)) << word;
    }
}

// Each part is a number from 0 to 255 without a leading zero, so "255.255" passes while "256.0"
// and "02.0" fail. "2x0" would pass if the point were left unescaped in the pattern, as it would
// then stand for any character.
TEST(PatternTexts, FileVersionTakesTwoBytesJoinedByAPoint)
{
    for (const char* version : {"2.0", "255.255", "0.0", "1.99", "10.200", "249.5"}) {
        EXPECT_TRUE(MatchesWhole(FileVersionPattern(), version)) << version;
    }
    for (const char* version : {"2x0", "2,0", "2 0", "256.0", "2.256", "2.0.1", "02.0", "2.", ".0", "", "a.b"}) {
        EXPECT_FALSE(MatchesWhole(FileVersionPattern(), version)) << version;
    }
}

TEST(PatternTexts, ValueDescriptions)
{
    // A range is two decimal numbers, each with an optional sign, and white space is accepted
    // inside the brackets only.
    for (const char* text : {"[0,100]", "[ -1.5 , +2 ]", "[0.25,3]"}) {
        EXPECT_TRUE(MatchesWhole(RangeDescriptionPattern(), text)) << text;
    }
    // Three numbers, an exponent, round brackets, a blank after the closing bracket and an absent
    // lower bound all fail.
    for (const char* text : {"[1,2,3]", "[1e3,5]", "(0,1)", "[0,1] ", "[,1]"}) {
        EXPECT_FALSE(MatchesWhole(RangeDescriptionPattern(), text)) << text;
    }
    // Entry names may be GBK text.
    for (const char* text : {"[关=0,开=1]", "[ off = 0 ]", "[a b=1, [c]=22]"}) {
        // Entry names may hold blanks and even brackets: in "[a b=1, [c]=22]" the names are "a b"
        // and "[c]".
        EXPECT_TRUE(MatchesWhole(EnumDescriptionPattern(), text)) << text;
    }
    // Every entry needs a name, an equals sign and a value without a minus sign, so a trailing
    // comma or a bare "b" fails the whole description.
    for (const char* text : {"[a=1,]", "[a=-1]", "[=1]", "[a=1,b]", "a=1"}) {
        EXPECT_FALSE(MatchesWhole(EnumDescriptionPattern(), text)) << text;
    }
}

TEST(PatternTexts, TypeConversionPrefix)
{
    // Searched rather than matched whole, because the pattern covers only the bracketed type and
    // leaves the "x" behind it over.
    EXPECT_TRUE(std::regex_search(std::string("[ int32 ]x"), std::regex(TypeConversionPattern())));
    EXPECT_FALSE(std::regex_search(std::string("[time32]x"), std::regex(TypeConversionPattern())));
    EXPECT_TRUE(MatchesWhole(TypeConversionValuePattern(), " [uint8] 0x10"));
    // A conversion without a value after the bracket is refused, as the pattern ends in at least
    // one character that is not white space.
    EXPECT_FALSE(MatchesWhole(TypeConversionValuePattern(), "[uint8]"));
}

TEST(PatternTexts, NumericDatesAndTimes)
{
    // A month and a day of one or two digits: the analyzer names the date
    // whose month or day the calendar lacks.
    for (const char* text : {"2023-1-5", "2023/01/05", "1000-12-31", "9999/1/30", "2023-13-01", "2023-1-32"}) {
        EXPECT_TRUE(MatchesWhole(NumericDatePattern(), text)) << text;
    }
    // The year has four digits and does not start with 0, and both separators must be the same, so
    // "2023-01/05" fails. Three digits for a month or day are refused here, unlike an impossible
    // month 13.
    for (const char* text : {"0999-01-01", "2023-123-01", "2023-1-320", "2023-01/05", "23-1-5"}) {
        EXPECT_FALSE(MatchesWhole(NumericDatePattern(), text)) << text;
    }
    // An hour of one or two digits, which the analyzer checks.
    for (const char* text : {"0:0:0", "23:59:59", "08:5:09", "24:00:00"}) {
        EXPECT_TRUE(MatchesWhole(NumericTimePattern(), text)) << text;
    }
    // Minutes and seconds past 59 match, for the analysis to name them.
    EXPECT_TRUE(MatchesWhole(NumericTimePattern(), "12:60:00"));
    for (const char* text : {"124:00:00", "12:00"}) {
        EXPECT_FALSE(MatchesWhole(NumericTimePattern(), text)) << text;
    }
    // A date-time needs white space between date and time.
    EXPECT_TRUE(MatchesWhole(NumericDateTimePattern(), "2023-1-5 12:00:00"));
    EXPECT_TRUE(MatchesWhole(NumericDateTimePattern(), "2023-1-5 \t12:00:00"));
    // Without the white space the text could be split in two ways, as day 5 with hour 12 or as day
    // 51 with hour 2, since impossible days match too.
    EXPECT_FALSE(MatchesWhole(NumericDateTimePattern(), "2023-1-512:00:00"));
    for (const char* text : {"2023-1-5 12:00:00", "2023-1-5", "12:00:00"}) {
        EXPECT_TRUE(MatchesWhole(NumericDateOrTimePattern(), text)) << text;
    }
}

TEST(PatternTexts, ChineseDatesAndTimesRunOverWholeCharacters)
{
    EXPECT_TRUE(MatchesWhole(ChineseDatePattern(), L"2023年1月5日"));
    EXPECT_TRUE(MatchesWhole(ChineseDatePattern(), L"2023年1月32日"));
    // A third digit before 日 has nothing to match it, so 320 fails although the impossible day 32
    // passes.
    EXPECT_FALSE(MatchesWhole(ChineseDatePattern(), L"2023年1月320日"));
    EXPECT_TRUE(MatchesWhole(ChineseTimePattern(), L"8时05分9秒"));
    // White space between a Chinese date and time is optional.
    EXPECT_TRUE(MatchesWhole(ChineseDateTimePattern(), L"2023年1月5日8时0分0秒"));
    EXPECT_TRUE(MatchesWhole(ChineseDateTimePattern(), L"2023年1月5日 8时0分0秒"));

    EXPECT_TRUE(MatchesWhole(DatePattern(), L"2023/1/5"));
    EXPECT_TRUE(MatchesWhole(DatePattern(), L"2023年1月5日"));
    EXPECT_TRUE(MatchesWhole(TimePattern(), L"12:00:00"));
    EXPECT_TRUE(MatchesWhole(TimePattern(), L"12时0分0秒"));
    // One pattern takes a date, a time or both, in either notation.
    for (const wchar_t* text : {L"2023-1-5 12:00:00", L"2023年1月5日12时0分0秒", L"12时0分0秒", L"2023/1/5"}) {
        EXPECT_TRUE(MatchesWhole(DateOrTimePattern(), text));
    }
    // A weekday is no date: it has a pattern of its own.
    EXPECT_FALSE(MatchesWhole(DateOrTimePattern(), L"星期一"));
}

TEST(PatternTexts, RangesTakeEachSeparator)
{
    // The separator is one character, whatever its width in GBK.
    for (const wchar_t* separator : {L"-", L"到", L"至"}) {
        EXPECT_TRUE(MatchesWhole(RangeSeparatorPattern(), separator));
        // Copied into a wstring because two wide character pointers cannot be joined with +.
        const std::wstring s = separator;
        // With "-" as separator the text is 2023-1-1-2023-2-1, where the same character also
        // divides the dates. The whole match still has to find the third dash as the one between
        // the two ends.
        EXPECT_TRUE(MatchesWhole(NumericRangePattern(), L"2023-1-1" + s + L"2023-2-1"));
        EXPECT_TRUE(MatchesWhole(NumericRangePattern(), L"8:00:00" + s + L"9:00:00"));
        EXPECT_TRUE(MatchesWhole(NumericRangePattern(), L"2023-1-1 8:00:00" + s + L"2023-1-1 9:00:00"));
        EXPECT_TRUE(MatchesWhole(ChineseRangePattern(), L"2023年1月1日" + s + L"2023年2月1日"));
        EXPECT_TRUE(MatchesWhole(ChineseRangePattern(), L"8时0分0秒" + s + L"9时0分0秒"));
        EXPECT_TRUE(MatchesWhole(RangePattern(), L"8时0分0秒" + s + L"9时0分0秒"));
        EXPECT_TRUE(MatchesWhole(RangePattern(), L"8:00:00" + s + L"9:00:00"));
    }
    EXPECT_FALSE(MatchesWhole(RangeSeparatorPattern(), L"~"));
    EXPECT_FALSE(MatchesWhole(NumericRangePattern(), L"8:00:00~9:00:00"));
    // Ends of one kind only.
    EXPECT_FALSE(MatchesWhole(RangePattern(), L"2023-1-1到9:00:00"));
}

TEST(PatternTexts, WeekdaysAndCalendarDays)
{
    // Sunday has two Chinese names, and English days may be written in full or shortened.
    for (const wchar_t* day : {L"星期一", L"星期日", L"星期天", L"Monday", L"Thur", L"Sun"}) {
        EXPECT_TRUE(MatchesWhole(WeekdayPattern(), day));
    }
    EXPECT_FALSE(MatchesWhole(WeekdayPattern(), L"星期七"));

    EXPECT_TRUE(MatchesWhole(LunarDatePattern(), L"阴历12月30日"));
    EXPECT_TRUE(MatchesWhole(LunarDatePattern(), L"阴历01月9日"));
    // A month or a day that cannot be matches, for the analysis to name it.
    EXPECT_TRUE(MatchesWhole(LunarDatePattern(), L"阴历1月31日"));
    EXPECT_TRUE(MatchesWhole(LunarDatePattern(), L"阴历13月1日"));
    EXPECT_FALSE(MatchesWhole(LunarDatePattern(), L"阴历1月131日"));
    EXPECT_TRUE(MatchesWhole(SolarDatePattern(), L"阳历1月31日"));
    EXPECT_TRUE(MatchesWhole(SolarDatePattern(), L"阳历1月32日"));
    EXPECT_FALSE(MatchesWhole(SolarDatePattern(), L"阳历123月1日"));
    // The first character alone tells a lunar date from a solar one, so each pattern must refuse
    // the other's prefix.
    EXPECT_FALSE(MatchesWhole(SolarDatePattern(), L"阴历1月3日"));
    std::wsmatch match;
    const std::wstring text = L"每年阴历八月十五，阴历8月15日";
    ASSERT_TRUE(std::regex_search(text, match, std::wregex(LunarDatePattern())));
    // The first date is written in Chinese numerals and is passed over, as the pattern takes
    // digits only. Nine characters stand before the second date, and the position counts wide
    // characters, not bytes.
    EXPECT_EQ(9, match.position(0));
}
