/*
 * Cuts a statement into words by one pass over its wide text, collecting them in a WordCollector.
 * A stack of open calls tells whether a quoted text belongs to a delay; if so, the same pass runs
 * on that text and adds to the same list.
 */
#include "StatementWords.h"

#include <cstddef>

#include "compiler/DelayPatterns.h"
#include "model/SharedConstants.h"

namespace {

using namespace OperatorSymbols;

constexpr wchar_t Symbol(const char* symbol) { return static_cast<wchar_t>(symbol[0]); }

// Compares with each character of each symbol, so a symbol of several characters ends a word at
// any of them. The empty pieces this leaves between are dropped by the caller.
bool EndsWord(wchar_t c)
{
    // The symbols of the operator rows, at which the lexer cuts a statement.
    for (const char* symbol : {Condition, Otherwise, Equal, Assign, Or, And, NotEqual, GreaterEqual, LessEqual, Greater,
                               Less, LeftParenthesis, RightParenthesis, Simultaneous, Quote, Terminator}) {
        for (const char* at = symbol; *at != '\0'; ++at) {
            if (c == static_cast<wchar_t>(*at))
                return true;
        }
    }
    return false;
}

std::wstring Trimmed(const std::wstring& text)
{
    const std::size_t first = text.find_first_not_of(L" \t");
    if (first == std::wstring::npos)
        return {};
    return text.substr(first, text.find_last_not_of(L" \t") - first + 1);
}

class WordCollector {
public:
    explicit WordCollector(const ICommonMethod& common)
        : m_common(common), m_delay(common.StringToWString(DelayWord)), m_after(common.StringToWString(DelayEndWord)),
          m_delayCall(common.StringToWString(BuiltinFunctions::Delay))
    {}

    void Collect(const std::wstring& text)
    {
        std::wstring word;
        // The word before each open bracket: the call it belongs to.
        std::vector<std::wstring> calls;
        for (std::size_t at = 0; at < text.size(); ++at) {
            const wchar_t c = text[at];
            if (!EndsWord(c)) {
                word += c;
                continue;
            }
            const std::wstring ended = Trimmed(word);
            word.clear();
            if (!ended.empty())
                words.push_back(m_common.WStringToString(ended));
            if (c == Symbol(LeftParenthesis)) {
                // A bracket with no word before it pushes an empty name, so that its closing
                // bracket removes this entry and not the call around it.
                calls.push_back(ended);
            } else if (c == Symbol(RightParenthesis)) {
                if (!calls.empty())
                    calls.pop_back();
            } else if (c == Symbol(Quote)) {
                std::wstring quoted;
                // Stops on the closing quote, which the outer loop then steps over; a quote left
                // open takes the rest of the text. A backslash is dropped and the next character
                // taken as it is, so \" does not end the text.
                for (++at; at < text.size() && text[at] != Symbol(Quote); ++at) {
                    if (text[at] == L'\\' && at + 1 < text.size())
                        ++at;
                    quoted += text[at];
                }
                // One level of escapes is gone by now, so a delay nested in the text is read with
                // its own quotes. The text gets shorter at each level, which ends the recursion.
                if (!calls.empty() && RunsItsTextsAsStatements(calls.back()))
                    Collect(quoted);
            }
        }
        const std::wstring last = Trimmed(word);
        if (!last.empty())
            words.push_back(m_common.WStringToString(last));
    }

    std::vector<std::string> words;

private:
    // The strict size test demands something between the two delay words: with 延时 and 后, 延时5秒后
    // passes (5 > 3) but 延时后 does not.
    bool RunsItsTextsAsStatements(const std::wstring& call) const
    {
        return call == m_delayCall ||
               (call.size() > m_delay.size() + m_after.size() && call.compare(0, m_delay.size(), m_delay) == 0 &&
                call.compare(call.size() - m_after.size(), m_after.size(), m_after) == 0);
    }

    const ICommonMethod& m_common;
    const std::wstring m_delay;
    const std::wstring m_after;
    const std::wstring m_delayCall;
};

}  // namespace

std::vector<std::string> StatementWords(const std::string& text, const ICommonMethod& common)
{
    WordCollector collector(common);
    collector.Collect(common.StringToWString(text));
    return collector.words;
}
