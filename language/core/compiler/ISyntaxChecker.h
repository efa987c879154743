#pragma once

#include "compiler/ISyntaxTreeNode.h"

// Checks the operators of a parsed statement tree.
class ISyntaxChecker {
public:
    virtual ~ISyntaxChecker() = default;

    // Reports every misplaced operator and wrong operand count below root;
    // true when the log then holds no error. Partial checks only the first
    // operand of an operator root and answers false.
    virtual bool Check(ISyntaxTreeNode* root, bool partial) = 0;
};
