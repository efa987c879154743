#include "compiler/DelayTextQuotes.h"

#include <cwctype>
#include <optional>

#include "compiler/DelayPatterns.h"
#include "compiler/QuotedTextLength.h"
#include "compiler/WrittenText.h"
#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/IToken.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "store/StageLog.h"

namespace {

constexpr wchar_t QuoteMark = L'"';
constexpr wchar_t Backslash = L'\\';

std::string Narrow(const std::wstring& text) { return GlobalCommonMethod->WStringToString(text); }

std::wstring Wide(const std::string& text) { return GlobalCommonMethod->StringToWString(text); }

std::size_t SkipBlanks(const std::wstring& text, std::size_t at)
{
    while (at < text.size() && std::iswspace(text[at])) {
        ++at;
    }
    return at;
}

// A character that begins a word or a text, which no text may be followed by
// without an operator between.
bool BeginsWordOrText(wchar_t c) { return c == QuoteMark || c >= 0x80 || std::iswalnum(c) || c == L'_'; }

// The index in `argument` (its quotes included, each inner quote written \")
// of character `index` of the statement the argument holds; a quote maps to
// the quote, not to its backslash.
std::size_t ArgumentIndex(const std::wstring& argument, std::size_t index)
{
    std::size_t at = 1;
    const auto escaped = [&argument](std::size_t i) {
        return i + 1 < argument.size() && argument[i] == Backslash && argument[i + 1] == QuoteMark;
    };
    for (std::size_t i = 0; i < index && at < argument.size(); ++i) {
        at += escaped(at) ? 2 : 1;
    }
    return escaped(at) ? at + 1 : at;
}

// Where the phrase and its statement text stand in the statement as written.
struct WrittenPlace {
    std::size_t phrase;  // the phrase's first character
    std::size_t open;  // its "("
    std::size_t text;  // the statement text's opening quote
    std::size_t close;  // the ")" that closes the phrase, or the end
};

// The place of the token's phrase in its statement as written, when the
// token stands there as written: the delay word at the token's position and
// the statement text, after the first argument, beginning with `text`.
std::optional<WrittenPlace> FindWrittenPlace(const WrittenText& written, const IToken& token, const std::wstring& text)
{
    const std::wstring& read = written.Read();
    const std::wstring word = Wide(DelayWord);
    if (token.GetPos() < 0 || static_cast<std::size_t>(token.GetPos()) > read.size()) {
        return std::nullopt;
    }
    const auto phrase = static_cast<std::size_t>(token.GetPos());
    if (read.compare(phrase, word.size(), word) != 0) {
        return std::nullopt;
    }
    const std::wstring masked = WithTextsMasked(read);
    const std::size_t open = masked.find(L'(', phrase);
    const std::size_t comma = open == std::wstring::npos ? open : masked.find(L',', open);
    if (comma == std::wstring::npos) {
        return std::nullopt;
    }
    const std::size_t start = SkipBlanks(read, comma + 1);
    if (read.compare(start, text.size(), text) != 0) {
        return std::nullopt;
    }
    std::size_t close = open;
    for (int depth = 0; close < masked.size(); ++close) {
        depth += masked[close] == L'(' ? 1 : masked[close] == L')' ? -1 : 0;
        if (depth == 0) {
            break;
        }
    }
    return WrittenPlace{phrase, open, start, close};
}

class QuoteCheck {
public:
    QuoteCheck(IData* store, const IToken& token, const std::string& phrase, const std::string& argument)
        : log(store), token(token), phrase(phrase), argument(argument), wideArgument(Wide(argument))
    {
        const std::optional<WrittenText> text = WrittenText::Of(store, token.GetRowNo());
        if (text) {
            written = FindWrittenPlace(*text, token, wideArgument.substr(0, QuotedTextLength(wideArgument, 0)));
        }
        if (written) {
            std::string words = text->Slice(written->phrase, written->open);
            GlobalCommonMethod->Trim(words);
            this->phrase = words;
            source = text;
        }
    }

    bool Check()
    {
        const std::size_t length = QuotedTextLength(wideArgument, 0);
        if (length != wideArgument.size()) {
            ReportEarlyEnd(length);
            return false;
        }
        std::string unquoted = argument;
        GlobalCommonMethod->Unquote(unquoted);
        return CheckStatement(Wide(HalfWidthOutsideTexts(unquoted, *GlobalCommonMethod)));
    }

private:
    // The argument's characters [from, to) as written.
    std::string Slice(std::size_t from, std::size_t to) const
    {
        if (written) {
            return source->Slice(written->text + from, written->text + to);
        }
        return Narrow(wideArgument.substr(from, to - from));
    }

