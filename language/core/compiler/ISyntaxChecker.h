#pragma once

#include "compiler/ISyntaxTreeNode.h"

// Checks the operators of a parsed statement tree.
class ISyntaxChecker {
public:
    virtual ~ISyntaxChecker() = default;

    // Reports every misplaced operator and wrong operand count below root;
    // true when the log then holds no error.
    virtual bool Check(ISyntaxTreeNode* root) = 0;
};
