/*
 * Checks how weekday phrases in Chinese and English become WeekDay(mask) calls. A day is one bit,
 * from Monday as 1 to Sunday as 64, and a mask is the sum of its days. Most tests wrap a word in
 * an OfferedWord, run a generator on its leaf and compare the resulting text; phrases with a
 * misplaced joiner must stay unchanged and cause one error, while words that are no weekday phrase
 * stay unchanged. The last test calls the bit and range functions directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "GeneratorTestSupport.h"
#include "compiler/WorkingDaySemanticAnalyzer.h"

namespace {

TEST(WorkingDaySemanticAnalyzer, ConvertsWeekdayPhrases)
{
    // Days listed side by side share one mask: Saturday and Sunday give 32+64=96. A range makes
    // its own term, so Monday to Wednesday followed by Friday gives 1+2+4=7 plus a separate 16. A
    // range may run past Sunday: Friday to Monday is 16+32+64+1=113.
    const struct {
        const char* word;
        const char* output;
    } cases[] = {
        {"星期一到星期五", "WeekDay(31)"},
        {"工作日", "WeekDay(31)"},
        {"weekdays", "WeekDay(31)"},
        {"Monday-Friday", "WeekDay(31)"},
        {"双休日", "WeekDay(96)"},
        {"weekends", "WeekDay(96)"},
        {"星期六星期日", "WeekDay(96)"},
        {"星期一到星期三星期五", "WeekDay(7)+WeekDay(16)"},
        {"星期一到星期二星期四到星期五", "WeekDay(3)+WeekDay(24)"},
        {"星期五到星期一", "WeekDay(113)"},
        {"星期日到星期二", "WeekDay(67)"},
        {"星期三到星期三", "WeekDay(4)"},
        {"星期天", "WeekDay(64)"},
        {"星期日", "WeekDay(64)"},
        {"礼拜天", "WeekDay(64)"},
        {"Sunday", "WeekDay(64)"},
        {"Sun", "WeekDay(64)"},
        {"Thursday", "WeekDay(8)"},
        {"Sat", "WeekDay(32)"},
        {"星期一 星期二", "WeekDay(3)"},
        // Blanks around the joiner.
        {"星期一 到 星期五", "WeekDay(31)"},
        {"Monday - Friday", "WeekDay(31)"},
        {"星期一到 星期五", "WeekDay(31)"},
        {"星期五 -星期一", "WeekDay(113)"},
        {"星期一 到 星期三 星期五", "WeekDay(7)+WeekDay(16)"},
    };
    for (const auto& c : cases) {
        OfferedWord offered(c.word);
        // The generator keeps working on the data of the offered word, so it is declared after it
        // and destroyed first.
        LanguageV3::WorkingDaySemanticAnalyzer generator(&offered.data);
        EXPECT_TRUE(generator.Generate(offered.Leaf(), nullptr)) << c.word;
        EXPECT_EQ(offered.Text(), c.output) << c.word;
    }
}

// Words that merely contain a day word are unknown words, not weekday tests.
TEST(WorkingDaySemanticAnalyzer, LeavesOtherWordsAlone)
{
    // "Monitor" and "Sunlight" begin with the short day names "Mon" and "Sun", so a match at the
    // start is not enough. The last entry is a proper day word, refused because its token is
    // already a constant.
    const struct {
        const char* word;
        int32_t kind;
    } cases[] = {
        {"Monitor", TokenUnknown}, {"Sunlight", TokenUnknown},        {"星期一开灯", TokenUnknown},
        {"开灯", TokenUnknown},    {"星期一到星期五x", TokenUnknown}, {"星期一、星期三", TokenUnknown},
        {"星期一", TokenConstant},
    };
    for (const auto& c : cases) {
        OfferedWord offered(c.word, c.kind);
        LanguageV3::WorkingDaySemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << c.word;
        EXPECT_EQ(offered.Text(), c.word);
    }
    // Neither the constructor nor a null node may need the data.
    LanguageV3::WorkingDaySemanticAnalyzer generator(nullptr);
    EXPECT_FALSE(generator.Generate(nullptr, nullptr));
    EXPECT_TRUE(generator.NeedReparse());
    EXPECT_FALSE(generator.QueryFlag());
}

// A joiner between no two day words is neither a range nor a list of days.
TEST(WorkingDaySemanticAnalyzer, ReportsJoinersBetweenNoTwoDays)
{
    for (const char* word : {"星期一到", "星期一到到星期五", "到星期五", "星期一 -", "Monday--Friday",
                             "星期一到星期三到", "工作日到双休日"}) {
        // The joiner is missing a day on one side, is doubled, or stands between two groups of
        // days instead of single days.
        OfferedWord offered(word);
        LanguageV3::WorkingDaySemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << word;
        EXPECT_EQ(offered.Text(), word);
        // The message repeats the whole word, not just the faulty part, and is the only one
        // reported.
        ExpectOnlyError(
            *offered.data.GetLanguageDebug(),
            {5430, "错误：行号3描述" + std::string(word) + "的星期范围不正确！", {{"tokenValue", word}}, 3, 5});
    }
    // Without a day word the joiner is no weekday phrase at all.
    for (const char* word : {"到", "-"}) {
        OfferedWord offered(word);
        LanguageV3::WorkingDaySemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << word;
        EXPECT_TRUE(offered.Errors().empty()) << word;
    }
}

// Every range word joins two days as it joins two times or two dates.
TEST(WorkingDaySemanticAnalyzer, EveryRangeWordJoinsTheSameDays)
{
    // The order of the ends matters: Monday to Friday is 31, but Friday to Monday is 113.
    const struct {
        const char* first;
        const char* last;
        const char* output;
    } ranges[] = {
        {"星期一", "星期五", "WeekDay(31)"},
        {"星期五", "星期一", "WeekDay(113)"},
        {"Monday", "Friday", "WeekDay(31)"},
        {"Sat", "Sun", "WeekDay(96)"},
    };
    for (const auto& range : ranges) {
        for (const char* joiner : {"-", "到", "至", " 至 "}) {
            const std::string word = std::string(range.first) + joiner + range.last;
            OfferedWord offered(word);
            LanguageV3::WorkingDaySemanticAnalyzer generator(&offered.data);
            EXPECT_TRUE(generator.Generate(offered.Leaf(), nullptr)) << word;
            EXPECT_EQ(offered.Text(), range.output) << word;
        }
    }
    for (const char* word : {"星期一至", "至星期五", "星期一至至星期五", "星期一到至星期五"}) {
        // Two different joiners in a row are refused just like a repeated one.
        OfferedWord offered(word);
        LanguageV3::WorkingDaySemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << word;
        ExpectOnlyError(
            *offered.data.GetLanguageDebug(),
            {5430, "错误：行号3描述" + std::string(word) + "的星期范围不正确！", {{"tokenValue", word}}, 3, 5});
    }
}

TEST(WorkingDaySemanticAnalyzer, ComputesDayValuesAndRangeMasks)
{
    EXPECT_EQ(WeekdayValue(L"Monday"), 1);
    EXPECT_EQ(WeekdayValue(L"Tuesday"), 2);
    EXPECT_EQ(WeekdayValue(L"Wed"), 4);
    EXPECT_EQ(WeekdayValue(L"星期六"), 32);
    // Zero stands for a word that is no day; it can't be confused with a day, whose value has one
    // bit set.
    EXPECT_EQ(WeekdayValue(L"开灯"), 0);
    // The ends are day bits, not day numbers: 1 to 16 covers 1+2+4+8+16=31.
    EXPECT_EQ(WeekdayRangeMask(1, 16), 31);
    EXPECT_EQ(WeekdayRangeMask(16, 1), 113);
    EXPECT_EQ(WeekdayRangeMask(64, 64), 64);
    // Saturday round to Friday covers the full week, 127, whereas equal ends give just the one
    // day.
    EXPECT_EQ(WeekdayRangeMask(32, 16), 127);
}

}  // namespace
