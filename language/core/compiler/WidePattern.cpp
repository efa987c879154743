#include "compiler/WidePattern.h"

#include "RegexLimit.h"

WidePattern::WidePattern(const std::wstring& pattern) : regex(pattern) {}

bool WidePattern::MatchesWhole(const std::wstring& text) const
{
    return !IsRegexInputTooLong(text.size()) && std::regex_match(text, regex);
}

bool WidePattern::Contains(const std::wstring& text) const
{
    return !IsRegexInputTooLong(text.size()) && std::regex_search(text, regex);
}

std::vector<std::wstring> WidePattern::FindAll(const std::wstring& text) const
{
    std::vector<std::wstring> matches;
    if (IsRegexInputTooLong(text.size())) {
        return matches;
    }
    using Iterator = std::regex_iterator<std::wstring::const_iterator, wchar_t, WideRegexTraits>;
    for (Iterator it(text.begin(), text.end(), regex), end; it != end; ++it) {
        matches.push_back(it->str());
    }
    return matches;
}

std::size_t WidePattern::MatchLengthAt(const std::wstring& text, std::size_t at) const
{
    std::wsmatch match;
    if (IsRegexInputTooLong(text.size()) || at >= text.size() ||
        !std::regex_search(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(), match, regex,
                           std::regex_constants::match_continuous)) {
        return 0;
    }
    return static_cast<std::size_t>(match.length(0));
}

std::wstring WidePattern::RemoveAll(const std::wstring& text) const
{
    if (IsRegexInputTooLong(text.size())) {
        return text;
    }
    return std::regex_replace(text, regex, std::wstring());
}
