#pragma once

#include <memory>
#include <string>
#include <vector>

#include "compiler/SyntaxTreeNode.h"
#include "model/DataTypeFunctions.h"
#include "model/Token.h"

// Builds statement trees the way the parser shapes them: lexed and current
// texts equal, row and logic number 1.
namespace tree {

struct Deleter {
    void operator()(ISyntaxTreeNode* node) const { delete node; }
};
using Owned = std::unique_ptr<ISyntaxTreeNode, Deleter>;

inline ISyntaxTreeNode* Node(const std::string& text, int32_t kind, std::vector<ISyntaxTreeNode*> children = {})
{
    ISyntaxTreeNode* node = newSyntaxTreeNode(new Token(text, 0, 1, 1, kind), nullptr);
    for (ISyntaxTreeNode* child : children) {
        node->AddChild(child);
    }
    return node;
}

inline ISyntaxTreeNode* Op(const std::string& symbol, ISyntaxTreeNode* left, ISyntaxTreeNode* right)
{
    return Node(symbol, TokenOperator, {left, right});
}

inline ISyntaxTreeNode* Var(const std::string& name) { return Node(name, TokenNamedValue); }

inline ISyntaxTreeNode* Const(const std::string& text) { return Node(text, TokenConstant); }

inline ISyntaxTreeNode* Call(const std::string& name, std::vector<ISyntaxTreeNode*> arguments)
{
    return Node(name, TokenFunction, std::move(arguments));
}

inline ISyntaxTreeNode* Paren(ISyntaxTreeNode* node)
{
    node->SetParenthesized(true);
    return node;
}

// An explicit conversion written on the node, as "[int8]5".
inline ISyntaxTreeNode* Converted(int32_t dataType, ISyntaxTreeNode* node)
{
    node->GetTypeConvFlag()->SetFlag(true);
    node->GetTypeConvFlag()->SetDataType(dataType);
    return node;
}

// The current texts of the nodes, joined by blanks.
inline std::string Texts(const std::vector<ISyntaxTreeNode*>& nodes)
{
    std::string texts;
    for (ISyntaxTreeNode* node : nodes) {
        texts += (texts.empty() ? "" : " ") + node->GetToken()->GetText();
    }
    return texts;
}

}  // namespace tree
