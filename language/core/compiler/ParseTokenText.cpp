/*
 * Runs the lexer, then the parser, clearing the old tree first so that a lexing error leaves it
 * null.
 */
#include "compiler/ParseTokenText.h"

#include "compiler/Lexer.h"
#include "compiler/Parser.h"

bool ParseTokenText(Lexer& lexer, Parser& parser, IToken* token, std::unique_ptr<ISyntaxTreeNode>& tree)
{
    tree.reset();
    OwnedTokenList tokens;
    lexer.LexToken(token, tokens.Get());
    if (lexer.Log().HasError())
        return false;
    tree.reset(parser.ParseTaking(tokens.Get()));
    return true;
}
