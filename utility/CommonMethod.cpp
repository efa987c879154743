/*
 * Searches, splits, quotes, formats and folds text held as GBK bytes. Splitting and replacing go
 * through FindCharacters, which steps by whole characters, because a GBK trail byte can equal an
 * ASCII character such as the backslash. Trimming and the tests for quotes and parentheses look at
 * single bytes, which is enough there because those codes lie below the trail byte range. Quote
 * and Unquote share one escape form, and BuildDelayExpression unquotes its parts before joining
 * them.
 */
#include "CommonMethod.h"

#include <cstdarg>
#include <cstdio>

#include "platform/CodePage.h"

namespace {

constexpr char kQuote = '"';
constexpr char kEscapedQuote[] = "\\\"";

// True when `pos` is where a character of the GBK text starts (or its end).
bool IsCharBoundary(const std::string& text, std::size_t pos)
{
    // A byte alone does not tell whether it is a lead or a trail byte, so the walk has to begin at
    // the start of the text. It overshoots pos when pos lies inside a character.
    std::size_t at = 0;
    while (at < pos) {
        at += platform::AnsiCharLength(text, at);
    }
    return at == pos;
}

// Position of the first occurrence of `needle` at or after `from` (a character
// boundary) that covers whole characters of the GBK text, or npos: a match
// that starts on a trail byte or ends inside a character does not count.
std::size_t FindCharacters(const std::string& text, const std::string& needle, std::size_t from)
{
    std::size_t at = from;
    for (;;) {
        const std::size_t hit = text.find(needle, at);
        if (hit == std::string::npos) {
            return hit;
        }
        // Steps from the last known boundary up to the hit. For the bytes 81 5C 5C and the needle
        // 5C, the first hit is 1, but the walk goes from 0 to 2, so the search resumes there and
        // returns 2.
        while (at < hit) {
            at += platform::AnsiCharLength(text, at);
        }
        if (at == hit) {
            // The start is a boundary; the end must be one too, or the needle stops on a lead byte
            // whose trail byte follows it in the text.
            std::size_t end = hit;
            while (end < hit + needle.size()) {
                end += platform::AnsiCharLength(text, end);
            }
            if (end == hit + needle.size()) {
                return hit;
            }
            // Moves on by one character, as searching again from here would find the same rejected
            // hit.
            at += platform::AnsiCharLength(text, at);
        }
    }
}

// Number of ASCII bytes (each a character of its own) from `at` on.
std::size_t AsciiRunLength(const std::string& text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80) {
        ++end;
    }
    return end - at;
}

// A full-width character of the GBK text (lead and trail byte) and the ASCII
// character it folds to, or 0 when it stays as it is.
char HalfWidth(unsigned char lead, unsigned char trail)
{
    if (lead == 0xA1) {
        switch (trail) {
        case 0xA1:
            return ' ';
        case 0xB0:
        case 0xB1:
            // Two different quote characters share one ASCII form, so the folding cannot be
            // undone.
            return kQuote;
        case 0xC3:
            return ':';
        default:
            return 0;
        }
    }
    if (lead == 0xA3) {
        switch (trail) {
        case 0xA1:
        case 0xA2:
        case 0xA8:
        case 0xA9:
        case 0xAB:
        case 0xAC:
        case 0xAD:
        case 0xAE:
        case 0xBA:
        case 0xBB:
        case 0xBC:
        case 0xBD:
        case 0xBE:
        case 0xC0:
        case 0xDC:
            // In this row the trail byte is the ASCII code plus 0x80: 0xA8 gives 0x28, an opening
            // parenthesis.
            return static_cast<char>(trail - 0x80);
        default:
            return 0;
        }
    }
    return 0;
}

}  // namespace

// Joins the parts as condition@true:false. An empty condition or true action becomes 1, so an
// empty condition with only the false action B gives 1@1:B. The three parts are unquoted in place
// even when the call fails; expression is set only on success and error only on failure.
bool CommonMethod::BuildDelayExpression(std::string& condition, std::string& trueActions, std::string& falseActions,
                                        std::string& expression, std::string& error) const
{
    Unquote(condition);
    Unquote(trueActions);
    Unquote(falseActions);
    if (trueActions.empty() && falseActions.empty()) {
        error = "延时函数中真、假动作不能同时为空！";
        return false;
    }
    expression = (condition.empty() ? "1" : condition) + "@" + (trueActions.empty() ? "1" : trueActions);
    if (!falseActions.empty()) {
        expression += ":" + falseActions;
    }
    return true;
}

// Cuts into at most limit pieces, or without bound when limit is negative. Empty pieces are kept
// except a last one: "a,,b," gives "a", "" and "b". Blank text gives no pieces.
std::vector<std::string> CommonMethod::Split(const std::string& text, const std::string& separator, int limit) const
{
    // Returned as it is, untrimmed, and even when it is empty.
    if (limit == 0 || limit == 1) {
        return {text};
    }
    std::string rest = text;
    Trim(rest);
    std::vector<std::string> pieces;
    if (rest.empty()) {
        return pieces;
    }
    // One cut fewer than pieces, as the remainder is a piece too: "a,b,c" with limit 2 gives "a"
    // and "b,c".
    const std::size_t maxCuts = limit < 0 ? std::string::npos : static_cast<std::size_t>(limit - 1);
    std::size_t start = 0;
    if (!separator.empty()) {
        std::size_t hit;
        while (pieces.size() < maxCuts && (hit = FindCharacters(rest, separator, start)) != std::string::npos) {
            std::string piece = rest.substr(start, hit - start);
            Trim(piece);
            pieces.push_back(std::move(piece));
            start = hit + separator.size();
        }
    }
    std::string last = rest.substr(start);
    Trim(last);
    if (!last.empty()) {
        pieces.push_back(std::move(last));
    }
    return pieces;
}

