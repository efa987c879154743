#pragma once

#include "model/ILanguageDebug.h"
#include "model/ParameterDataParent.h"

// The member "parameterData" of the project: its four groups. Written as "{}"
// whatever they hold.
class ParameterData : public ORLIX::RapidJsonHelper::JsonBase {
public:
    ParameterDataParent appParameterDataVm;
    ParameterDataParent appParameterDataLc;
    ParameterDataParent systemParameterDataVm;
    ParameterDataParent systemParameterDataLc;

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Each group key that is present and not null is read into its group; a
    // key given twice is read twice.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;

    // Reports the first number that is no byte value (an integer of 0 to 255)
    // in a group given as an array, groups in the order above, as a wrongly
    // typed member "binBytes" of that group (message code 5006 with the
    // keywords "tableName" and "fieldName", level error) and returns false;
    // true when every group's numbers are bytes.
    bool CheckByteGroups(ILanguageDebug& log) const;
};
