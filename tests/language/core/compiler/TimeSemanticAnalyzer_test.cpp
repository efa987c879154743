/*
 * Offers single words to TimeSemanticAnalyzer and checks that times, dates and ranges become
 * Calendar, TimeValue or TimeRange text, while bad ones leave an error and stay as written. An
 * OfferedWord carries the word, the data the analyzer is built on and the errors, so a test builds
 * it first, runs Generate on its leaf and then reads the outcome back from it. A false result
 * covers both "not a time" and "refused"; the error list tells them apart. The last two tests call
 * the helpers CheckDate and DigitRuns directly.
 */
#include <gtest/gtest.h>

#include <locale>
#include <stdexcept>
#include <vector>

#include "GeneratorTestSupport.h"
#include "compiler/TimeSemanticAnalyzer.h"
#include "compiler/WidePattern.h"

namespace {

// Gives the rewritten text, or a marker when Generate returns false. An error fails the test in
// either case, so a refused word cannot pass for one that is simply no time.
std::string Converted(const std::string& word)
{
    OfferedWord offered(word);
    // The analyzer works on the data inside the offered word, which therefore has to be declared
    // first and outlive it.
    LanguageV3::TimeSemanticAnalyzer generator(&offered.data);
    const bool handled = generator.Generate(offered.Leaf(), nullptr);
    EXPECT_TRUE(offered.Errors().empty()) << word;
    return handled ? offered.Text() : "<not handled>";
}

TEST(TimeSemanticAnalyzer, ConvertsTimesDatesAndRanges)
{
    // A TimeRange has two groups of year, month, day and second of the day. Years count from 2000,
    // so 2021 gives 21, and -1 stands for a part the word does not name. 08:00:00 is 8 * 3600 =
    // 28800, and 18:30:05 is 64800 + 1800 + 5 = 66605. A range over midnight is split in two:
    // 22:00 to 06:00 becomes 79200 to 86399 plus 0 to 21600.
    const struct {
        const char* word;
        // Leading zeros depend on the form: a lone 2021-01-05 keeps them as Calendar(21,01,05),
        // while a range of full dates drops them. A range of dates without times has second 0 at
        // both ends, but a day given with 阳历 runs from 0 to 86399.
        const char* output;
    } cases[] = {
        {"08:00:00-18:00:00", "TimeRange(-1,-1,-1,28800,-1,-1,-1,64800)"},
        {"22:00:00到06:00:00", "TimeRange(-1,-1,-1,79200,-1,-1,-1,86399)+TimeRange(-1,-1,-1,0,-1,-1,-1,21600)"},
        {"8时0分0秒至9时30分0秒", "TimeRange(-1,-1,-1,28800,-1,-1,-1,34200)"},
        {"2021-01-01 08:00:00-2021-01-02 08:00:00", "TimeRange(21,1,1,28800,21,1,2,28800)"},
        // Several blanks between date and time still read as a date-time.
        {"2021-01-01   08:00:00-2021-01-02 08:00:00", "TimeRange(21,1,1,28800,21,1,2,28800)"},
        {"2021-01-01-2021-12-31", "TimeRange(21,1,1,0,21,12,31,0)"},
        {"2021-05-05-2021-05-05", "TimeRange(21,5,5,0,21,5,5,0)"},
        {"2024-02-29-2024-03-01", "TimeRange(24,2,29,0,24,3,1,0)"},
        {"2021年1月1日至2021年3月1日", "TimeRange(21,1,1,0,21,3,1,0)"},
        {"2021/01/01-2021/12/31", "TimeRange(21,1,1,0,21,12,31,0)"},
        {"2021年1月1日8时0分0秒至2021年1月2日18时30分5秒", "TimeRange(21,1,1,28800,21,1,2,66605)"},
        {"2021年1月1日 8时0分0秒-2021年1月1日 9时0分0秒", "TimeRange(21,1,1,28800,21,1,1,32400)"},
        {"2021/1/1 08:00:00到2021/1/1 09:00:00", "TimeRange(21,1,1,28800,21,1,1,32400)"},
        {"2021年1月5日8时30分0秒", "Calendar(21,1,5),TimeValue=30600"},
        {"8时0分0秒", "TimeValue=28800"},
        {"2021/12/31", "Calendar(21,12,31)"},
        {"2021-01-05", "Calendar(21,01,05)"},
        {"2021年1月5日", "Calendar(21,1,5)"},
        {"2021-01-05 08:30:00", "Calendar(21,01,05),TimeValue=30600"},
        {"08:30:00", "TimeValue=30600"},
        {"2000-02-29", "Calendar(0,02,29)"},
        {"阳历3月15日", "TimeRange(-1,3,15,0,-1,3,15,86399)"},
        {"阳历02月29日", "TimeRange(-1,02,29,0,-1,02,29,86399)"},
        {"23:59:59", "TimeValue=86399"},
        {"23时59分59秒", "TimeValue=86399"},
        // A word with no time mark is no time.
        {"7点30分", "<not handled>"},
        {"12时间", "<not handled>"},
        {"123时", "<not handled>"},
        {"2021-01-01-08:00:00", "<not handled>"},
        {"延时08:00:00", "<not handled>"},
        {"开灯", "<not handled>"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Converted(c.word), c.output) << c.word;
    }
}

TEST(TimeSemanticAnalyzer, LeavesConstantsAlone)
{
    // The same spelling would be converted as an ordinary word; the constant kind alone keeps it
    // out.
    OfferedWord offered("08:00:00", TokenConstant);
    LanguageV3::TimeSemanticAnalyzer generator(&offered.data);
    EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr));
    EXPECT_FALSE(generator.Generate(nullptr, nullptr));
    // Asked after two calls that converted nothing, so the answer does not hang on a successful
    // conversion.
    EXPECT_TRUE(generator.NeedReparse());
    EXPECT_FALSE(generator.QueryFlag());

    std::string longWord;
    // The piece has 9 bytes, so the loop ends at 2223 pieces, or 20007 bytes. The word consists of
    // valid times, and its length is what sets it apart from the ranges above.
    while (longWord.size() < 20000)
        longWord += "08:00:00-";
    OfferedWord tooLong(longWord);
    EXPECT_FALSE(generator.Generate(tooLong.Leaf(), nullptr));
    EXPECT_TRUE(tooLong.Errors().empty());
}

