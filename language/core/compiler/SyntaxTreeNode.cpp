/*
 * Builds and queries the syntax tree of a statement, in which a node owns its token and its
 * children and deletes them with itself. Links run both ways, a children vector down and a parent
 * pointer up; adding and inserting keep the two in step by asking CanAdopt first and then calling
 * Adopt. The subtree under the root's first child is the condition, and the side a node stands on
 * decides whether an Assign symbol compares or assigns. The free functions answer that question
 * from a side already known, or move subtrees while passing ownership on.
 */
#include "compiler/SyntaxTreeNode.h"

#include <algorithm>
#include <queue>
#include <utility>

#include "compiler/SyntaxTreeVistor.h"
#include "model/SharedConstants.h"
#include "model/Token.h"

namespace {

// Assign is in the list because inside a condition it tests for equality; callers must settle the
// side first.
bool IsComparisonText(const std::string& text)
{
    using namespace OperatorSymbols;
    for (const char* symbol : {Assign, Equal, NotEqual, GreaterEqual, LessEqual, Greater, Less}) {
        if (text == symbol) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The token is never null after this, so the text comparisons below read it without a check.
SyntaxTreeNode::SyntaxTreeNode(IToken* token, ISyntaxTreeNode* parent)
    : parent(parent), token(token ? token : new Token())
{}

// Deletes the whole subtree but leaves the parent's children vector alone, so a node still listed
// there must be removed before it is deleted on its own.
SyntaxTreeNode::~SyntaxTreeNode()
{
    delete token;
    for (ISyntaxTreeNode* child : children) {
        delete child;
    }
}

std::vector<ISyntaxTreeNode*>& SyntaxTreeNode::GetChildren() { return children; }

ISyntaxTreeNode* SyntaxTreeNode::GetParent() const { return parent; }

IToken* SyntaxTreeNode::GetToken() const { return token; }

int32_t SyntaxTreeNode::GetDataType() const { return dataType; }

bool SyntaxTreeNode::IsParenthesized() const { return parenthesized; }

IStrongTypeConvFlag* SyntaxTreeNode::GetTypeConvFlag() const { return &typeConvFlag; }

// Changes the upward pointer only; neither the old nor the new parent's children vector is
// touched.
void SyntaxTreeNode::SetParent(ISyntaxTreeNode* parent) { this->parent = parent; }

void SyntaxTreeNode::SetDataType(int32_t dataType) { this->dataType = dataType; }

void SyntaxTreeNode::SetParenthesized(bool parenthesized) { this->parenthesized = parenthesized; }

// The root itself is on neither side and gives false. For a root with children c and a, every node
// in c's subtree climbs to c and gives true, those under a give false.
bool SyntaxTreeNode::IsInCondition() const
{
    if (!parent) {
        return false;
    }
    // Climb to the node whose parent is the root.
    const ISyntaxTreeNode* node = this;
    // The check above guarantees a parent at the start, and each step moves only to a node that
    // has one, so the double GetParent never meets null.
    while (node->GetParent()->GetParent()) {
        node = node->GetParent();
    }
    return node->IsFirstChild();
}

bool SyntaxTreeNode::IsFirstChild() const
{
    return parent && !parent->GetChildren().empty() && parent->GetChildren().front() == this;
}

bool SyntaxTreeNode::IsLeaf() const { return children.empty(); }

bool SyntaxTreeNode::HasChild(const ISyntaxTreeNode* child) const
{
    return std::find(children.begin(), children.end(), child) != children.end();
}

bool SyntaxTreeNode::CanAdopt(ISyntaxTreeNode* child) const
{
    if (!child || HasChild(child)) {
        return false;
    }
    // A leaf is no ancestor of this node unless it is this node: a copy or
    // parse that adds leaves need not climb a chain of thousands of actions.
    if (child->GetChildren().empty()) {
        return child != this;
    }
    // Starting at this node rather than its parent also rejects adopting itself.
    for (const ISyntaxTreeNode* node = this; node; node = node->GetParent()) {
        if (node == child) {
            return false;
        }
    }
    return true;
}

// Call only after CanAdopt has agreed. A child built with this node as its parent is not in the
// vector yet, so there is nothing to take out in that case.
void SyntaxTreeNode::Adopt(ISyntaxTreeNode* child)
{
    // A node in two children vectors would be deleted twice.
    if (ISyntaxTreeNode* oldParent = child->GetParent(); oldParent && oldParent != this) {
        oldParent->RemoveChild(child);
    }
    child->SetParent(this);
}

// On false nothing has changed and the caller still owns the child; on true this node will delete
// it.
bool SyntaxTreeNode::AddChild(ISyntaxTreeNode* child)
{
    if (!CanAdopt(child)) {
        return false;
    }
    Adopt(child);
    if (children.empty()) {
        children.reserve(2);  // most operators take two operands
    }
    children.push_back(child);
    return true;
}

// An index equal to the number of children appends. All checks run before Adopt, so a refused
// child stays with its old parent.
bool SyntaxTreeNode::InsertChild(int32_t index, ISyntaxTreeNode* child)
{
    if (index < 0 || static_cast<std::size_t>(index) > children.size() || !CanAdopt(child)) {
        return false;
    }
    Adopt(child);
    // Adopt never touches this node's children, so the index still holds.
    children.insert(children.begin() + index, child);
    return true;
}

// Neither deletes the child nor clears its parent pointer; the caller becomes responsible for it.
bool SyntaxTreeNode::RemoveChild(ISyntaxTreeNode* child)
{
    auto found = std::find(children.begin(), children.end(), child);
    if (!child || found == children.end()) {
        return false;
    }
    children.erase(found);
    return true;
}

// Compares token text, child count and child order level by level, with a queue instead of
// recursion. Data type and parentheses do not count.
bool SyntaxTreeNode::IsSameTree(ISyntaxTreeNode* other) const
{
    if (!other) {
        return false;
    }
    auto sameNode = [](const std::string& text, const std::vector<ISyntaxTreeNode*>& nodeChildren,
                       ISyntaxTreeNode* otherNode) {
        return text == otherNode->GetToken()->GetText() && nodeChildren.size() == otherNode->GetChildren().size();
    };
    if (!sameNode(token->GetText(), children, other)) {
        return false;
    }
    std::queue<std::pair<ISyntaxTreeNode*, ISyntaxTreeNode*>> pending;
    auto queueChildren = [&pending](const std::vector<ISyntaxTreeNode*>& left,
                                    const std::vector<ISyntaxTreeNode*>& right) {
        // sameNode has already found both lists equally long, so right[i] is in range.
        for (std::size_t i = 0; i < left.size(); ++i) {
            pending.emplace(left[i], right[i]);
        }
    };
    queueChildren(children, other->GetChildren());
    while (!pending.empty()) {
        auto [left, right] = pending.front();
        pending.pop();
        // Two empty slots in the same position match; one empty slot against a node does not.
        if (!left || !right) {
            if (left != right) {
                return false;
            }
            continue;
        }
        if (!sameNode(left->GetToken()->GetText(), left->GetChildren(), right)) {
            return false;
        }
        queueChildren(left->GetChildren(), right->GetChildren());
    }
    return true;
}

bool SyntaxTreeNode::IsLogicalOperator() const
{
    const std::string& text = token->GetText();
    return text == OperatorSymbols::And || text == OperatorSymbols::Or;
}

bool SyntaxTreeNode::IsComparison() const { return IsInCondition() && IsComparisonText(token->GetText()); }

bool SyntaxTreeNode::IsAssignment() const { return !IsInCondition() && token->GetText() == OperatorSymbols::Assign; }

// The root's own answer is false even though its first child is in the condition, so below the
// root the child's position decides; further down the side is inherited.
bool IsChildInCondition(const ISyntaxTreeNode* parent, bool parentInCondition, const ISyntaxTreeNode* child)
{
    return parent->GetParent() ? parentInCondition : child->IsFirstChild();
}

bool IsParentInCondition(const ISyntaxTreeNode* parent, bool childInCondition)
{
    return parent->GetParent() && childInCondition;
}

// With a root over a condition of 3 nodes and an action of 2, post-order lists 6 nodes, the
// condition's top has index 2, and the result is 3.
std::size_t CountConditionNodes(ISyntaxTreeNode* subtree, const std::vector<ISyntaxTreeNode*>& postOrder)
{
    if (postOrder.empty()) {
        return 0;
    }
    // Below the root a subtree lies wholly on one side, so one answer covers all its nodes.
    if (subtree->GetParent()) {
        return subtree->IsInCondition() ? postOrder.size() : 0;
    }
    const std::vector<ISyntaxTreeNode*>& sides = subtree->GetChildren();
    if (sides.empty() || !sides.front()) {
        return 0;
    }
    // The condition side is the last of its own nodes in post-order.
    return static_cast<std::size_t>(std::find(postOrder.begin(), postOrder.end(), sides.front()) - postOrder.begin()) +
           1;
}

bool ComparesOrAssigns(const ISyntaxTreeNode* node, bool inCondition)
{
    const std::string& text = node->GetToken()->GetText();
    return inCondition ? IsComparisonText(text) : text == OperatorSymbols::Assign;
}

ISyntaxTreeNode* SyntaxTreeNode::GetRoot()
{
    ISyntaxTreeNode* node = this;
    while (node->GetParent()) {
        node = node->GetParent();
    }
    return node;
}

// Also stops at a node whose first child slot is null, so the result is not necessarily a leaf.
ISyntaxTreeNode* SyntaxTreeNode::GetLeftmostLeaf()
{
    ISyntaxTreeNode* node = this;
    while (!node->GetChildren().empty() && node->GetChildren().front()) {
        node = node->GetChildren().front();
    }
    return node;
}

// The copy has no parent and belongs to the caller. Null children are left out, so later siblings
// move up one place in the copy.
ISyntaxTreeNode* SyntaxTreeNode::DeepCopy() const
{
    ISyntaxTreeNode* rootCopy = CopyNode();
    // Pairs of (source node, its copy), breadth-first; those from `next` on
    // still have their children to copy.
    std::vector<std::pair<ISyntaxTreeNode*, ISyntaxTreeNode*>> copied;
    auto copyChildren = [&copied](const std::vector<ISyntaxTreeNode*>& sourceChildren, ISyntaxTreeNode* copy) {
        for (ISyntaxTreeNode* child : sourceChildren) {
            if (child) {
                ISyntaxTreeNode* childCopy = child->CopyNode();
                copy->AddChild(childCopy);
                copied.emplace_back(child, childCopy);
            }
        }
    };
    copyChildren(children, rootCopy);
    for (std::size_t next = 0; next < copied.size(); ++next) {
        // Taken by value: copyChildren appends to the same vector, and a reallocation would leave
        // a reference dangling.
        const auto [source, copy] = copied[next];
        copyChildren(source->GetChildren(), copy);
    }
    return rootCopy;
}

// The token is cloned because each node deletes its own. Children and parent are not carried over.
ISyntaxTreeNode* SyntaxTreeNode::CopyNode() const
{
    auto* copy = new SyntaxTreeNode(token->Clone(), nullptr);
    copy->parenthesized = parenthesized;
    copy->dataType = dataType;
    copy->typeConvFlag = typeConvFlag;
    return copy;
}

std::string SyntaxTreeNode::ToString() { return SyntaxTreeVistor(nullptr).ToInfixString(this); }

std::unique_ptr<ISyntaxTreeNode> ReplaceNode(ISyntaxTreeNode* node, ISyntaxTreeNode* replacement)
{
    ISyntaxTreeNode* parent = node->GetParent();
    if (!parent) {
        return nullptr;
    }
    std::vector<ISyntaxTreeNode*>& siblings = parent->GetChildren();
    const auto at = std::find(siblings.begin(), siblings.end(), node);
    // Inserting before removing lets a refusal leave the tree as it was. With children [a, node,
    // c] the index is 1, giving [a, replacement, node, c] and, after the removal, [a, replacement,
    // c].
    if (at == siblings.end() || !parent->InsertChild(static_cast<int32_t>(at - siblings.begin()), replacement)) {
        return nullptr;
    }
    parent->RemoveChild(node);
    // RemoveChild leaves this pointer set, and a later AddChild elsewhere would consult the old
    // parent.
    node->SetParent(nullptr);
    return std::unique_ptr<ISyntaxTreeNode>(node);
}

bool AttachChild(ISyntaxTreeNode* parent, std::unique_ptr<ISyntaxTreeNode> child)
{
    if (!parent->AddChild(child.get())) {
        return false;
    }
    // Released only once the parent has accepted, so exactly one owner exists on either path.
    child.release();
    return true;
}

ISyntaxTreeNode* newSyntaxTreeNode(IToken* token, ISyntaxTreeNode* parent) { return new SyntaxTreeNode(token, parent); }
