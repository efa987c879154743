#pragma once

#include <cstdint>
#include <string>

#include "compiler/ISyntaxTreeNode.h"

// Small questions asked of a node's token.

inline int32_t KindOf(const ISyntaxTreeNode* node) { return node->GetToken()->GetKind(); }

inline const std::string& TextOf(const ISyntaxTreeNode* node) { return node->GetToken()->GetText(); }

inline const std::string& LexedTextOf(const ISyntaxTreeNode* node) { return node->GetToken()->GetLexedText(); }

// The node is there and was lexed as `text`.
inline bool IsLexed(const ISyntaxTreeNode* node, const char* text)
{
    return node != nullptr && LexedTextOf(node) == text;
}

// The node is there and is an operator.
inline bool IsOperatorNode(const ISyntaxTreeNode* node) { return node != nullptr && KindOf(node) == TokenOperator; }
