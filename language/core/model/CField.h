#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "rapidjsonhelper/JsonBase.h"

// A typed field: one parameter of a function row ("paramList"), the type part
// of a project variable and the parameter types of a function record. Only
// "dataType" and "valueDescription" travel in JSON; the kind, bounds and
// entries are filled when the value description is parsed.
class CField : public ORLIX::RapidJsonHelper::JsonBase {
public:
    CField();

    int32_t dataTypeId = 0;  // GetDataTypeByName of dataType; 0 when unknown
    std::string dataType;
    std::string valueDescription;
    int32_t descriptionKind = 0;  // 0 none, 1 range, 2 enumeration, 3 malformed
    std::string rangeLow;
    std::string rangeHigh;
    std::map<std::string, std::string> enumEntries;  // name to value text

    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Both texts are trimmed, then the data-type id follows the name. The
    // value description is not folded from full-width punctuation.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;
};
