#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "model/IToken.h"

class ILogic;

// The tokens of one statement, in text order; the list owns its tokens.
using TokenList = std::vector<IToken*>;
// One token list per statement.
using TokenLists = std::vector<TokenList>;
// Statement number to statement, as the pre-compiler hands it to the lexer.
using StatementMap = std::map<int32_t, ILogic*>;

// The statement lexer as hosts and the plug-in reach it. The slot order is a
// contract with the separately built plug-in.
class ILexer {
public:
    virtual ~ILexer() = default;

    // Appends one token list per statement in ascending number, then the
    // lists of the statements that macros generated. Stops after the first
    // statement during which an error was reported.
    virtual void LexAll(const StatementMap& statements, TokenLists& lists) = 0;
    // Appends the tokens of the token's current text, which keep the token's
    // row, logic number and position: a fault in the text is reported at the
    // word it was written in place of. The token is left as it is.
    virtual void LexToken(IToken* token, TokenList& tokens) = 0;
};
