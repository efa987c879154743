#pragma once

#include "compiler/ISyntaxTreeNode.h"

// Rewrites analysed and checked statement trees into the form the file
// makers pack.
class ITargetCodeGenerator {
public:
    virtual ~ITargetCodeGenerator() = default;

    // Rewrites the tree in place and returns its root.
    virtual ISyntaxTreeNode* Generate(ISyntaxTreeNode* root) = 0;
    // Offers every node of the tree, breadth-first, to the node handlers;
    // returns the root.
    virtual ISyntaxTreeNode* ApplyNodeHandlers(ISyntaxTreeNode* root) = 0;
};
