#include "compiler/SyntaxTreeVistor.h"

#include <queue>

#include "model/DataTypeFunctions.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"

namespace {

// Text of a node in the prefix, infix and postfix forms: a blank (or the
// conversion written on it in brackets) before the current text.
std::string NodeText(ISyntaxTreeNode* node)
{
    const IStrongTypeConvFlag* flag = node->GetTypeConvFlag();
    if (flag->GetFlag()) {
        return " [" + GetDataTypeName(flag->GetDataType()) + "]" + node->GetToken()->GetText();
    }
    return " " + node->GetToken()->GetText();
}

std::string TaggedText(ISyntaxTreeNode* node)
{
    switch (node->GetToken()->GetKind()) {
    case TokenNamedValue:
        return "V" + node->GetToken()->GetText();
    case TokenConstant:
        return "C" + node->GetToken()->GetText();
    case TokenFunction:
        return "F" + node->GetToken()->GetText();
    default:
        return node->GetToken()->GetText();
    }
}

// The operator row of the node's lexed text, if it is an operator symbol.
const COperator* OperatorOf(ISyntaxTreeNode* node)
{
    return FindOperator(node->GetToken()->GetLexedText());
}

bool NeedsParentheses(ISyntaxTreeNode* node)
{
    if (node->IsParenthesized()) {
        return true;
    }
    const int32_t kind = node->GetToken()->GetKind();
    ISyntaxTreeNode* parent = node->GetParent();
    if ((kind != TokenOperator && kind != TokenNamedValue) || !parent) {
        return false;
    }
    const COperator* own = OperatorOf(node);
    const COperator* above = OperatorOf(parent);
    if (!own || !above) {
        return false;
    }
    // Chains are left-associative: a right operand of equal priority needs them.
    return own->GetPriority() < above->GetPriority() ||
           (own->GetPriority() == above->GetPriority() && !node->IsFirstChild());
}

// The infix procedure shared by the plain and the tagged form.
void RenderInfix(ISyntaxTreeNode* node, bool tagged, std::string& out)
{
    if (!node) {
        return;
    }
    const std::string text = tagged ? TaggedText(node) : NodeText(node);
    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
    if (node->GetToken()->GetKind() == TokenFunction) {
        if (node->IsParenthesized()) {
            out += "(";
        }
        out += text;
        out += "(";
        for (std::size_t i = 0; i < children.size(); ++i) {
            if (i > 0) {
                out += ",";
            }
            RenderInfix(children[i], tagged, out);
        }
        out += ")";
        if (node->IsParenthesized()) {
            out += ")";
        }
        return;
    }
    const bool open = NeedsParentheses(node);
    if (open) {
        out += "(";
    }
    if (children.size() == 1 && node->GetToken()->GetText() == OperatorSymbols::Caret) {
        out += text;
        RenderInfix(children.front(), tagged, out);
    } else {
        if (!children.empty()) {
            RenderInfix(children.front(), tagged, out);
        }
        out += text;
        for (std::size_t i = 1; i < children.size(); ++i) {
            RenderInfix(children[i], tagged, out);
        }
    }
    if (open) {
        out += tagged ? ")" : " )";
    }
}

void RenderPrefix(ISyntaxTreeNode* node, std::string& out)
{
    if (!node) {
        return;
    }
    out += NodeText(node);
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        RenderPrefix(child, out);
    }
}

void RenderPostfix(ISyntaxTreeNode* node, std::string& out)
{
    if (!node) {
        return;
    }
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        RenderPostfix(child, out);
    }
    out += NodeText(node);
}

