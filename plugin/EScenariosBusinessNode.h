#pragma once

#include "BusinessNode.h"
#include "compiler/WidePattern.h"

// English scene words: a scene page's name followed by a mode phrase
// ("Hall reverse switching") becomes a call of the scene function with the
// page's ordinal and the mode. The mode phrase is recognised in small
// letters only; a name without one is declined.
class EScenariosBusinessNode : public BusinessNode {
public:
    EScenariosBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    bool Rewrite(IToken& token) const;

    WidePattern m_forwardPattern;
    WidePattern m_reversePattern;
};
