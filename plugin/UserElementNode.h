#pragma once

#include <map>
#include <string>
#include <vector>

#include "BusinessNode.h"

// User elements: the name of a user element becomes the statement text it
// stands for (回家 -> L1=1;L2=1).
class UserElementNode : public BusinessNode {
public:
    UserElementNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    bool Rewrite(IToken& token) const;
    // The elements from `name` through the descriptions that name one
    // another back to `name` (both ends `name`); empty when its description
    // never leads back to it.
    std::vector<std::string> CycleThrough(const std::string& name) const;

    // Each element to the elements whose names are words of its description,
    // also of a statement that it delays.
    std::map<std::string, std::vector<std::string>> m_named;
};
