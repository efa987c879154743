#pragma once

#include "compiler/ISyntaxChecker.h"

class IData;

// Tests that "@" stands only at the root, that ":" is not nested directly in
// ":", that every operator is a row of the operator table with its number of
// operands, and that each stands on the side of the statement ("@" condition
// or result) its row allows. Reports to the store's log; never changes the tree.
class SyntaxChecker : public ISyntaxChecker {
public:
    explicit SyntaxChecker(IData* store);

    // Operators are examined children first, left to right, each reporting at
    // most one message; the walk does not stop at an error. The subtrees of
    // other nodes (function arguments among them) are not examined.
    bool Check(ISyntaxTreeNode* root) override;

private:
    // The first rule the operator node breaks is reported; false then. The
    // side is checked in a statement only; inCondition is the node's side.
    bool CheckOperator(ISyntaxTreeNode* node, bool inStatement, bool inCondition);
    // Every operator node of the subtree, post-order.
    void CheckSubtree(ISyntaxTreeNode* root);
    void Report(int messageRow, const IToken* token, const std::string& text);

    IData* store;
    // A rule failed since the check began, whether or not a log holds it.
    bool failed = false;
};
