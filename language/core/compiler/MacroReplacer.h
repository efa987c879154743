#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "compiler/Lexer.h"
#include "compiler/MacroItem.h"
#include "store/StageLog.h"

class Data;
class IData;
class ILogic;

// Expands macro calls of the project's table "macroData". A call is a token
// "key(arg,...)" that the parenthesis pass has joined; the fitting item's
// values get the arguments in place of "#0", "#1" ... and replace the call:
// one value in place; several values as a jump to a generated sub-table of
// statements (state-machine files) or, when the call is the whole statement,
// the first in place and the others as extra statements (other file types).
class MacroReplacer {
public:
    // Placeholder ("#0", "#1" ...) to argument text.
    using Placeholders = std::map<std::string, std::string>;
    // Index of a call token and the tokens that take its place.
    using PendingReplacements = std::vector<std::pair<std::size_t, OwnedTokenList>>;

    // Lexes the macro values with `lexer`, which must outlive the replacer.
    MacroReplacer(IData* store, Lexer& lexer);
    ~MacroReplacer();
    MacroReplacer(const MacroReplacer&) = delete;
    MacroReplacer& operator=(const MacroReplacer&) = delete;

    // Replaces the macro calls of one statement in place; generated
    // statements are appended to `extraLists`.
    void Replace(TokenList& tokens, TokenLists& extraLists);
    // Index, in the key's list, of the one item that fits the call; -1 when
    // none fits or several do (reported). The names of the related objects
    // that the item's classes matched go to `matchedNames`.
    int32_t MatchMacroData(const IToken& token, const std::string& name, std::size_t argumentCount,
                           std::vector<std::string>& matchedNames);
    // Whether an item of the macro `name` takes that many arguments;
    // reported at the call (message 5451, naming the counts it takes) when
    // none does.
    bool TakesArgumentCount(const IToken& call, const std::string& name, std::size_t argumentCount) const;
    // One statement of the sub-table per value, numbered after the largest
    // statement number.
    void ExpandToSubTable(const std::string& tableName, int32_t tableNo, const IToken& call,
                          const std::vector<std::string>& values, const std::vector<std::string>& arguments,
                          TokenLists& extraLists);
    // The first value takes the call's place; every further value becomes an
    // extra statement, numbered after the largest statement number.
    void ExpandInPlace(const IToken& call, const std::vector<std::string>& values, const Placeholders& placeholders,
                       std::size_t callIndex, PendingReplacements& pending, TokenLists& extraLists);

private:
    // Lexes `text`, a value of the call, into tokens at the call's row and
    // place (a fault in a value is reported at the call, also in a statement
    // that the value adds) with the given logic number, charged to the
    // statement's rewrite budget; none when the budget refuses it or an error
    // is in the log afterwards.
    std::optional<OwnedTokenList> LexValue(const std::string& text, const IToken& call, int32_t logicNo);
    // False, reported at the call (message 5300), when a value of the macro
    // `name` is longer as written than a statement may be.
    bool ValuesFit(const IToken& call, const std::string& name, const std::vector<std::string>& values) const;
    bool HasError() const;
    // Raises the counter of logic or table numbers into `number`; false,
    // reported, when it is exhausted.
    bool NextNumber(int32_t& counter, int32_t& number, int32_t rowNo, bool logicNumber);
    // Files a generated statement in the store, which owns it from then on;
    // one whose number is taken is dropped.
    void AddGeneratedLogic(std::unique_ptr<ILogic> logic);

    std::map<std::string, std::vector<MacroItem>> macroTable;
    int32_t lastTableNo = -1;
    int32_t lastLogicNo = -1;
    Lexer& lexer;
    Data* store;
    StageLog log;
};

// The value text with each placeholder replaced by its argument, in one pass
// over the value, so that the arguments are put in as written and never
// searched. A placeholder is "#" with every digit after it ("#10" is one);
// one that names no argument stays as written.
std::string ReplacePlaceholders(const std::string& text, const MacroReplacer::Placeholders& placeholders);
