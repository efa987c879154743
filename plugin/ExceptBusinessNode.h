#pragma once

#include "BusinessNode.h"
#include "compiler/WidePattern.h"

// Chinese exclusion phrases: 除了A|B外其它灯亮 switches on every light but
// the lights A and B (application variables, plain or with their region in
// front).
class ExceptBusinessNode : public BusinessNode {
public:
    ExceptBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    bool Rewrite(ISyntaxTreeNode& node, IToken& token) const;

    WidePattern m_framePattern;
    WidePattern m_lightPattern;
    WidePattern m_othersPattern;
};
