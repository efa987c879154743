#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/ISyntaxTreeNode.h"

// Rewrites and compares the conditions of statement trees. The rewriting
// operations may replace the top node they are given, so it must hang below
// a parent, from which the caller reads the result. The slot order is a
// contract with the separately built plug-in: never reorder, insert or
// remove operations.
class ISyntaxTreeTranslater {
public:
    virtual ~ISyntaxTreeTranslater() = default;

    // The index of the node's first occurrence, or -1.
    virtual int32_t IndexOf(std::vector<ISyntaxTreeNode*> nodes, ISyntaxTreeNode* node) = 0;
    // Pushes prefix "^" nodes down through inner and outer operators, then
    // distributes outer over inner until no inner stands directly below an
    // outer.
    virtual void DistributeOperators(ISyntaxTreeNode* top, const std::string& inner, const std::string& outer) = 0;
    // Distributes "," over "+": the condition becomes an or-combination of
    // and-terms.
    virtual void ToNormalForm(ISyntaxTreeNode* top) = 0;
    // Both vectors hold pairwise equal trees, in any order.
    virtual bool IsSameTreeSet(std::vector<ISyntaxTreeNode*> first, std::vector<ISyntaxTreeNode*> second) = 0;
    // The terms of both conditions, split at the operator, are the same set.
    virtual bool IsSameCondition(ISyntaxTreeNode* first, ISyntaxTreeNode* second, const std::string& op) = 0;
    // New "@" statements, one per or-term of the statement's condition in
    // breadth-first order, each with a copy of the term and of the result;
    // none when the root is not "@". The caller owns them.
    virtual std::vector<ISyntaxTreeNode*> SplitStatement(ISyntaxTreeNode* statement) = 0;
    // The nodes below the "@", ":" and "+" levels, breadth-first.
    virtual std::vector<ISyntaxTreeNode*> SplitTerms(ISyntaxTreeNode* node) = 0;
};