void CommonMethod::Trim(std::string& text) const
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    // The tail goes first, so that first still indexes the right byte.
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, first);
}

// Trims the caller's string as well as returning a copy of it.
std::string CommonMethod::TrimCopy(std::string& text) const
{
    Trim(text);
    return text;
}

bool CommonMethod::StartsWith(const std::string& text, const std::string& prefix) const
{
    return text.compare(0, prefix.size(), prefix) == 0 && IsCharBoundary(text, prefix.size());
}

bool CommonMethod::EndsWith(const std::string& text, const std::string& suffix) const
{
    // The size test must come first, or the subtraction would wrap around.
    return suffix.size() <= text.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0 &&
           IsCharBoundary(text, text.size() - suffix.size());
}

// Escaped quotes are unescaped even when no outer pair was there to remove. A text that is one
// lone quote becomes empty.
void CommonMethod::Unquote(std::string& text) const
{
    if (!text.empty() && text.front() == kQuote && text.back() == kQuote) {
        text = text.size() == 1 ? std::string() : text.substr(1, text.size() - 2);
    }
    text = ReplaceAll(text, kEscapedQuote, std::string(1, kQuote));
}

// Turns a"b into "a\"b", which Unquote turns back.
void CommonMethod::Quote(std::string& text) const
{
    text = kQuote + ReplaceAll(text, std::string(1, kQuote), kEscapedQuote) + kQuote;
}

// Removes one pair per call: ((a)) becomes (a).
void CommonMethod::StripParentheses(std::string& text) const
{
    if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
        text = text.substr(1, text.size() - 2);
    }
}

// The extension keeps its dot, as in ".gz" for "a.tar.gz"; a path whose only dot is its first
// character has none.
std::string CommonMethod::GetFileExtension(const std::string& path) const
{
    const std::size_t dot = path.rfind('.');
    return dot == std::string::npos || dot == 0 ? std::string() : path.substr(dot);
}

std::string CommonMethod::WStringToString(const std::wstring& wide) const { return platform::WideToAnsi(wide); }

std::wstring CommonMethod::StringToWString(const std::string& text) const { return platform::AnsiToWide(text); }

std::string CommonMethod::ReplaceAll(const std::string& text, const std::string& search,
                                     const std::string& replacement) const
{
    // An empty search matches at every position without moving start, so the loop below would not
    // end.
    if (search.empty()) {
        return text;
    }
    std::string result;
    std::size_t start = 0;
    std::size_t hit;
    while ((hit = FindCharacters(text, search, start)) != std::string::npos) {
        result.append(text, start, hit - start).append(replacement);
        // Continues after the match in the source text, so a replacement that contains the search
        // text is not replaced again.
        start = hit + search.size();
    }
    return result.append(text, start, std::string::npos);
}

std::string CommonMethod::Format(const char* format, ...) const
{
    char buffer[1024];
    std::va_list values;
    va_start(values, format);
    std::va_list again;
    // The first vsnprintf uses up values, so a second pass needs its own copy.
    va_copy(again, values);
    const int length = std::vsnprintf(buffer, sizeof buffer, format, values);
    va_end(values);
    std::string text;
    if (length >= 0 && static_cast<std::size_t>(length) < sizeof buffer) {
        text.assign(buffer, static_cast<std::size_t>(length));
    } else if (length >= 0) {
        text.resize(static_cast<std::size_t>(length));
        // The length leaves out the terminating zero, hence the extra byte, which lands on the
        // string's own terminator.
        std::vsnprintf(&text[0], text.size() + 1, format, again);
    }
    va_end(again);
    // Ends the text at an embedded zero, such as one written by %c. A formatting error leaves it
    // empty.
    return text.substr(0, text.find('\0'));
}

std::string CommonMethod::Vector2String(const Bytes& bytes) const
{
    std::string text(bytes.begin(), bytes.end());
    return text.substr(0, text.find('\0'));
}

// Appends to bytes and returns how many were added, zeros inside the text included.
int CommonMethod::String2Vector(const std::string& text, Bytes& bytes) const
{
    bytes.insert(bytes.end(), text.begin(), text.end());
    return static_cast<int>(text.size());
}

std::string CommonMethod::FullWidthToHalfWidth(const std::string& text) const
{
    std::string folded;
    folded.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // A run of ASCII characters stays as it is.
        const std::size_t ascii = AsciiRunLength(text, at);
        if (ascii > 0) {
            folded.append(text, at, ascii);
            at += ascii;
            continue;
        }
        const std::size_t length = platform::AnsiCharLength(text, at);
        // The second byte is read only when the character has two.
        const char half = length == 2 ? HalfWidth(static_cast<unsigned char>(text[at]),
                                                  static_cast<unsigned char>(text[at + 1]))
                                      : 0;
        if (half != 0) {
            folded.push_back(half);
        } else {
            folded.append(text, at, length);
        }
        at += length;
    }
    return folded;
}
