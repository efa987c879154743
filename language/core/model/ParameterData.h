#pragma once

#include <string>
#include <vector>

#include "model/ParameterDataParent.h"

// The member "parameterData" of the project: its four groups. Written as "{}"
// whatever they hold.
class ParameterData : public ORLIX::RapidJsonHelper::JsonBase {
public:
    ParameterDataParent appParameterDataVm;
    ParameterDataParent appParameterDataLc;
    ParameterDataParent systemParameterDataVm;
    ParameterDataParent systemParameterDataLc;
    // Groups present that are neither object nor array, or, but for the
    // application group, a non-empty array; they stay empty.
    std::vector<std::string> wronglyTypedGroups;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Each group key that is present and not null is read into its group; a
    // key given twice is read twice.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;
};