TEST(TimeSemanticAnalyzer, ReportsBadDatesAndRanges)
{
    // The code for a bad day follows the month's length, even for day 0: 2021-06-00 gives 5434
    // because June has 30 days, and 阳历1月0日 gives 5435 because January has 31. February gives 5433
    // with a limit of 28 in a common year, and 5432 with a limit of 29 when no year is named.
    // Hours, minutes and seconds share 5438.
    const struct {
        const char* word;
        int code;
        // Column of the message: 5 for the offered word, but -1 where a range has a year out of
        // bounds.
        int pos;
        const char* text;
        // Normally the whole offered word, even when the text names just one end of a range. The
        // range with a year out of bounds is different: its keyword is the failing date itself.
        const char* tokenValue;
    } cases[] = {
        {"2021-03-01-2021-02-01", 5437, 5, "错误:3时间段起始时间晚于终止时间！", "2021-03-01-2021-02-01"},
        {"2021-01-01 08:00:01-2021-01-01 08:00:00", 5437, 5, "错误:3时间段起始时间晚于终止时间！",
         "2021-01-01 08:00:01-2021-01-01 08:00:00"},
        {"1999-01-01-2000-01-01", 5436, -1, "错误：第3行时间1999-01-01超出2000年~2100年范围！", "1999-01-01"},
        {"2021-02-30-2021-03-01", 5433, 5, "时间{2021-02-30}：该年份2月不超过28天", "2021-02-30-2021-03-01"},
        // Gregorian leap years: 2100 is none.
        {"2100-02-29-2100-03-01", 5433, 5, "时间{2100-02-29}：该年份2月不超过28天", "2100-02-29-2100-03-01"},
        {"2100-02-29", 5433, 5, "时间{2100-02-29}：该年份2月不超过28天", "2100-02-29"},
        {"2021-04-31", 5434, 5, "时间{2021-04-31}：日期不超过30天", "2021-04-31"},
        // A month, a day or an hour that the calendar or the day lacks is
        // named with the date or time as written, also in a date-time or a
        // range.
        {"2021-13-01", 5431, 5, "时间{2021-13-01}：月份{13}无效", "2021-13-01"},
        {"2021年0月1日", 5431, 5, "时间{2021年0月1日}：月份{0}无效", "2021年0月1日"},
        {"2021-13-01 18:00:00", 5431, 5, "时间{2021-13-01 18:00:00}：月份{13}无效", "2021-13-01 18:00:00"},
        {"2021-01-01 00:00:00到2021-13-01 00:00:00", 5431, 5, "时间{2021-13-01 00:00:00}：月份{13}无效",
         "2021-01-01 00:00:00到2021-13-01 00:00:00"},
        {"2021-01-32", 5435, 5, "时间{2021-01-32}：日期不超过31天", "2021-01-32"},
        {"2021/1/32-2021/2/1", 5435, 5, "时间{2021/1/32}：日期不超过31天", "2021/1/32-2021/2/1"},
        {"25:00:00", 5438, 5, "时间{25:00:00}：小时{25}超过23", "25:00:00"},
        {"07:00:00-25:00:00", 5438, 5, "时间{25:00:00}：小时{25}超过23", "07:00:00-25:00:00"},
        {"24时0分0秒", 5438, 5, "时间{24时0分0秒}：小时{24}超过23", "24时0分0秒"},
        {"2021-01-01 24:00:00", 5438, 5, "时间{2021-01-01 24:00:00}：小时{24}超过23", "2021-01-01 24:00:00"},
        {"2021-01-01 24:00:00-2021-01-02 00:00:00", 5438, 5, "时间{2021-01-01 24:00:00}：小时{24}超过23",
         "2021-01-01 24:00:00-2021-01-02 00:00:00"},
        // A year that the calendar test cannot express is no longer any year.
        {"1999-12-31", 5436, 5, "时间1999-12-31超出2000年~2100年范围！", "1999-12-31"},
        {"1999-12-31 08:00:00", 5436, 5, "时间1999-12-31 08:00:00超出2000年~2100年范围！", "1999-12-31 08:00:00"},
        {"阳历2月30日", 5432, 5, "时间{阳历2月30日}：闰年2月不超过29天", "阳历2月30日"},
        {"阳历4月31日", 5434, 5, "时间{阳历4月31日}：日期不超过30天", "阳历4月31日"},
        // A minute or a second past 59 is named as an hour past 23 is, in
        // either spelling, alone, in a date-time and at either end of a
        // range.
        {"07:60:00", 5438, 5, "时间{07:60:00}：分钟{60}超过59", "07:60:00"},
        {"07:00:60", 5438, 5, "时间{07:00:60}：秒{60}超过59", "07:00:60"},
        {"7时60分0秒", 5438, 5, "时间{7时60分0秒}：分钟{60}超过59", "7时60分0秒"},
        {"7时0分99秒", 5438, 5, "时间{7时0分99秒}：秒{99}超过59", "7时0分99秒"},
        {"2021-01-01 18:00:60", 5438, 5, "时间{2021-01-01 18:00:60}：秒{60}超过59", "2021-01-01 18:00:60"},
        {"07:00:00-07:60:00", 5438, 5, "时间{07:60:00}：分钟{60}超过59", "07:00:00-07:60:00"},
        {"2021-01-01 07:60:00-2021-01-02 00:00:00", 5438, 5, "时间{2021-01-01 07:60:00}：分钟{60}超过59",
         "2021-01-01 07:60:00-2021-01-02 00:00:00"},
        // A day of every year whose month or day the calendar lacks.
        {"阳历13月1日", 5431, 5, "时间{阳历13月1日}：月份{13}无效", "阳历13月1日"},
        {"阳历0月1日", 5431, 5, "时间{阳历0月1日}：月份{0}无效", "阳历0月1日"},
        {"阳历1月32日", 5435, 5, "时间{阳历1月32日}：日期不超过31天", "阳历1月32日"},
        {"阳历1月0日", 5435, 5, "时间{阳历1月0日}：日期{0}无效", "阳历1月0日"},
        {"2021-06-00", 5434, 5, "时间{2021-06-00}：日期{0}无效", "2021-06-00"},
        // A time in Chinese without its seconds.
        {"7时30分", 5430, 5, "时间{7时30分}要写到秒，如{7时30分0秒}", "7时30分"},
        {"7时", 5430, 5, "时间{7时}要写到秒，如{7时0分0秒}", "7时"},
        {"7时30分到8时0分0秒", 5430, 5, "时间{7时30分}要写到秒，如{7时30分0秒}", "7时30分到8时0分0秒"},
        {"7时30分0秒到8时", 5430, 5, "时间{8时}要写到秒，如{8时0分0秒}", "7时30分0秒到8时"},
        {"2021年1月1日18时0分", 5430, 5, "时间{18时0分}要写到秒，如{18时0分0秒}", "2021年1月1日18时0分"},
    };
    for (const auto& c : cases) {
        OfferedWord offered(c.word);
        LanguageV3::TimeSemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << c.word;
        const auto errors = offered.Errors();
        // Must stop the test here, since the checks below read errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.word;
        EXPECT_EQ(errors[0].msgCode, c.code) << c.word;
        EXPECT_EQ(errors[0].text, c.text) << c.word;
        EXPECT_EQ(errors[0].rowNo, 3) << c.word;
        EXPECT_EQ(errors[0].pos, c.pos) << c.word;
        const ILanguageDebug::KeywordMap keywords = {{"tokenValue", c.tokenValue}};
        EXPECT_EQ(errors[0].keywords.items, keywords) << c.word;
        // A refused word must not be left half converted.
        EXPECT_EQ(offered.Text(), c.word) << c.word;
    }
}

