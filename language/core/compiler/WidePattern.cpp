/*
 * Runs one compiled wide regular expression over texts, with a length check ahead of each search
 * so that an overlong text counts as no match and never reaches the matcher.
 */
#include "compiler/WidePattern.h"

#include "RegexLimit.h"

WidePattern::WidePattern(const std::wstring& pattern)
    : regex(pattern, std::regex_constants::ECMAScript | std::regex_constants::nosubs)
{}

bool WidePattern::MatchesWhole(const std::wstring& text) const
{
    return !IsRegexInputTooLong(text.size()) && std::regex_match(text, regex);
}

bool WidePattern::Contains(const std::wstring& text) const
{
    return !IsRegexInputTooLong(text.size()) && std::regex_search(text, regex);
}

bool WidePattern::MatchesWhole(const std::wstring& text, std::vector<std::wstring>& matches, std::wstring& rest) const
{
    matches = FindAll(text, &rest);
    // The second run is needed because a search may settle for a shorter alternative: "a|ab" finds
    // only "a" in "ab", yet the whole text matches.
    return (matches.size() == 1 && matches.front().size() == text.size()) || MatchesWhole(text);
}

std::vector<std::wstring> WidePattern::FindAll(const std::wstring& text, std::wstring* rest) const
{
    std::vector<std::wstring> matches;
    if (IsRegexInputTooLong(text.size())) {
        if (rest) {
            *rest = text;
        }
        return matches;
    }
    // The rest is built as std::regex_replace builds it: the text before
    // each match, then the text after the last one.
    std::wstring kept;
    // Starts at the beginning so that a text without a match is kept whole as the rest.
    auto tail = text.begin();
    using Iterator = std::regex_iterator<std::wstring::const_iterator, wchar_t, WideRegexTraits>;
    for (Iterator it(text.begin(), text.end(), regex), end; it != end; ++it) {
        matches.push_back(it->str());
        // For "\d+" on "a12b3c" this keeps "a" and then "b"; the tail adds "c", which gives the
        // rest "abc".
        kept.append(it->prefix().first, it->prefix().second);
        tail = it->suffix().first;
    }
    if (rest) {
        *rest = std::move(kept.append(tail, text.end()));
    }
    return matches;
}

std::size_t WidePattern::MatchLengthAt(const std::wstring& text, std::size_t at) const
{
    std::wsmatch match;
    // The test of `at` must precede the search, which would otherwise start past the end. An empty
    // match also gives 0, the same as no match.
    if (IsRegexInputTooLong(text.size()) || at >= text.size() ||
        !std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), match, regex,
                           std::regex_constants::match_continuous)) {
        return 0;
    }
    return static_cast<std::size_t>(match.length(0));
}
