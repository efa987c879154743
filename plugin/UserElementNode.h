#pragma once

#include "BusinessNode.h"

// User elements: the name of a user element becomes the statement text it
// stands for (回家 -> L1=1;L2=1).
class UserElementNode : public BusinessNode {
public:
    UserElementNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    bool Rewrite(IToken& token) const;
};
