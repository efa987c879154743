#pragma once

#include <string>

#include "compiler/ISyntaxChecker.h"

class IData;

// Tests that "@" stands only at the root, that ":" is not nested directly in
// ":" and in a statement stands only right below its "@", that every
// operator is a row of the operator table with its number of operands, and
// that each stands on the side of the statement ("@" condition or result)
// its row allows. Reports to the store's log; never changes the tree.
class SyntaxChecker : public ISyntaxChecker {
public:
    explicit SyntaxChecker(IData* store);

    // Operators are examined children first, left to right, each reporting at
    // most one message; the walk does not stop at an error. The subtrees of
    // other nodes (function arguments among them) are not examined.
    bool Check(ISyntaxTreeNode* root) override;
    // The same rules for the subtree that a rewrite (a user element, a
    // plug-in phrase) put in place of a word, where it now stands in its
    // statement: its operators, and the operator it hangs from, whose rule
    // on ":" below ":" a new child may break. As in a written statement,
    // nothing below a function call is examined. Each message also names
    // the word as the user wrote it in the statement (`written`), and the
    // word rewritten (itself, or one that its rewriting wrote) with the text
    // that took its place.
    bool CheckRewrite(ISyntaxTreeNode* subtree, const std::string& written, const std::string& word,
                      const std::string& text);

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
    // What a message about a rewrite adds (the word written and what took
    // its place), and the word as written; empty for a statement as written.
    std::string rewriteNote;
    std::string rewritten;
};
