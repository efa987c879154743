#include "compiler/Lexer.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "RegexLimit.h"
#include "compiler/MacroReplacer.h"
#include "compiler/NamedConstant.h"
#include "compiler/QuotedTextLength.h"
#include "model/BasicObject.h"
#include "model/GlobalServices.h"
#include "model/ILanguageDebug.h"
#include "model/ILogic.h"
#include "model/LanguageDebug.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/PatternTexts.h"
#include "model/SharedConstants.h"
#include "model/Token.h"
#include "rapidjsonhelper/GbkEncoding.h"
#include "store/IData.h"
#include "store/RewriteBudget.h"

namespace {

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Every numeric date, time, date-time and range of them begins with a year of
// four digits followed by '-' or '/', or with hours of one or two digits
// followed by ':'. Elsewhere the costly date and time alternatives cannot
// match and are not tried.
bool CanStartDateOrTime(const std::wstring& text, std::size_t at)
{
    std::size_t end = at;
    while (end < text.size() && end - at < 5 && IsDigit(text[end])) {
        ++end;
    }
    const std::size_t digits = end - at;
    if (digits == 0 || end >= text.size()) {
        return false;
    }
    const wchar_t next = text[end];
    return (next == L':' && digits <= 2) || ((next == L'-' || next == L'/') && digits == 4);
}

// Byte offset in `text` of each character of `wide`, and of its end, when
// `wide` is `text` converted character by character: every ASCII character one
// byte, every other one a GBK lead byte and its trail. A piece of `wide` is
// then the bytes between two offsets; otherwise (empty result) each piece is
// converted on its own.
std::vector<std::size_t> NarrowOffsets(const std::string& text, const std::wstring& wide)
{
    std::vector<std::size_t> offsets;
    offsets.reserve(wide.size() + 1);
    std::size_t at = 0;
    for (const wchar_t c : wide) {
        if (at >= text.size()) {
            return {};
        }
        const auto byte = static_cast<unsigned char>(text[at]);
        const bool ascii = c < 0x80;
        if (ascii ? byte != static_cast<unsigned char>(c)
                  : !ORLIX::RapidJsonHelper::GbkEncoding::IsLeadByte(byte) || at + 1 >= text.size()) {
            return {};
        }
        offsets.push_back(at);
        at += ascii ? 1 : 2;
    }
    // Equal lengths and an exact round trip leave no room for a character
    // that converts to fewer bytes than counted above.
    if (at != text.size() || (wide.size() != text.size() && GlobalCommonMethod->WStringToString(wide) != text)) {
        return {};
    }
    offsets.push_back(at);
    return offsets;
}

int32_t KindOfNamed(const BasicObject* named) { return IsNamedConstant(named) ? TokenUnknown : TokenNamedValue; }

}  // namespace

Lexer::CutPatterns::CutPatterns()
{
    const std::string operatorAlternation = GlobalOperatorData->GetPattern();
    if (operatorAlternation.empty()) {
        return;
    }
    fullRegex = WideRegex(
        NumericRangePattern() + L"|" +
            GlobalCommonMethod->StringToWString(NumericDateOrTimePattern() + "|" + operatorAlternation),
        std::regex_constants::ECMAScript | std::regex_constants::nosubs);
    for (const COperator* op : GlobalOperatorData->GetOperators()) {
        std::wstring symbol = GlobalCommonMethod->StringToWString(op->GetName());
        if (!symbol.empty()) {
            operatorSymbolsByStart[symbol[0]].push_back(std::move(symbol));
        }
    }
    usable = true;
}

const Lexer::CutPatterns& Lexer::SharedCutPatterns()
{
    static const CutPatterns shared;
    return shared;
}

Lexer::Lexer(IData* store) : store(store), log(store), patterns(SharedCutPatterns()) {}

Lexer::~Lexer() = default;

