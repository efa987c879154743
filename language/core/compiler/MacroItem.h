#pragma once

#include <cstdint>
#include <string>

#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonBase.h"

// One item of the macro table "macroData": "key", "classNameList",
// "paramCount", "valueList". Read-only: it writes nothing.
class MacroItem : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // The macro's name as statements write it; empty when absent.
    std::string key;
    // Classes of the related objects this item is meant for.
    ORLIX::RapidJsonHelper::JsonArray<std::string> classNameList;
    // Number of arguments a call must have; 0 when absent or no integer.
    int32_t paramCount = 0;
    // Value texts with the placeholders "#0", "#1" ... for the arguments.
    ORLIX::RapidJsonHelper::JsonArray<std::string> valueList;

    // The key and every class name are trimmed; the values are not.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;
};
