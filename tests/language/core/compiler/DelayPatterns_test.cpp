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

}  // namespace
