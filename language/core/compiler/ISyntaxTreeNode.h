#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "compiler/IStrongTypeConvFlag.h"
#include "model/IToken.h"

// One node of a statement tree. A node owns its children, its token and its
// conversion flag; deleting a root deletes the whole statement. The root of a
// compiled statement is "@": child 0 the condition, child 1 the result.
// The slot order is a contract with the separately built plug-in: never
// reorder, insert or remove operations.
class ISyntaxTreeNode {
public:
    virtual ~ISyntaxTreeNode() = default;

    // Callers may edit the vector directly.
    virtual std::vector<ISyntaxTreeNode*>& GetChildren() = 0;
    virtual ISyntaxTreeNode* GetParent() const = 0;
    virtual IToken* GetToken() const = 0;
    virtual int32_t GetDataType() const = 0;
    virtual bool IsParenthesized() const = 0;
    virtual IStrongTypeConvFlag* GetTypeConvFlag() const = 0;
    // Stores the pointer only; no children vector is touched.
    virtual void SetParent(ISyntaxTreeNode* parent) = 0;
    virtual void SetDataType(int32_t dataType) = 0;
    virtual void SetParenthesized(bool parenthesized) = 0;
    // The node lies below the root, in the subtree of the root's first child.
    virtual bool IsInCondition() const = 0;
    virtual bool IsFirstChild() const = 0;
    virtual bool IsLeaf() const = 0;
    // Appends the child and makes this node its parent; a child that has
    // another parent is taken out of that parent's children first. Refuses
    // null, a present child, this node and its ancestors.
    virtual bool AddChild(ISyntaxTreeNode* child) = 0;
    // As AddChild, inserting before index (0 to the number of children).
    virtual bool InsertChild(int32_t index, ISyntaxTreeNode* child) = 0;
    // Removes the first occurrence; the child is neither deleted nor
    // given a new parent pointer.
    virtual bool RemoveChild(ISyntaxTreeNode* child) = 0;
    // Same current texts and shapes, compared breadth-first.
    virtual bool IsSameTree(ISyntaxTreeNode* other) const = 0;
    // The current text is "," or "+".
    virtual bool IsLogicalOperator() const = 0;
    // A comparison (or "=") in the condition.
    virtual bool IsComparison() const = 0;
    // A "=" outside the condition.
    virtual bool IsAssignment() const = 0;
    virtual ISyntaxTreeNode* GetRoot() = 0;
    virtual ISyntaxTreeNode* GetLeftmostLeaf() = 0;
    // A copy of the subtree that shares nothing with it and has no parent.
    virtual ISyntaxTreeNode* DeepCopy() const = 0;
    // A copy of this node alone: cloned token, no parent, no children.
    virtual ISyntaxTreeNode* CopyNode() const = 0;
    // The infix rendering of the subtree.
    virtual std::string ToString() = 0;
};