// A day of every year takes no range and joins no other word: the word is
// reported as written and left as it is.
TEST(TimeSemanticAnalyzer, RefusesAWordOfMoreThanOneSolarDay)
{
    // The words join a solar day to a second one, with and without a range sign, to a weekday, a
    // clock time or a full date, and also cover a doubled prefix, a stray 日 and a lunar day in
    // front. All of them must end in the same message instead of a partial match.
    for (const char* word : {"阳历1月1日阳历2月2日", "阳历1月1日到阳历2月2日", "阳历1月1日-阳历1月2日",
                             "阳历1月1日至阳历1月2日", "星期一阳历1月1日", "阳历1月1日Monday", "阳历1月1日07:00:00",
                             "2026-01-01阳历1月1日", "阳历阳历1月1日", "阳历1月1日日", "阴历1月1日阳历2月2日"}) {
        OfferedWord offered(word);
        LanguageV3::TimeSemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << word;
        EXPECT_EQ(offered.Text(), word);
        // The expected fields are code, text, keywords, row and column.
        ExpectOnlyError(
            *offered.data.GetLanguageDebug(),
            {5430, "错误：行号3描述" + std::string(word) + "的时间段个数不正确！", {{"tokenValue", word}}, 3, 5});
    }
}

// A date is of 2000 to 2100, alone as at either end of a range: outside, it
// gets 5436 and stays as written.
TEST(TimeSemanticAnalyzer, YearsOutside2000To2100AreRefusedAloneAndInRanges)
{
    // Both bounds are tested from either side: 2000 and 2100 pass as years 0 and 100, while 1999
    // and 2101 are refused. In a range one bad end is enough, whichever it is.
    const struct {
        const char* word;
        const char* output;  // null when refused
    } cases[] = {
        {"1999-06-01", nullptr},
        {"2000-06-01", "Calendar(0,06,01)"},
        {"2100-06-01", "Calendar(100,06,01)"},
        {"2101-01-01", nullptr},
        {"9999-06-01", nullptr},
        {"2101-01-01 08:00:00", nullptr},
        {"1999-06-01-2000-06-01", nullptr},
        {"2000-06-01-2000-06-02", "TimeRange(0,6,1,0,0,6,2,0)"},
        {"2100-06-01-2100-06-02", "TimeRange(100,6,1,0,100,6,2,0)"},
        {"2100-06-01-2101-01-01", nullptr},
        {"2100-06-01-9999-06-01", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.word);
        if (c.output != nullptr) {
            EXPECT_EQ(Converted(c.word), c.output);
            // Converted has already checked that no error was left, so the refusal checks below
            // are for null outputs.
            continue;
        }
        OfferedWord offered(c.word);
        LanguageV3::TimeSemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr));
        const auto errors = offered.Errors();
        ASSERT_EQ(errors.size(), 1u);
        // Just the code is compared, because the wording and column of 5436 differ between a lone
        // date and a range.
        EXPECT_EQ(errors[0].msgCode, 5436);
        EXPECT_EQ(offered.Text(), c.word);
    }
}

