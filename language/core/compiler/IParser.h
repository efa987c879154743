#pragma once

#include <vector>

#include "compiler/ISyntaxTreeNode.h"
#include "model/IToken.h"

// Turns the token list of one statement into its syntax tree.
class IParser {
public:
    virtual ~IParser() = default;

    // The root of a new tree that holds clones of the tokens, or null for an
    // empty list and after a reported error. The tokens stay the caller's.
    virtual ISyntaxTreeNode* Parse(const std::vector<IToken*>& tokens) = 0;
};
