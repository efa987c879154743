#pragma once

#include <vector>

#include "compiler/ISyntaxTreeNode.h"

// One recogniser of the semantic analysis: it is offered single leaves of a
// statement (token kind 2 or 255) and may rewrite the leaf's token. The
// analysis owns the generators of its list and deletes them through the
// destructor. The slot order is a contract with the separately built
// plug-in: never reorder, insert or remove operations.
class ISemanticGenerator {
public:
    virtual ~ISemanticGenerator() = default;

    // True when the generator took the leaf. Statements is the vector of all
    // statement roots, or null for a leaf of a re-parsed subtree.
    virtual bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) = 0;
    // Never asked by the core; false for every generator of the system.
    virtual bool QueryFlag() = 0;
    // After a true Generate: the leaf's new text must be lexed and parsed
    // again and spliced in the leaf's place.
    virtual bool NeedReparse() = 0;
};