void Lexer::LexAll(const StatementMap& statements, TokenLists& lists)
{
    const StatementMap copy = statements;
    IndexStoreNames();
    struct DropIndexAtEnd {
        Lexer* lexer;
        ~DropIndexAtEnd() { lexer->DropNameIndex(); }
    } dropIndexAtEnd{this};
    OwnedTokenLists extraLists;
    for (const auto& [no, logic] : copy) {
        if (!logic) {
            continue;
        }
        lists.emplace_back();
        // The limit holds for the text as written; what rewrites make of it
        // is bounded by their budget (RewriteBudget).
        const std::size_t written = RewriteBudget::Characters(logic->GetLogicDes());
        if (written > RewriteBudget::MaxWrittenCharacters) {
            log.ReportAt(MessageRow::SyntaxError, no, 0, WrittenTooLongText("", written));
            return;
        }
        LexStatement(logic->GetLogicDes(), no, no, std::nullopt, lists.back(), &extraLists.Get());
        if (log.HasError()) {
            return;
        }
    }
    for (TokenList& extra : extraLists) {
        lists.emplace_back();
        lists.back().swap(extra);
    }
}

void Lexer::LexToken(IToken* token, TokenList& tokens)
{
    if (token) {
        LexStatement(token->GetText(), token->GetRowNo(), token->GetLogicNo(), token->GetPos(), tokens, nullptr);
    }
}

void Lexer::LexStatement(const std::string& text, int32_t rowNo, int32_t logicNo, std::optional<int32_t> place,
                         TokenList& tokens, TokenLists* extraLists)
{
    const std::size_t first = tokens.size();
    LexText(text, rowNo, logicNo, place, tokens, extraLists);
    ILanguageDebug* debug = log.Get();
    if (logTokens && KeepsTraces(debug) && !debug->HasError()) {
        std::string line = "词法分析：";
        for (std::size_t i = first; i < tokens.size(); ++i) {
            line += (i == first ? "" : "  ") + tokens[i]->GetText();
        }
        debug->Print(line, 0);
    }
}

void Lexer::LexText(const std::string& text, int32_t rowNo, int32_t logicNo, std::optional<int32_t> place,
                    TokenList& tokens, TokenLists* extraLists)
{
    const std::size_t first = tokens.size();
    try {
        CutText(text, rowNo, logicNo, place, tokens);
    } catch (const std::exception& error) {
        ReportException(error);
    }
    // The post-passes see this statement's tokens only, also when the caller
    // hands in a list that already holds tokens.
    OwnedTokenList own(TokenList(tokens.begin() + static_cast<std::ptrdiff_t>(first), tokens.end()));
    tokens.resize(first);
    PostProcess(own.Get(), extraLists);
    tokens.insert(tokens.end(), own.begin(), own.end());
    own.Get().clear();
}

std::string Lexer::CompactText(const std::string& text, const IToken& at)
{
    OwnedTokenList tokens;
    LexText(text, at.GetRowNo(), at.GetLogicNo(), at.GetPos(), tokens.Get(), nullptr);
    std::string joined;
    for (const IToken* token : tokens) {
        joined += token->GetText();
    }
    return joined;
}

