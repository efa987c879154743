#pragma once

#include <memory>

#include "Export.h"
#include "compiler/ISyntaxTreeNode.h"
#include "compiler/StrongTypeConvFlag.h"
#include "model/OwnedList.h"

class SyntaxTreeNode : public ISyntaxTreeNode {
public:
    // Takes the token (an empty one when null); records the parent pointer
    // without adding the node to the parent's children.
    SyntaxTreeNode(IToken* token, ISyntaxTreeNode* parent);
    ~SyntaxTreeNode() override;

    SyntaxTreeNode(const SyntaxTreeNode&) = delete;
    SyntaxTreeNode& operator=(const SyntaxTreeNode&) = delete;

    std::vector<ISyntaxTreeNode*>& GetChildren() override;
    ISyntaxTreeNode* GetParent() const override;
    IToken* GetToken() const override;
    int32_t GetDataType() const override;
    bool IsParenthesized() const override;
    IStrongTypeConvFlag* GetTypeConvFlag() const override;
    void SetParent(ISyntaxTreeNode* parent) override;
    void SetDataType(int32_t dataType) override;
    void SetParenthesized(bool parenthesized) override;
    bool IsInCondition() const override;
    bool IsFirstChild() const override;
    bool IsLeaf() const override;
    bool AddChild(ISyntaxTreeNode* child) override;
    bool InsertChild(int32_t index, ISyntaxTreeNode* child) override;
    bool RemoveChild(ISyntaxTreeNode* child) override;
    bool IsSameTree(ISyntaxTreeNode* other) const override;
    bool IsLogicalOperator() const override;
    bool IsComparison() const override;
    bool IsAssignment() const override;
    ISyntaxTreeNode* GetRoot() override;
    ISyntaxTreeNode* GetLeftmostLeaf() override;
    ISyntaxTreeNode* DeepCopy() const override;
    ISyntaxTreeNode* CopyNode() const override;
    std::string ToString() override;

private:
    bool HasChild(const ISyntaxTreeNode* child) const;
    // Whether child may be attached here: not null, not yet a child, and not
    // this node or one of its ancestors (which would make a cycle).
    bool CanAdopt(ISyntaxTreeNode* child) const;
    // Takes child out of its current parent's children and makes this node
    // its parent.
    void Adopt(ISyntaxTreeNode* child);

    ISyntaxTreeNode* parent;
    std::vector<ISyntaxTreeNode*> children;
    IToken* token;
    int32_t dataType = 0;
    // Held in the node, not on the heap: one allocation fewer per node.
    mutable StrongTypeConvFlag typeConvFlag;
    bool parenthesized = false;
};

// Puts `replacement` in node's place among the children of node's parent,
// taking it out of its own parent first, and hands node back without a
// parent: the caller owns it now. Null, and nothing changed, when node is no
// child of a parent or the parent refuses the replacement (see AddChild).
std::unique_ptr<ISyntaxTreeNode> ReplaceNode(ISyntaxTreeNode* node, ISyntaxTreeNode* replacement);

// Appends the subtree to the parent's children; the parent owns it then. A
// subtree that the parent refuses (see AddChild) is deleted; false then.
bool AttachChild(ISyntaxTreeNode* parent, std::unique_ptr<ISyntaxTreeNode> child);

// A walk from the top of a statement knows each node's side as it goes; these
// answer IsInCondition, IsComparison and IsAssignment from that, without the
// climb to the root that a chain of thousands of actions makes quadratic.

// What IsInCondition answers of `child` of `parent`, given the parent's answer.
bool IsChildInCondition(const ISyntaxTreeNode* parent, bool parentInCondition, const ISyntaxTreeNode* child);

// What IsInCondition answers of `parent`, given the answer of one of its
// children: the root stands on neither side.
bool IsParentInCondition(const ISyntaxTreeNode* parent, bool childInCondition);

// How many of postOrder, the nodes of the subtree in post-order (see
// ISyntaxTreeVistor::GetPostOrderNodes), lie in the condition: those come
// first. One climb for the subtree; 0 for an empty list.
std::size_t CountConditionNodes(ISyntaxTreeNode* subtree, const std::vector<ISyntaxTreeNode*>& postOrder);

// Whether IsComparison or IsAssignment holds of a node on the given side.
bool ComparesOrAssigns(const ISyntaxTreeNode* node, bool inCondition);

// Statement trees, one per statement, that the list owns.
using StatementList = OwnedList<std::vector<ISyntaxTreeNode*>>;

// A node made as SyntaxTreeNode(token, parent); the caller owns it or hands
// it to a parent through AddChild.
RULE_EXPORT ISyntaxTreeNode* newSyntaxTreeNode(IToken* token, ISyntaxTreeNode* parent);
