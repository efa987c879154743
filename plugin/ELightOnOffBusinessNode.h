#pragma once

#include "BusinessNode.h"
#include "compiler/WidePattern.h"

// English light phrases, in any letter case: "R light on" switches on every
// light of region R (or of every region below it), "all light off" every
// light off, "any light on" tests whether any light is on. The region name
// keeps its letter case.
class ELightOnOffBusinessNode : public BusinessNode {
public:
    ELightOnOffBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    bool Rewrite(ISyntaxTreeNode& node, IToken& token) const;

    WidePattern m_lightPattern;
};
