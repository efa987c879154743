#include <gtest/gtest.h>

#include "compiler/DelayPatterns.h"
#include "compiler/WidePattern.h"

namespace {

TEST(DelayPatterns, FindThePhraseAndItsUnits)
{
    const WidePattern phrase(DelayPhrasePattern());
    EXPECT_EQ(phrase.FindAll(L"延时10秒后开灯"), std::vector<std::wstring>{L"延时10秒后"});
    EXPECT_FALSE(phrase.Contains(L"延时后开灯"));
    // The phrase ends at the first 后 after the duration.
    EXPECT_EQ(phrase.FindAll(L"延时10秒后(1,\"后门=1\")"), std::vector<std::wstring>{L"延时10秒后"});
    EXPECT_EQ(WidePattern(HourUnitPattern()).FindAll(L"2小时"), std::vector<std::wstring>{L"小时"});
    EXPECT_EQ(WidePattern(MinuteUnitPattern()).FindAll(L"5分钟"), std::vector<std::wstring>{L"分钟"});
    EXPECT_EQ(WidePattern(SecondUnitPattern()).FindAll(L"10秒"), std::vector<std::wstring>{L"秒"});
}

TEST(WidePattern, RefusesTextsTooLongForTheMatcher)
{
    const WidePattern digits(LR"(\d+)");
    const std::wstring longText(5000, L'1');
    EXPECT_FALSE(digits.MatchesWhole(longText));
    EXPECT_FALSE(digits.Contains(longText));
    EXPECT_TRUE(digits.FindAll(longText).empty());
    EXPECT_EQ(digits.RemoveAll(longText), longText);
    EXPECT_TRUE(digits.MatchesWhole(L"12"));
    EXPECT_EQ(digits.RemoveAll(L"a1b22"), L"ab");
}

TEST(WidePattern, MeasuresTheMatchAtAPlace)
{
    const WidePattern unit(L"分钟|分|min|m");
    EXPECT_EQ(unit.MatchLengthAt(L"5分钟", 1), 2u);
    EXPECT_EQ(unit.MatchLengthAt(L"5min", 1), 3u);
    EXPECT_EQ(unit.MatchLengthAt(L"5分钟", 0), 0u);
    EXPECT_EQ(unit.MatchLengthAt(L"5分钟", 3), 0u);
    EXPECT_EQ(unit.MatchLengthAt(std::wstring(5000, L'm'), 0), 0u);
}

} // namespace