    std::string WholeText() const { return Slice(0, wideArgument.size()); }

    // The position of the message for argument index `at`.
    int32_t PlaceOf(std::size_t at) const
    {
        return written ? static_cast<int32_t>(written->text + at) : token.GetPos();
    }

    void Report(std::size_t at, const std::string& text) const
    {
        log.ReportAt(MessageRow::UnmatchedQuote, token.GetRowNo(), PlaceOf(at), text, {{"tokenValue", phrase}});
    }

    void ReportEarlyEnd(std::size_t length) const
    {
        const std::size_t quote = length == 0 ? 0 : length - 1;
        // What follows, as written, runs to the phrase's ")".
        std::string rest = written ? source->Slice(written->text + length, written->close)
                                   : Slice(length, wideArgument.size());
        GlobalCommonMethod->Trim(rest);
        Report(quote, "延时函数{" + phrase + "}的语句文本{" + Slice(0, length) + "}之后还有{" + rest +
                          "}：语句中的引号须写作\\\"");
    }

    bool CheckStatement(const std::wstring& statement) const
    {
        for (std::size_t at = 0; at < statement.size();) {
            const std::size_t length = QuotedTextLength(statement, at);
            if (length > 0) {
                const std::size_t after = SkipBlanks(statement, at + length);
                if (after < statement.size() && BeginsWordOrText(statement[after])) {
                    ReportTextFollowed(statement, at, at + length - 1, after);
                    return false;
                }
                at += length;
                continue;
            }
            if (statement[at] == QuoteMark) {
                if (at > 0 && statement[at - 1] == Backslash) {
                    ReportEscapeOutsideTexts(ArgumentIndex(wideArgument, at - 1));
                } else {
                    ReportUnmatched(ArgumentIndex(wideArgument, at));
                }
                return false;
            }
            ++at;
        }
        return true;
    }

    void ReportUnmatched(std::size_t quote) const
    {
        Report(quote, "延时函数{" + phrase + "}的语句文本{" + WholeText() + "}中第{" + std::to_string(quote + 1) +
                          "}个字符的双引号找不到匹配的双引号：语句中文本的引号须成对写作\\\"");
    }

    // The text [open, close] of the statement is followed at `after` by a
    // word or a text; the message quotes the text and what follows it up to
    // the next quote (the text's quote that the user meant), as written.
    void ReportTextFollowed(const std::wstring& statement, std::size_t open, std::size_t close, std::size_t after) const
    {
        const std::size_t quote = ArgumentIndex(wideArgument, close);
        // Each quote of the statement stands in the argument after its
        // backslash.
        const std::size_t from = ArgumentIndex(wideArgument, after) - (statement[after] == QuoteMark ? 1 : 0);
        const std::size_t next = statement.find(QuoteMark, after + 1);
        const std::size_t to = next == std::wstring::npos ? ArgumentIndex(wideArgument, statement.size())
                                                          : ArgumentIndex(wideArgument, next) - 1;
        Report(quote, "延时函数{" + phrase + "}的语句文本{" + WholeText() + "}中，文本{" +
                          Slice(ArgumentIndex(wideArgument, open) - 1, quote + 1) + "}在第{" +
                          std::to_string(quote + 1) + "}个字符的引号处已结束，其后的{" + Slice(from, to) +
                          "}不在文本中：延时语句的文本中的引号须写作\\\\\"");
    }

    void ReportEscapeOutsideTexts(std::size_t backslash) const
    {
        Report(backslash, "延时函数{" + phrase + "}的语句文本{" + WholeText() + "}中第{" +
                              std::to_string(backslash + 1) +
                              "}个字符的\\\"在文本之外，多了一个反斜杠：延时语句中文本的引号写作\\\"");
    }

    StageLog log;
    const IToken& token;
    std::string phrase;
    const std::string& argument;
    std::wstring wideArgument;
    std::optional<WrittenPlace> written;
    std::optional<WrittenText> source;
};

}  // namespace

bool CheckDelayTextQuotes(IData* store, const IToken& token, const std::string& phrase, const std::string& argument)
{
    return QuoteCheck(store, token, phrase, argument).Check();
}
