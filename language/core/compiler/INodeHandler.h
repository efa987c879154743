#pragma once

#include "compiler/ISyntaxTreeNode.h"

// A hook of the target-code generator that is offered the nodes of a tree.
class INodeHandler {
public:
    virtual ~INodeHandler() = default;

    // Whether the handlers after this one may see the node.
    virtual bool HandleNode(ISyntaxTreeNode* node) = 0;
};
