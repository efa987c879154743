/*
 * Renders a syntax tree as text and flattens it into node lists, calling no setter on the nodes.
 * The text forms run through recursive helpers that append to one shared string, while the lists
 * come either from a level-by-level walk or from recursive walks in pre-order or post-order. A
 * null root gives an empty string or list. The lists hold plain pointers into the tree, so they
 * are usable only while the tree lives. Tokens are read without a null check except in DrawTree,
 * so the other text forms need a token on each node.
 */
#include "compiler/SyntaxTreeVistor.h"

#include <algorithm>

#include "model/DataTypeFunctions.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"

namespace {

// Appends the text of a node in the prefix, infix and postfix forms: a blank
// (or the conversion written on it in brackets) before the current text.
void AppendNodeText(ISyntaxTreeNode* node, std::string& out)
{
    // A node must supply a flag object even when no conversion is written on it, since GetFlag is
    // what tells the two cases apart.
    const IStrongTypeConvFlag* flag = node->GetTypeConvFlag();
    if (flag->GetFlag()) {
        out += " [";
        out += GetDataTypeName(flag->GetDataType());
        out += "]";
    } else {
        out += " ";
    }
    out += node->GetToken()->GetText();
}

// Appends the current text after the letter of the operand's kind.
void AppendTaggedText(ISyntaxTreeNode* node, std::string& out)
{
    switch (node->GetToken()->GetKind()) {
    case TokenNamedValue:
        out += "V";
        break;
    case TokenConstant:
        out += "C";
        break;
    case TokenFunction:
        out += "F";
        break;
    // Operators and the remaining kinds get no letter, just their text.
    default:
        break;
    }
    out += node->GetToken()->GetText();
}

// The operator row of the node's lexed text, if it is an operator symbol.
const COperator* OperatorOf(ISyntaxTreeNode* node) { return FindOperator(node->GetToken()->GetLexedText()); }

// Brackets the node already carries are kept; otherwise its priority is compared with its
// parent's. In a-(b-c) the inner minus has equal priority and is not the first child, so it gets
// brackets, while in a-b-c the inner minus is the first child and gets none. A node without a
// parent needs none of its own.
bool NeedsParentheses(ISyntaxTreeNode* node)
{
    if (node->IsParenthesized()) {
        return true;
    }
    // Named values pass this test too, but only one whose lexed text is in the operator table gets
    // beyond the lookup below.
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
    const auto appendText = [node, tagged, &out] {
        if (tagged) {
            AppendTaggedText(node, out);
        } else {
            AppendNodeText(node, out);
        }
    };
    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
    // A call is finished here and never reaches NeedsParentheses: its argument list already
    // delimits it, so only brackets it carries itself are written around it. A call without
    // children still gets its empty pair.
    if (node->GetToken()->GetKind() == TokenFunction) {
        if (node->IsParenthesized()) {
            out += "(";
        }
        appendText();
        out += "(";
        // The comma depends on the index and not on the child, so a null argument still leaves its
        // place in the list.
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
    // Decided before anything is appended, because the opening bracket has to stand before the
    // left operand.
    const bool open = NeedsParentheses(node);
    if (open) {
        out += "(";
    }
    // A caret with one child is a prefix operator. Any other node with a single child takes the
    // branch below, which writes the operand first and the node's text after it.
    if (children.size() == 1 && node->GetToken()->GetText() == OperatorSymbols::Caret) {
        appendText();
        RenderInfix(children.front(), tagged, out);
    } else {
        if (!children.empty()) {
            RenderInfix(children.front(), tagged, out);
        }
        // The text comes once, after the first child; a leaf writes nothing but this.
        appendText();
        for (std::size_t i = 1; i < children.size(); ++i) {
            RenderInfix(children[i], tagged, out);
        }
    }
    if (open) {
        // In the plain form each text brings its own leading blank, so a bracketed sum becomes "(
        // a + b )"; the blank before the closing bracket keeps it even. The tagged form has no
        // blanks.
        out += tagged ? ")" : " )";
    }
}

// Writes no brackets, as the order alone shows the structure: a+b*c gives " + a * b c".
void RenderPrefix(ISyntaxTreeNode* node, std::string& out)
{
    if (!node) {
        return;
    }
    AppendNodeText(node, out);
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        RenderPrefix(child, out);
    }
}

// The mirror of RenderPrefix, with operands ahead of their operator: a+b*c gives " a b c * +".
void RenderPostfix(ISyntaxTreeNode* node, std::string& out)
{
    if (!node) {
        return;
    }
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        RenderPostfix(child, out);
    }
    AppendNodeText(node, out);
}

