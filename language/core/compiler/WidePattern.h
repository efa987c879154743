#pragma once

#include <string>
#include <vector>

#include "WideRegex.h"

// A regular expression (ECMAScript) compiled once as a wide pattern and run
// over wide text, so that a character class never matches half of a GBK
// character. A text longer than the matcher can take (RegexLimit.h) matches
// nothing. Only whole matches are read, so groups keep no submatches
// (cheaper to run; a pattern cannot refer back to a group).
class WidePattern {
public:
    explicit WidePattern(const std::wstring& pattern);

    // The whole text matches.
    bool MatchesWhole(const std::wstring& text) const;
    // The whole text matches; `matches` and `rest` receive what FindAll
    // gives, whatever the answer. A single match of the whole text answers
    // without a second run.
    bool MatchesWhole(const std::wstring& text, std::vector<std::wstring>& matches, std::wstring& rest) const;
    // Some part of the text matches.
    bool Contains(const std::wstring& text) const;
    // Every match, left to right, each search starting after the previous
    // match. `rest`, when given, receives the text with every match removed
    // (the text itself when it is too long to search).
    std::vector<std::wstring> FindAll(const std::wstring& text, std::wstring* rest = nullptr) const;
    // The length of the match that starts exactly at `at`; 0 when none
    // does.
    std::size_t MatchLengthAt(const std::wstring& text, std::size_t at) const;

private:
    WideRegex regex;
};
