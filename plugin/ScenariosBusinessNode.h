#pragma once

#include <string>

#include "BusinessNode.h"

// Chinese scene words: a scene page's name, possibly followed by a mode word
// (客厅正序切换), becomes a call of the scene function with the page's
// ordinal and the mode.
class ScenariosBusinessNode : public BusinessNode {
public:
    ScenariosBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;
    bool IsOwnName(const std::string& word) const override;

private:
    bool Rewrite(IToken& token) const;
};
