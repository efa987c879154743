#include "compiler/ParseTokenText.h"

#include "compiler/Lexer.h"
#include "compiler/Parser.h"
#include "model/Token.h"

namespace {

// Deletes the tokens of a list however the scope is left.
class TokenListGuard {
public:
    explicit TokenListGuard(TokenList& tokens) : tokens(tokens) {}
    TokenListGuard(const TokenListGuard&) = delete;
    TokenListGuard& operator=(const TokenListGuard&) = delete;
    ~TokenListGuard()
    {
        DeleteTokens(tokens);
        tokens.clear();
    }

private:
    TokenList& tokens;
};

} // namespace

bool ParseTokenText(Lexer& lexer, Parser& parser, IToken* token, std::unique_ptr<ISyntaxTreeNode>& tree)
{
    tree.reset();
    TokenList tokens;
    TokenListGuard guard(tokens);
    lexer.LexToken(token, tokens);
    if (lexer.Log().HasError())
        return false;
    tree.reset(parser.ParseTaking(tokens));
    return true;
}
