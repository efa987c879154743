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
        // The whole word is read; the re-parse reports what stands around.
        {"农历阴历1月1日", TokenUnknown, "LunarTime(农历1,1)"},
        {"阴历2月31日", TokenUnknown, nullptr},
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

}  // namespace
