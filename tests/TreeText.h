#pragma once

#include <string>
#include <vector>

#include "compiler/ISyntaxTreeNode.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/Token.h"

// A tree as text that shows its shape: an operator node with two children as
// "[left op right]", a call as "name(arguments)", any other node with
// children as "text(children)", a parenthesised node inside "(" and ")", a
// missing node as "null".
inline std::string TreeText(ISyntaxTreeNode* node)
{
    if (!node)
        return "null";
    const IToken* token = node->GetToken();
    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
    std::string text;
    if (token->GetKind() == TokenOperator && children.size() == 2) {
        text = "[" + TreeText(children[0]) + token->GetText() + TreeText(children[1]) + "]";
    } else {
        text = token->GetText();
        if (token->GetKind() == TokenFunction || !children.empty()) {
            text += "(";
            for (std::size_t i = 0; i < children.size(); ++i)
                text += (i == 0 ? "" : ",") + TreeText(children[i]);
            text += ")";
        }
    }
    return node->IsParenthesized() ? "(" + text + ")" : text;
}

// The product's infix form of each tree.
inline std::vector<std::string> InfixTexts(const std::vector<ISyntaxTreeNode*>& trees)
{
    std::vector<std::string> texts;
    for (ISyntaxTreeNode* tree : trees)
        texts.push_back(SyntaxTreeVistor(nullptr).ToInfixString(tree));
    return texts;
}
