#pragma once

#include <string>
#include <vector>

#include "Export.h"
#include "compiler/ISyntaxTreeNode.h"

class IData;

// Walks and renders statement trees without changing them. The node lists
// point into the tree and own nothing. The slot order is a contract with the
// separately built plug-in: never reorder, insert or remove operations.
class ISyntaxTreeVistor {
public:
    virtual ~ISyntaxTreeVistor() = default;

    // One line per level, breadth-first; every line ends with a line feed.
    virtual std::string DrawTree(ISyntaxTreeNode* root) const = 0;
    // Every node, breadth-first, root first, children in order.
    virtual std::vector<ISyntaxTreeNode*> BreadthFirstNodes(ISyntaxTreeNode* root) const = 0;
    // The nodes without children, breadth-first.
    virtual std::vector<ISyntaxTreeNode*> LeavesBreadthFirst(ISyntaxTreeNode* root) const = 0;
    // Appends the node, then the subtree of each child in order.
    virtual void CollectPreOrder(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>& nodes) const = 0;
    virtual std::string ToPrefixString(ISyntaxTreeNode* root) const = 0;
    // Each operand or operator as a blank and its text, with the parentheses
    // the operator priorities need.
    virtual std::string ToInfixString(ISyntaxTreeNode* root) const = 0;
    // Appends the subtree of each child in order, then the node.
    virtual void CollectPostOrder(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>& nodes) const = 0;
    virtual std::string ToPostfixString(ISyntaxTreeNode* root) const = 0;
    virtual std::vector<ISyntaxTreeNode*> GetPostOrderNodes(ISyntaxTreeNode* root) const = 0;
    virtual std::vector<ISyntaxTreeNode*> GetPreOrderNodes(ISyntaxTreeNode* root) const = 0;
};

// A visitor on the store; the caller owns it.
RULE_EXPORT ISyntaxTreeVistor* newSyntaxTreeVistor(IData* data);
