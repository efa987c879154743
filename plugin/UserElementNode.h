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
    bool IsOwnName(const std::string& word) const override;

private:
    // An element that a description names, and the word of the description
    // that names it: the element itself, or a device action.
    struct Named {
        std::string element;
        std::string word;
    };

    bool Rewrite(IToken& token) const;
    // The way from `name` through the descriptions that name one another
    // back to `name`: the elements, each device action that names the next
    // one right before it, both ends `name`; empty when its description
    // never leads back to it.
    std::vector<std::string> CycleThrough(const std::string& name) const;

    // Each element to the elements whose names are words of its description,
    // also of a statement that it delays, or words of the text that a device
    // action among them becomes (窗帘打开 names the element 打开 through
    // 窗帘=打开).
    std::map<std::string, std::vector<Named>> m_named;
};