// Code 0 means valid, 1 a bad month, 2 and 3 a February day beyond 29 or 28, 4 and 5 a bad day in
// a month of 30 or 31 days. The messages tested above are numbered 5430 plus this code. Year 0 has
// a February 29, as 2000 does; 2100 has none, being divisible by 100 but not by 400.
TEST(TimeSemanticAnalyzer, ChecksDatesWithTheGregorianLeapRule)
{
    const struct {
        int year, month, day, code;
    } cases[] = {
        {2024, 2, 29, 0}, {2021, 2, 29, 3}, {2100, 2, 29, 3}, {2000, 2, 29, 0},  {0, 2, 29, 0},   {2024, 2, 30, 2},
        {2021, 0, 1, 1},  {2021, 13, 1, 1}, {2021, 6, 31, 4}, {2021, 12, 31, 0}, {2021, 7, 0, 5},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(CheckDate(c.year, c.month, c.day, error), c.code) << c.year << "-" << c.month << "-" << c.day;
    }
}

// Under the classic locale and, where the system has it, a UTF-8 one, whose
// character classes know every Unicode digit.
TEST(TimeSemanticAnalyzer, DigitRunsAreWhatTheDigitPatternFinds)
{
    // No expected runs are written down: the pattern \d+ is the reference, and the texts include
    // digits on which character classes may differ.
    const wchar_t* const texts[] = {
        L"",
        L"7",
        L"2021-01-05 08:30:00",
        L"8时0分0秒至9时30分0秒",
        L"阳历3月15日",
        L"a1b22c333",
        L"\xFF11\xFF12-3",  // full-width digits
        L"\x0663\x0664\x06F5",  // Arabic-Indic digits
        L"\x00B2\x2460\x2081",  // superscript, circled, subscript
        L"一二三四",
        L"09/\x3007/10",  // ideographic zero between
        L"0123456789",
    };
    std::vector<std::locale> locales = {std::locale::classic()};
    try {
        // The constructor throws runtime_error when the system lacks this locale, and the test
        // then runs with the classic one alone.
        locales.emplace_back("C.UTF-8");
    } catch (const std::runtime_error&) {}
    for (const std::locale& locale : locales) {
        // A standard regex takes the global locale at construction, so the locale has to be set
        // before the pattern is built.
        const std::locale previous = std::locale::global(locale);
        const WidePattern digits(LR"(\d+)");
        // Put back before the comparisons, so the tested locale is global just while the pattern
        // is built and does not leak into other tests.
        std::locale::global(previous);
        for (std::size_t i = 0; i < std::size(texts); ++i) {
            // The index is printed because it identifies the text even where its characters cannot
            // be shown.
            EXPECT_EQ(DigitRuns(texts[i]), digits.FindAll(texts[i])) << "text " << i << ", " << locale.name();
        }
    }
}

}  // namespace
