#pragma once

#include <memory>

#include "compiler/ISyntaxTreeNode.h"

class IToken;
class Lexer;
class Parser;

// Lexes the token's current text (Lexer::LexToken) and parses the tokens;
// those the tree does not take are deleted however the call ends. False after a lexing error, which
// the lexer's log then holds; otherwise true, with `tree` the new tree, or
// null when the parser made none.
bool ParseTokenText(Lexer& lexer, Parser& parser, IToken* token, std::unique_ptr<ISyntaxTreeNode>& tree);
