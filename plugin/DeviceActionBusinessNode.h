#pragma once

#include <string>
#include <vector>

#include "BusinessNode.h"
#include "ValueNameFinder.h"

// Device actions: a device of the plug-in's table followed by a value name of
// that device's own variable (窗帘打开, also as 当窗帘打开时) becomes
// "device=value name", a comparison in the condition and an assignment among
// the actions. A word that reads so in two ways is refused (5410).
class DeviceActionBusinessNode : public BusinessNode {
public:
    DeviceActionBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;
    // Every text that the word becomes as a device action, each once: a
    // device, possibly qualified by its region, and a value name of its
    // variable that together are the whole word, with or without the opener
    // and a time suffix around them. None when the word is no device action;
    // several when it reads in several ways.
    std::vector<std::string> ActionTexts(const std::string& word) const;

private:
    ValueNameFinder m_valueNames;
};