// Most statement trees have fewer nodes: a walk collects them into a vector
// reserved once.
constexpr std::size_t UsualTreeSize = 32;

// Appends every node to `nodes` breadth-first, root first, children in order;
// the list doubles as the queue of the walk. endLevel(first, end) runs once
// the nodes of a level, the indexes first to end, are all in the list.
template <typename EndLevel>
void CollectLevels(ISyntaxTreeNode* root, std::vector<ISyntaxTreeNode*>& nodes, EndLevel endLevel)
{
    nodes.clear();
    nodes.reserve(UsualTreeSize);
    if (root) {
        nodes.push_back(root);
    }
    // For a root with two leaf children the levels are 0 to 1, then 1 to 3; after that nothing new
    // was appended, first equals the size and the walk ends.
    for (std::size_t first = 0; first < nodes.size();) {
        const std::size_t end = nodes.size();
        endLevel(first, end);
        // The end was fixed before this loop, so children appended here belong to the next level.
        // Nodes are reached by index because push_back may move the vector's storage.
        for (; first < end; ++first) {
            for (ISyntaxTreeNode* child : nodes[first]->GetChildren()) {
                if (child) {
                    nodes.push_back(child);
                }
            }
        }
    }
}

// Descends in child order and stops at each leaf, so the result follows the written order of the
// operands.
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

}  // namespace

SyntaxTreeVistor::SyntaxTreeVistor(IData* store) : store(store) {}

std::string SyntaxTreeVistor::DrawTree(ISyntaxTreeNode* root) const
{
    std::string drawing;
    std::vector<ISyntaxTreeNode*> nodes;
    // The callback captures the list by reference while the walk is still filling it, and gets
    // indexes rather than iterators, which stay valid as the list grows. For a+b the drawing has
    // one line with the plus and a second with a and b.
    CollectLevels(root, nodes, [&drawing, &nodes](std::size_t first, std::size_t end) {
        for (std::size_t at = first; at < end; ++at) {
            const ISyntaxTreeNode* node = nodes[at];
            if (!node->GetToken()) {
                drawing += "null?";
            } else if (node->IsParenthesized()) {
                drawing += "(" + node->GetToken()->GetText() + ")   ";
            } else {
                drawing += node->GetToken()->GetText() + "   ";
            }
        }
        drawing += "\n";
    });
    return drawing;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeVistor::BreadthFirstNodes(ISyntaxTreeNode* root) const
{
    std::vector<ISyntaxTreeNode*> nodes;
    // The level boundaries are of no interest here, hence the empty callback.
    CollectLevels(root, nodes, [](std::size_t, std::size_t) {});
    return nodes;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeVistor::LeavesBreadthFirst(ISyntaxTreeNode* root) const
{
    std::vector<ISyntaxTreeNode*> nodes = BreadthFirstNodes(root);
    // remove_if keeps the order of what stays, so leaves nearer the root come first: a*b+c gives
    // c, a, b here, but a, b, c from CollectSubNodes.
    nodes.erase(std::remove_if(nodes.begin(), nodes.end(), [](const ISyntaxTreeNode* node) { return !node->IsLeaf(); }),
                nodes.end());
    return nodes;
}

// Appends without clearing, so a caller can gather several trees in one list.
void SyntaxTreeVistor::CollectPreOrder(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>& nodes) const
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

// A node enters the list after all its operands, so a reader going forward meets the operands
// first. Like CollectPreOrder it appends to what is there.
void SyntaxTreeVistor::CollectPostOrder(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>& nodes) const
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
    nodes.reserve(UsualTreeSize);
    CollectPostOrder(root, nodes);
    return nodes;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeVistor::GetPreOrderNodes(ISyntaxTreeNode* root) const
{
    std::vector<ISyntaxTreeNode*> nodes;
    nodes.reserve(UsualTreeSize);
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
    leaves.reserve(UsualTreeSize);
    CollectLeaves(node, leaves);
    return leaves;
}

// The object comes from new and passes to the caller, who has to delete it.
ISyntaxTreeVistor* newSyntaxTreeVistor(IData* store) { return new SyntaxTreeVistor(store); }
