#include <gtest/gtest.h>

#include "GeneratorTestSupport.h"
#include "compiler/LunarCalendarSemanticAnalyzer.h"

namespace {

TEST(LunarCalendarSemanticAnalyzer, ConvertsLunarDays)
{
    const struct {
        const char* word;
        int32_t kind;
        const char* output;
    } cases[] = {
        {"阴历8月15日", TokenUnknown, "LunarTime(8,15)"},
        {"阴历08月05日", TokenUnknown, "LunarTime(08,05)"},
        {"阴历12月30日", TokenUnknown, "LunarTime(12,30)"},
        {"阴历2月30日", TokenUnknown, "LunarTime(2,30)"},
        {"阴历2月31日", TokenUnknown, nullptr},
        {"阴历1月0日", TokenUnknown, nullptr},
        // "|" is no digit of a day.
        {"阴历1月|1日", TokenUnknown, nullptr},
        {"阴历1月1|日", TokenUnknown, nullptr},
        {"阴历13月1日", TokenUnknown, nullptr},
        {"阳历8月15日", TokenUnknown, nullptr},
        {"阴历8月15日", TokenConstant, nullptr},
    };
    for (const auto& c : cases) {
        OfferedWord offered(c.word, c.kind);
        LanguageV3::LunarCalendarSemanticAnalyzer generator(&offered.data);
        EXPECT_EQ(generator.Generate(offered.Leaf(), nullptr), c.output != nullptr) << c.word;
        EXPECT_EQ(offered.Text(), c.output != nullptr ? c.output : c.word);
    }
    LanguageV3::LunarCalendarSemanticAnalyzer generator(nullptr);
    EXPECT_FALSE(generator.Generate(nullptr, nullptr));
    EXPECT_TRUE(generator.NeedReparse());
}

// A month or a day that no lunar calendar has is named with the day as
// written.
TEST(LunarCalendarSemanticAnalyzer, NamesAMonthOrADayThatCannotBe)
{
    const struct {
        const char* word;
        int code;
        const char* text;
    } cases[] = {
        {"阴历13月1日", 5431, "时间{阴历13月1日}：月份{13}无效"},
        {"阴历0月1日", 5431, "时间{阴历0月1日}：月份{0}无效"},
        {"阴历1月31日", 5434, "时间{阴历1月31日}：阴历日期{31}无效，每月不超过30天"},
        {"阴历1月0日", 5434, "时间{阴历1月0日}：阴历日期{0}无效，每月不超过30天"},
        {"阴历99月99日", 5431, "时间{阴历99月99日}：月份{99}无效"},
    };
    for (const auto& c : cases) {
        OfferedWord offered(c.word);
        LanguageV3::LunarCalendarSemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << c.word;
        EXPECT_EQ(offered.Text(), c.word);
        ExpectOnlyError(*offered.data.GetLanguageDebug(), {c.code, c.text, {{"tokenValue", c.word}}, 3, 5});
    }
}

// A word holds one lunar day and nothing else: the month and the day of any
// other word could not be told. It is reported as written and left as it is.
TEST(LunarCalendarSemanticAnalyzer, RefusesAWordOfMoreThanTheDay)
{
    for (const char* word :
         {"阴历8月15日阴历8月16日", "阴历1月1日阴历1月1日", "阴历8月15日到阴历8月16日", "阴历8月15日-阴历8月16日",
          "阴历8月15日至阴历8月16日", "星期一阴历1月1日", "阴历1月1日星期一", "Monday阴历1月1日", "阴历1月1日Monday",
          "阴历1月1日07:00:00", "2026-01-01阴历1月1日", "农历阴历1月1日", "阴历阴历1月1日", "阴历1月1日日",
          "x阴历1月1日"}) {
        OfferedWord offered(word);
        LanguageV3::LunarCalendarSemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << word;
        EXPECT_EQ(offered.Text(), word);
        ExpectOnlyError(
            *offered.data.GetLanguageDebug(),
            {5430, "错误：行号3描述" + std::string(word) + "的时间段个数不正确！", {{"tokenValue", word}}, 3, 5});
    }
}

// A word that holds a solar day too is left to the time analyser, which
// reports it: one message for one word.
TEST(LunarCalendarSemanticAnalyzer, LeavesAWordWithASolarDayToTheTimeAnalyser)
{
    for (const char* word : {"阴历1月1日阳历2月2日", "阳历2月2日阴历1月1日"}) {
        OfferedWord offered(word);
        LanguageV3::LunarCalendarSemanticAnalyzer generator(&offered.data);
        EXPECT_FALSE(generator.Generate(offered.Leaf(), nullptr)) << word;
        EXPECT_TRUE(offered.Errors().empty()) << word;
    }
}

}  // namespace
