#pragma once

#include <optional>
#include <string>

#include "BusinessNode.h"
#include "ValueNameFinder.h"

// Device actions: an application variable followed by one of the project's
// value names (窗帘打开, also as 当窗帘打开时) becomes "variable=value name",
// a comparison in the condition and an assignment among the actions.
class DeviceActionBusinessNode : public BusinessNode {
public:
    DeviceActionBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;
    // The text that the word, a device action, becomes; none when it is no
    // device action.
    std::optional<std::string> ActionText(const std::string& word) const;

private:
    ValueNameFinder m_valueNames;
};