void Lexer::CutText(const std::string& text, int32_t rowNo, int32_t logicNo, std::optional<int32_t> place,
                    TokenList& tokens) const
{
    auto add = [&](const std::string& segment, std::size_t at) {
        tokens.push_back(
            new Token(segment, place.value_or(static_cast<int32_t>(at)), rowNo, logicNo, GetTokenKind(segment)));
    };
    if (!patterns.usable) {
        add(text, 0);
        return;
    }
    const std::wstring wide = GlobalCommonMethod->StringToWString(text);
    // A time holds two ':', so a text with at most one is cut at the
    // operators alone; otherwise ranges, dates and times are tried first.
    const std::size_t firstColon = wide.find(L':');
    const bool severalColons = firstColon != std::wstring::npos && firstColon != wide.rfind(L':');
    // Matches from left to right; at one position the first alternative in
    // written order wins. The operator symbols are compared directly, in
    // table order, as their alternation would match them; the regex is run,
    // anchored, only where a date or time can begin, and reads no further
    // than a word may reach: the cutting stays linear in the text, however
    // long a rewrite made it.
    std::vector<std::pair<std::size_t, std::size_t>> matches;
    std::wsmatch match;
    for (std::size_t at = 0; at < wide.size();) {
        // A quoted text is one piece, as written: neither its blanks nor
        // the symbols inside it are cut.
        std::size_t length = QuotedTextLength(wide, at);
        if (length == 0 && severalColons && CanStartDateOrTime(wide, at) &&
            std::regex_search(wide.begin() + static_cast<std::ptrdiff_t>(at),
                              wide.begin() +
                                  static_cast<std::ptrdiff_t>(std::min(wide.size(), at + kMaxRegexInputLength)),
                              match, patterns.fullRegex, std::regex_constants::match_continuous)) {
            length = static_cast<std::size_t>(match.length(0));
        } else if (length == 0) {
            length = OperatorLengthAt(wide, at);
        }
        if (length > 0) {
            matches.emplace_back(at, length);
            at += length;
        } else {
            ++at;
        }
    }

    const std::vector<std::size_t> offsets = NarrowOffsets(text, wide);
    auto segment = [&](std::size_t from, std::size_t length) {
        if (offsets.empty()) {
            return GlobalCommonMethod->WStringToString(wide.substr(from, length));
        }
        const std::size_t to = length == std::wstring::npos ? wide.size() : from + length;
        return text.substr(offsets[from], offsets[to] - offsets[from]);
    };
    std::size_t cur = 0;
    for (const auto& [at, length] : matches) {
        if (cur < at) {
            add(segment(cur, at - cur), cur);
        }
        add(segment(at, length), at);
        cur = at + length;
    }
    if (cur < wide.size()) {
        add(segment(cur, std::wstring::npos), cur);
    }
}

std::size_t Lexer::OperatorLengthAt(const std::wstring& text, std::size_t at) const
{
    const auto group = patterns.operatorSymbolsByStart.find(text[at]);
    if (group == patterns.operatorSymbolsByStart.end()) {
        return 0;
    }
    for (const std::wstring& symbol : group->second) {
        if (text.compare(at, symbol.size(), symbol) == 0) {
            return symbol.size();
        }
    }
    return 0;
}

int32_t Lexer::GetTokenKind(const std::string& text) const
{
    // Only a text with a blank at either end needs a trimmed copy.
    std::string copy;
    const bool blankAtEnd = !text.empty() && (text.front() == ' ' || text.back() == ' ');
    if (blankAtEnd) {
        copy = text;
        GlobalCommonMethod->Trim(copy);
    }
    const std::string& trimmed = blankAtEnd ? copy : text;
    if (FindOperator(trimmed)) {
        return TokenOperator;
    }
    if (IsFunctionName(trimmed)) {
        return TokenFunction;
    }
    if (GlobalCommonMethod->IsConstantText(trimmed)) {
        return TokenConstant;
    }
    return NamedKind(trimmed);
}

bool Lexer::IsFunctionName(const std::string& text) const
{
    if (namesIndexed) {
        return functionNames.count(text) != 0;
    }
    return store && store->GetFunctions().count(text) != 0;
}

int32_t Lexer::NamedKind(const std::string& text) const
{
    if (namesIndexed) {
        const auto found = namedKinds.find(text);
        return found != namedKinds.end() ? found->second : TokenUnknown;
    }
    if (!store) {
        return TokenUnknown;
    }
    const IData::NamedObjectMap& named = store->GetNamedObjects();
    const auto found = named.find(text);
    return found != named.end() ? KindOfNamed(found->second) : TokenUnknown;
}

void Lexer::IndexStoreNames()
{
    if (!store) {
        return;
    }
    const IData::FunctionMap& functions = store->GetFunctions();
    functionNames.reserve(functions.size());
    for (const auto& entry : functions) {
        functionNames.insert(entry.first);
    }
    const IData::NamedObjectMap& named = store->GetNamedObjects();
    namedKinds.reserve(named.size());
    for (const auto& [name, object] : named) {
        namedKinds.emplace(name, KindOfNamed(object));
    }
    namesIndexed = true;
}

void Lexer::DropNameIndex()
{
    namesIndexed = false;
    functionNames.clear();
    namedKinds.clear();
}

void Lexer::ReportException(const std::exception& error) const { log.Report(MessageRow::InternalError, error.what()); }

ILexer* newLexer(IData* store) { return new Lexer(store); }
