#pragma once

#include <string>

#include "BusinessNode.h"

// Holidays: the name of a language element (春节) becomes a call of the
// holiday function with the element's ordinal.
class HolidayBusinessNode : public BusinessNode {
public:
    HolidayBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;
    bool IsOwnName(const std::string& word) const override;
};
