#pragma once

#include <string>
#include <vector>

#include "BusinessNode.h"

// Device actions: a device of the plug-in's table with a value name of that
// device's own variable directly after or before it (窗帘打开, 打开窗帘, also as
// 当窗帘打开时) becomes "device=value name", a comparison in the condition and
// an assignment among the actions. A word that reads so in two ways is
// refused (5410).
class DeviceActionBusinessNode : public BusinessNode {
public:
    DeviceActionBusinessNode(IData* data, ISHData* shData);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

protected:
    // The device phrases are this recogniser's own reading.
    std::string OtherReading(const std::string& word, const std::string& text) const override;
};
