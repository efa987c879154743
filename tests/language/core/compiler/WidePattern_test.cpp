/*
 * Checks a wide-character pattern matcher against the standard regex library. The first test runs
 * the same pattern and text through both and compares the matches, the text left after removing
 * them, and the whole-text answer. The other tests use fixed expectations: texts of 5000
 * characters are turned down, and a match is measured at a given position.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "compiler/WidePattern.h"

namespace {

// Collects the matches in text order, including empty ones: "x*" on "yxxy" gives "", "xx", "" and
// "". The default-constructed iterator marks the end.
std::vector<std::wstring> StandardFindAll(const std::wstring& text, const std::wregex& regex)
{
    std::vector<std::wstring> matches;
    for (std::wsregex_iterator it(text.begin(), text.end(), regex), end; it != end; ++it) {
        matches.push_back(it->str());
    }
    return matches;
}

// The matches, the rest and the whole-text answer of one pass agree with the
// standard library's search, replace and match, also for patterns that match
// empty text and for a first match that is shorter than a whole match.
TEST(WidePattern, OnePassGivesMatchesRestAndWholeAnswer)
{
    // With "8:61" the minutes can't start with 6 as a tens digit, so the match is "8:6", the rest
    // is "1" and the whole text doesn't match.
    const struct {
        const wchar_t* pattern;
        const wchar_t* text;
    } cases[] = {
        {L"\\d+", L""},
        {L"\\d+", L"2021年1月5日"},
        {L"\\d+", L"12"},
        {L"a|ab", L"ab"},  // the search takes "a", the whole text matches "ab"
        {L"a|ab", L"aab"},
        {L"\\s*", L"星期 一"},
        {L"x*", L""},
        {L"x*", L"yxxy"},
        {L"星期[一二三四五六日天]|工作日", L"工作日星期六星期日"},
        {L"星期[一二三四五六日天]|工作日", L"星期一到星期五"},
        {L"([0-5]?[0-9]):([0-5]?[0-9])", L"08:30-09:45"},
        {L"([0-5]?[0-9]):([0-5]?[0-9])", L"8:61"},
    };
    for (const auto& c : cases) {
        const std::wstring text = c.text;
        const std::wregex standard(c.pattern);
        const WidePattern pattern(c.pattern);
        SCOPED_TRACE(std::wstring(c.pattern) + L" on " + text);

        // The old content must be replaced, not appended to, even when nothing matches.
        std::wstring rest = L"stale";
        EXPECT_EQ(pattern.FindAll(text, &rest), StandardFindAll(text, standard));
        EXPECT_EQ(rest, std::regex_replace(text, standard, std::wstring()));

        std::vector<std::wstring> matches = {L"stale"};
        rest = L"stale";
        // The matches and the rest are filled whatever the answer: "a|ab" on "ab" matches as a
        // whole, yet the list holds "a" and the rest is "b".
        EXPECT_EQ(pattern.MatchesWhole(text, matches, rest), std::regex_match(text, standard));
        EXPECT_EQ(pattern.MatchesWhole(text), std::regex_match(text, standard));
        EXPECT_EQ(matches, StandardFindAll(text, standard));
        EXPECT_EQ(rest, std::regex_replace(text, standard, std::wstring()));
    }
}

// A text that is too long counts as having no match, so the rest is the entire text and the list
// stays empty. The same pattern object must still work on short texts afterwards.
TEST(WidePattern, RefusesTextsTooLongForTheMatcher)
{
    const WidePattern digits(LR"(\d+)");
    const std::wstring longText(5000, L'1');
    EXPECT_FALSE(digits.MatchesWhole(longText));
    EXPECT_FALSE(digits.Contains(longText));
    std::wstring rest;
    EXPECT_TRUE(digits.FindAll(longText, &rest).empty());
    EXPECT_EQ(rest, longText);
    std::vector<std::wstring> matches;
    EXPECT_FALSE(digits.MatchesWhole(longText, matches, rest));
    EXPECT_TRUE(matches.empty());
    EXPECT_EQ(rest, longText);
    EXPECT_TRUE(digits.MatchesWhole(L"12"));
    digits.FindAll(L"a1b22", &rest);
    EXPECT_EQ(rest, L"ab");
}

TEST(WidePattern, MeasuresTheMatchAtAPlace)
{
    // Alternatives are tried from left to right, so the longer units stand first; with "m" before
    // "min" the length at position 1 of "5min" would be 1, not 3.
    const WidePattern unit(L"分钟|分|min|m");
    EXPECT_EQ(unit.MatchLengthAt(L"5分钟", 1), 2u);
    EXPECT_EQ(unit.MatchLengthAt(L"5min", 1), 3u);
    EXPECT_EQ(unit.MatchLengthAt(L"5分钟", 0), 0u);
    // Position 3 is the end of the three-character text, where the length is 0 as for no match.
    EXPECT_EQ(unit.MatchLengthAt(L"5分钟", 3), 0u);
    EXPECT_EQ(unit.MatchLengthAt(std::wstring(5000, L'm'), 0), 0u);
}

}  // namespace
