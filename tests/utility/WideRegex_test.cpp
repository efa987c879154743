/*
 * Holds WideRegex to the behaviour of std::wregex by running both over each pairing of a pattern
 * and a text and comparing whole matches, found spans and replacements. The comparison runs once
 * under the global locale as it stands and once under C.UTF-8, because character classes depend on
 * the locale. A last test states fixed answers for an equivalence class.
 */
#include <gtest/gtest.h>

#include <locale>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "WideRegex.h"

namespace {

using Spans = std::vector<std::pair<long, long>>;

// Position and length of every match, left to right.
template <typename Regex>
Spans Found(const std::wstring& text, const Regex& regex)
{
    using Iterator = std::regex_iterator<std::wstring::const_iterator, wchar_t, typename Regex::traits_type>;
    Spans spans;
    // A default-constructed iterator marks the end. For "[0-9]+" in "2021年1月5日" the spans are
    // (0,4), (5,1) and (7,1).
    for (Iterator it(text.begin(), text.end(), regex), end; it != end; ++it) {
        spans.emplace_back(it->position(0), it->length(0));
    }
    return spans;
}

// Patterns with bracket expressions, classes, equivalence classes and
// collating elements, over texts with Chinese and full-width characters.
const wchar_t* const kPatterns[] = {
    L"\\d+",
    L"\\D+",
    L"\\w+",
    L"\\W",
    L"\\s*[-到]\\s*",
    L"\\S+",
    L"[0-9]+",
    L"[^0-9]+",
    L"[1-9]\\d{3}年",
    L"[1|2][0-9]",
    L"[\\-到至]",
    L"星期[一二三四五六日天]",
    L"[[:digit:]_]+",
    L"[[:alpha:]]+",
    L"[^[:space:]]+",
    L"[[=a=]]+",
    L"[[=e=]x]",
    L"[[.a.]-c]+",
    L"([0-5]?[0-9]):([0-5]?[0-9])",
    L"(工作日|双休日)|Mon|Sun",
};

// The bars in one text matter to the pattern "[1|2][0-9]": inside brackets a bar is an ordinary
// character, so "|1" matches.
const wchar_t* const kTexts[] = {
    L"",
    L"0123456789",
    L"\xFF11\xFF12\xFF13",  // full-width digits
    L"\xFF41\xFF42",  // full-width letters
    L"阳历3月15日",
    L"2021年1月5日",
    L"星期一到星期五",
    L"星期六 - 星期天",
    L"a_b AEa e x",
    L"08:30:00-2021-12-31",
    L"\t\u3000|12|",
    L"工作日,Mon,Sunday",
};

// Both regexes are built in here because a regex takes the global locale when it is constructed. A
// caller that wants another locale must set it before the call.
void ExpectSameAsStandard()
{
    for (const wchar_t* pattern : kPatterns) {
        const std::wregex standard(pattern);
        const WideRegex wide(pattern);
        for (const wchar_t* text : kTexts) {
            const std::wstring line(text);
            SCOPED_TRACE(::testing::Message() << "pattern " << pattern << ", text " << line);
            EXPECT_EQ(std::regex_match(line, wide), std::regex_match(line, standard));
            EXPECT_EQ(Found(line, wide), Found(line, standard));
            EXPECT_EQ(std::regex_replace(line, wide, std::wstring(L"#")),
                      std::regex_replace(line, standard, std::wstring(L"#")));
        }
    }
}

TEST(WideRegex, FindsWhatTheStandardTraitsFind) { ExpectSameAsStandard(); }

TEST(WideRegex, FindsWhatTheStandardTraitsFindUnderAUtf8Locale)
{
    std::locale utf8;
    try {
        utf8 = std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no C.UTF-8 locale";
    }
    // The global locale belongs to the whole process, so the old one is put back afterwards for
    // the tests that follow. The skip above returns before anything has changed.
    const std::locale previous = std::locale::global(utf8);
    ExpectSameAsStandard();
    std::locale::global(previous);
}

TEST(WideRegex, KeepsEquivalenceClasses)
{
    const WideRegex equivalent(L"[[=a=]]");
    EXPECT_TRUE(std::regex_match(std::wstring(L"a"), equivalent));
    EXPECT_FALSE(std::regex_match(std::wstring(L"b"), equivalent));
    EXPECT_FALSE(std::regex_match(std::wstring(L"到"), equivalent));
}

}  // namespace