// Hands every node to visit breadth-first, one level at a time; endLevel runs
// after the last node of each level.
template <typename Visit, typename EndLevel>
void WalkLevels(ISyntaxTreeNode* root, Visit visit, EndLevel endLevel)
{
    std::queue<ISyntaxTreeNode*> pending;
    if (root) {
        pending.push(root);
    }
    while (!pending.empty()) {
        for (std::size_t count = pending.size(); count > 0; --count) {
            ISyntaxTreeNode* node = pending.front();
            pending.pop();
            visit(node);
            for (ISyntaxTreeNode* child : node->GetChildren()) {
                if (child) {
                    pending.push(child);
                }
            }
        }
        endLevel();
    }
}

void CollectLeaves(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>& leaves)
{
    if (!node) {
        return;
    }
    if (node->IsLeaf()) {
        leaves.push_back(node);
        return;
    }
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        CollectLeaves(child, leaves);
    }
}

} // namespace

SyntaxTreeVistor::SyntaxTreeVistor(IData* data) : data(data) {}

std::string SyntaxTreeVistor::DrawTree(ISyntaxTreeNode* root) const
{
    std::string drawing;
    WalkLevels(
        root,
        [&drawing](ISyntaxTreeNode* node) {
            if (!node->GetToken()) {
                drawing += "null?";
            } else if (node->IsParenthesized()) {
                drawing += "(" + node->GetToken()->GetText() + ")   ";
            } else {
                drawing += node->GetToken()->GetText() + "   ";
            }
        },
        [&drawing] { drawing += "\n"; });
    return drawing;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeVistor::BreadthFirstNodes(ISyntaxTreeNode* root) const
{
    std::vector<ISyntaxTreeNode*> nodes;
    WalkLevels(
        root, [&nodes](ISyntaxTreeNode* node) { nodes.push_back(node); }, [] {});
    return nodes;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeVistor::LeavesBreadthFirst(ISyntaxTreeNode* root) const
{
    std::vector<ISyntaxTreeNode*> leaves;
    WalkLevels(
        root,
        [&leaves](ISyntaxTreeNode* node) {
            if (node->IsLeaf()) {
                leaves.push_back(node);
            }
        },
        [] {});
    return leaves;
}

void SyntaxTreeVistor::CollectPreOrder(ISyntaxTreeNode* node,
                                       std::vector<ISyntaxTreeNode*>& nodes) const
{
    if (!node) {
        return;
    }
    nodes.push_back(node);
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        CollectPreOrder(child, nodes);
    }
}

std::string SyntaxTreeVistor::ToPrefixString(ISyntaxTreeNode* root) const
{
    std::string text;
    RenderPrefix(root, text);
    return text;
}

std::string SyntaxTreeVistor::ToInfixString(ISyntaxTreeNode* root) const
{
    std::string text;
    RenderInfix(root, false, text);
    return text;
}

void SyntaxTreeVistor::CollectPostOrder(ISyntaxTreeNode* node,
                                        std::vector<ISyntaxTreeNode*>& nodes) const
{
    if (!node) {
        return;
    }
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        CollectPostOrder(child, nodes);
    }
    nodes.push_back(node);
}

std::string SyntaxTreeVistor::ToPostfixString(ISyntaxTreeNode* root) const
{
    std::string text;
    RenderPostfix(root, text);
    return text;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeVistor::GetPostOrderNodes(ISyntaxTreeNode* root) const
{
    std::vector<ISyntaxTreeNode*> nodes;
    CollectPostOrder(root, nodes);
    return nodes;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeVistor::GetPreOrderNodes(ISyntaxTreeNode* root) const
{
    std::vector<ISyntaxTreeNode*> nodes;
    CollectPreOrder(root, nodes);
    return nodes;
}

std::string SyntaxTreeVistor::ToTaggedString(ISyntaxTreeNode* root) const
{
    std::string text;
    RenderInfix(root, true, text);
    return text;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeVistor::CollectSubNodes(ISyntaxTreeNode* node) const
{
    std::vector<ISyntaxTreeNode*> leaves;
    CollectLeaves(node, leaves);
    return leaves;
}

ISyntaxTreeVistor* newSyntaxTreeVistor(IData* data) { return new SyntaxTreeVistor(data); }
