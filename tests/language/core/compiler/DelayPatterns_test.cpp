#include <gtest/gtest.h>

#include "RegexLimit.h"
#include "compiler/DelayPatterns.h"
#include "compiler/WidePattern.h"

namespace {

// The phrase found in the text, empty when none.
std::wstring Phrase(const std::wstring& text)
{
    std::size_t start = 0;
    std::size_t length = 0;
    return FindDelayPhrase(text, start, length) ? text.substr(start, length) : std::wstring();
}

TEST(DelayPatterns, FindThePhraseAndItsUnits)
{
    EXPECT_EQ(Phrase(L"延时10秒后开灯"), L"延时10秒后");
    EXPECT_EQ(Phrase(L"延时后开灯"), L"");
    EXPECT_EQ(Phrase(L"延时后后"), L"延时后后");
    // The phrase ends at the first 后 after the duration.
    EXPECT_EQ(Phrase(L"延时10秒后(1,\"后门=1\")"), L"延时10秒后");
    // A duration holds no line break: the next 延时 is tried.
    EXPECT_EQ(Phrase(L"延时1\n秒后 延时2秒后"), L"延时2秒后");
    EXPECT_EQ(Phrase(L"x延时1\r后"), L"");
    EXPECT_EQ(WidePattern(HourUnitPattern()).FindAll(L"2小时"), std::vector<std::wstring>{L"小时"});
    EXPECT_EQ(WidePattern(MinuteUnitPattern()).FindAll(L"5分钟"), std::vector<std::wstring>{L"分钟"});
    EXPECT_EQ(WidePattern(SecondUnitPattern()).FindAll(L"10秒"), std::vector<std::wstring>{L"秒"});
}

// A rewrite may write a phrase far longer than a regular expression may
// read: it is found all the same, wherever it stands.
TEST(DelayPatterns, FindThePhraseInATextOfAnyLength)
{
    const std::wstring before(3 * kMaxRegexInputLength, L';');
    const std::wstring statement(3 * kMaxRegexInputLength, L'a');
    const std::wstring text = before + L"延时5秒后(1,\"" + statement + L"\")";
    std::size_t start = 0;
    std::size_t length = 0;
    ASSERT_TRUE(FindDelayPhrase(text, start, length));
    EXPECT_EQ(start, before.size());
    EXPECT_EQ(text.substr(start, length), L"延时5秒后");
}

}  // namespace
