#include "CommonMethod.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <mutex>
#include <regex>
#include <unordered_map>

#include "RegexLimit.h"

namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool IsAsciiHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Number of characters of `text` from `at` on that `belongs` accepts.
std::size_t CountWhile(const std::string& text, std::size_t at, bool (*belongs)(char))
{
    std::size_t end = at;
    while (end < text.size() && belongs(text[end])) {
        ++end;
    }
    return end - at;
}

// The number shapes below are matched by hand, character by character, as
// their regular expressions would match them as a whole; a text longer than
// the regex input limit is, as before, no number.

// [-+]?[0-9]+ or, with `fraction`, [-+]?[0-9]+(\.[0-9]+)?
bool IsSignedDigits(const std::string& text, bool fraction)
{
    if (IsRegexInputTooLong(text.size())) {
        return false;
    }
    std::size_t at = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t whole = CountWhile(text, at, IsAsciiDigit);
    if (whole == 0) {
        return false;
    }
    at += whole;
    if (fraction && at < text.size() && text[at] == '.') {
        const std::size_t part = CountWhile(text, at + 1, IsAsciiDigit);
        if (part == 0) {
            return false;
        }
        at += 1 + part;
    }
    return at == text.size();
}

// [0-9a-fA-F]+ from `at` to the end.
bool IsHexDigitsFrom(const std::string& text, std::size_t at)
{
    return !IsRegexInputTooLong(text.size()) && at < text.size() &&
           CountWhile(text, at, IsAsciiHexDigit) == text.size() - at;
}

// Compiled caller patterns, so that a pattern used again is not compiled
// again. Shared by every thread; it starts over when it is full.
template <typename Regex>
class PatternCache {
public:
    using Text = std::basic_string<typename Regex::value_type>;

    // Raises std::regex_error for an invalid pattern, which is not kept.
    std::shared_ptr<const Regex> Get(const Text& pattern)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto found = m_compiled.find(pattern);
            if (found != m_compiled.end()) {
                return found->second;
            }
        }
        auto compiled = std::make_shared<const Regex>(pattern);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_compiled.size() >= kCapacity) {
            m_compiled.clear();
        }
        m_compiled.emplace(pattern, compiled);
        return compiled;
    }

private:
    static constexpr std::size_t kCapacity = 64;

    std::mutex m_mutex;
    std::unordered_map<Text, std::shared_ptr<const Regex>> m_compiled;
};

template <typename Regex>
std::shared_ptr<const Regex> Compile(const typename PatternCache<Regex>::Text& pattern)
{
    static auto* const cache = new PatternCache<Regex>();
    return cache->Get(pattern);
}

bool TooLong(std::size_t textLength, std::size_t patternLength)
{
    return IsRegexInputTooLong(textLength) || IsRegexInputTooLong(patternLength);
}

struct Match {
    std::size_t position;
    std::size_t length;
};

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// Each search sees the rest of the text as a text of its own ("^" matches at
// its start). After an empty match the next search starts one character
// further on, so the scan cannot stall; it ends with the text, at the first
// search that finds nothing, or once `limit` matches are found.
std::vector<Match> ScanMatches(const std::wstring& text, const std::wregex& pattern, std::size_t limit)
{
    std::vector<Match> matches;
    std::wsmatch found;
    std::size_t offset = 0;
    while (offset < text.size() && matches.size() < limit) {
        if (!std::regex_search(text.cbegin() + offset, text.cend(), found, pattern)) {
            break;
        }
        const Match match{offset + found.position(0), static_cast<std::size_t>(found.length(0))};
        matches.push_back(match);
        offset = std::min(match.position + std::max<std::size_t>(match.length, 1), text.size());
    }
    return matches;
}

std::vector<std::string> SplitAtPattern(const CommonMethod& common, const std::string& text, const std::string& pattern,
                                        int limit, bool keepEmpty, bool keepDelimiters)
{
    if (limit == 0 || limit == 1) {
        return {text};
    }
    const std::wstring wideText = common.StringToWString(text);
    const std::wstring widePattern = common.StringToWString(pattern);
    if (TooLong(wideText.size(), widePattern.size())) {
        return {};  // too long: no pieces
    }
    const auto compiled = Compile<std::wregex>(widePattern);
    const std::size_t maxDelimiters = limit < 0 ? kNoLimit : static_cast<std::size_t>(limit) - 1;

    std::vector<std::string> pieces;
    std::size_t cursor = 0;
    bool afterText = false;
    for (const Match& delimiter : ScanMatches(wideText, *compiled, maxDelimiters)) {
        if (delimiter.position == cursor) {
            // Of a run of delimiters right after a text piece, the first gap
            // gives no empty piece.
            if (keepEmpty && !afterText) {
                pieces.emplace_back();
            }
            afterText = false;
        } else {
            pieces.push_back(common.WStringToString(wideText.substr(cursor, delimiter.position - cursor)));
            afterText = true;
        }
        if (keepDelimiters) {
            pieces.push_back(common.WStringToString(wideText.substr(delimiter.position, delimiter.length)));
        }
        cursor = delimiter.position + delimiter.length;
    }
    if (cursor < wideText.size()) {
        pieces.push_back(common.WStringToString(wideText.substr(cursor)));
    }
    return pieces;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(const std::string& text, const char* word)
{
    std::size_t i = 0;
    for (; i < text.size() && word[i] != '\0'; ++i) {
        if (LowerAscii(text[i]) != word[i]) {
            return false;
        }
    }
    return i == text.size() && word[i] == '\0';
}

}  // namespace

