#pragma once

#include "BusinessNode.h"
#include "compiler/WidePattern.h"

// English exclusion phrases, in any letter case: "except A|B light off"
// switches off every light but the lights A and B, whose names keep their
// letter case.
class EExceptBusinessNode : public BusinessNode {
public:
    EExceptBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    bool Rewrite(ISyntaxTreeNode& node, IToken& token) const;

    WidePattern m_openerPattern;
    WidePattern m_lightPattern;
};
