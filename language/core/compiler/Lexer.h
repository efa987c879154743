#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Export.h"
#include "WideRegex.h"
#include "compiler/ILexer.h"
#include "model/OwnedList.h"
#include "store/StageLog.h"

class IData;
class MacroReplacer;

// A token list, and one per statement, that own their tokens.
using OwnedTokenList = OwnedList<TokenList>;
using OwnedTokenLists = OwnedList<TokenLists>;

// Cuts statement texts into tokens at the operator symbols and, in texts with
// two or more ':', also around whole dates, times and ranges of them, so that
// the ':' inside a time is never taken for the true/false separator. A
// quoted text stays one piece, exactly as written, blanks and symbols inside
// it included. Cutting runs over wide text: positions count characters, and
// no operator symbol is ever found inside a GBK character.
class Lexer : public ILexer {
public:
    explicit Lexer(IData* store);
    ~Lexer() override;
    Lexer(const Lexer&) = delete;
    Lexer& operator=(const Lexer&) = delete;

    void LexAll(const StatementMap& statements, TokenLists& lists) override;
    void LexToken(IToken* token, TokenList& tokens) override;

    // Cuts one text into `tokens` and runs the post-passes on them; the
    // macro replacement runs only when `extraLists` is given. Without a
    // `place` each token is at its own position in the text (a statement as
    // written); with one, every token is there (the text of a rewrite, at
    // the word that the user wrote).
    void LexStatement(const std::string& text, int32_t rowNo, int32_t logicNo, std::optional<int32_t> place,
                      TokenList& tokens, TokenLists* extraLists);
    // LexStatement without the "词法分析：" debug line.
    void LexText(const std::string& text, int32_t rowNo, int32_t logicNo, std::optional<int32_t> place,
                 TokenList& tokens, TokenLists* extraLists);
    // The text without the blanks around its operators: the texts of its
    // tokens joined, so that every quoted text stays as written. Faults are
    // reported at the token's row and place.
    std::string CompactText(const std::string& text, const IToken& at);
    // The kind of the trimmed text: operator, function, constant, named
    // value, in this order of precedence; unknown otherwise.
    int32_t GetTokenKind(const std::string& text) const;
    // The post-passes over one statement's list (see LexerPostPasses.h).
    void PostProcess(TokenList& tokens, TokenLists* extraLists);

    // Where the lexer and its post-passes report.
    const StageLog& Log() const { return log; }

    // Write the "词法分析：" debug line after each statement.
    bool logTokens = true;

private:
    // Cuts the text into `tokens` without the post-passes.
    void CutText(const std::string& text, int32_t rowNo, int32_t logicNo, std::optional<int32_t> place,
                 TokenList& tokens) const;
    void ReportException(const std::exception& error) const;
    // Length of the first operator symbol, in table order, at that position;
    // 0 when none starts there.
    std::size_t OperatorLengthAt(const std::wstring& text, std::size_t at) const;
    bool IsFunctionName(const std::string& text) const;
    // TokenNamedValue for a named object without the second flag,
    // TokenUnknown otherwise.
    int32_t NamedKind(const std::string& text) const;
    // Hash lookups over the store's function and named-object names for the
    // length of one LexAll, during which the lexer adds no names; the ordered
    // maps are searched directly otherwise.
    void IndexStoreNames();
    void DropNameIndex();

    // What the cutting needs of the operator table and the date and time
    // patterns; both are fixed once the library is loaded, so every lexer
    // shares one copy, built on first use.
    struct CutPatterns {
        CutPatterns();
        bool usable = false;
        // Ranges of dates and times, single dates and times, operator symbols.
        WideRegex fullRegex;
        // The operator symbols in table order, grouped by their first character.
        std::unordered_map<wchar_t, std::vector<std::wstring>> operatorSymbolsByStart;
    };
    static const CutPatterns& SharedCutPatterns();

    IData* store;
    StageLog log;
    std::unique_ptr<MacroReplacer> macroReplacer;
    const CutPatterns& patterns;
    bool namesIndexed = false;
    std::unordered_set<std::string_view> functionNames;
    std::unordered_map<std::string_view, int32_t> namedKinds;
};

// A new lexer on the store; the caller owns it.
RULE_EXPORT ILexer* newLexer(IData* store);
