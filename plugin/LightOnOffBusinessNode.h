#pragma once

#include "BusinessNode.h"
#include "compiler/WidePattern.h"

// Chinese light phrases: R灯亮 switches on every light of region R (or of
// every region below it), 全部灯灭 every light off, 任一灯亮时 tests whether
// any light is on.
class LightOnOffBusinessNode : public BusinessNode {
public:
    LightOnOffBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    bool Rewrite(ISyntaxTreeNode& node, IToken& token) const;

    WidePattern m_lightPattern;
};