bool CommonMethod::IsPrefixedHex(const std::string& text) const
{
    return text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && IsHexDigitsFrom(text, 2);
}

bool CommonMethod::IsHexDigits(const std::string& text) const { return IsHexDigitsFrom(text, 0); }

bool CommonMethod::IsNumber(const std::string& text) const
{
    return IsInteger(text) || IsDecimal(text) || IsPrefixedHex(text);
}

bool CommonMethod::IsHexString(const std::string& text) const { return IsHexDigitsFrom(text, 0); }

bool CommonMethod::IsInteger(const std::string& text) const { return IsSignedDigits(text, false); }

bool CommonMethod::IsDecimal(const std::string& text) const { return IsSignedDigits(text, true); }

bool CommonMethod::IsQuotedString(const std::string& text) const
{
    return text.size() >= 2 && text.front() == '"' && text.back() == '"';
}

bool CommonMethod::IsBoolText(const std::string& text) const
{
    return EqualsIgnoringCase(text, "true") || EqualsIgnoringCase(text, "false");
}

bool CommonMethod::IsConstantText(const std::string& text) const { return IsNumber(text) || IsQuotedString(text); }

std::vector<std::string> CommonMethod::RegexSplit(const std::string& text, const std::string& pattern, int limit,
                                                  bool keepEmpty) const
{
    return SplitAtPattern(*this, text, pattern, limit, keepEmpty, false);
}

std::vector<std::string> CommonMethod::RegexSplitKeepDelimiters(const std::string& text, const std::string& pattern,
                                                                int limit, bool keepEmpty) const
{
    return SplitAtPattern(*this, text, pattern, limit, keepEmpty, true);
}

void CommonMethod::RegexSearchAll(std::string text, std::string pattern, Matches& matches) const
{
    const std::wstring wideText = StringToWString(text);
    const std::wstring widePattern = StringToWString(pattern);
    if (TooLong(wideText.size(), widePattern.size())) {
        return;  // too long: the list stays as it was
    }
    const auto compiled = Compile<std::wregex>(widePattern);
    for (const Match& match : ScanMatches(wideText, *compiled, kNoLimit)) {
        matches.emplace_back(static_cast<int>(match.position),
                             WStringToString(wideText.substr(match.position, match.length)));
    }
}

std::string CommonMethod::RegexReplace(const std::string& text, const std::string& pattern,
                                       const std::string& replacement, int count) const
{
    if (count == 0) {
        return text;
    }
    const std::wstring wideText = StringToWString(text);
    const std::wstring widePattern = StringToWString(pattern);
    if (TooLong(wideText.size(), widePattern.size())) {
        return text;  // too long: nothing replaced
    }
    const auto compiled = Compile<std::wregex>(widePattern);

    // Unlike the scan of the other operations, the rest is searched even when
    // it is empty, so a pattern that matches the empty text also replaces at
    // the end; the replacement is inserted literally.
    std::string result;
    std::wsmatch found;
    std::size_t offset = 0;
    int replaced = 0;
    bool more = true;
    while (more && std::regex_search(wideText.cbegin() + offset, wideText.cend(), found, *compiled)) {
        const std::size_t position = offset + found.position(0);
        const std::size_t length = found.length(0);
        result += WStringToString(wideText.substr(offset, position - offset));
        result += replacement;
        if (length > 0) {
            offset = position + length;
        } else if (position == wideText.size()) {
            offset = position;
            more = false;
        } else {
            result += WStringToString(wideText.substr(position, 1));
            offset = position + 1;
        }
        ++replaced;
        more = more && (count == -1 || replaced < count);
    }
    result += WStringToString(wideText.substr(offset));
    return result;
}

std::string CommonMethod::RegexSearchFirst(const std::string& text, const std::string& pattern) const
{
    if (TooLong(text.size(), pattern.size())) {
        return {};  // too long: no match
    }
    std::smatch found;
    if (!std::regex_search(text, found, *Compile<std::regex>(pattern))) {
        return {};
    }
    return found.str(0);
}
