#pragma once

#include <cstdint>
#include <string>

#include "model/BasicData.h"
#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

// One variable of the virtual machine.
class VariableOut : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // "variableId", "variableKey", "variableType", "dataType" (the virtual
    // machine's code), "defaultValue" (the bare value; null when it is
    // unset). Sets variableType first.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Reads nothing: the tables are never read back.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue&) override {}

    // The variable's packed row; null after message 5680 when the default
    // value is unset. Sets variableType first. The caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log) const;

    // -2 for a variable of the virtual machine (class id -2), else -1.
    int32_t ComputeVariableType() const;

    int32_t variableId = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t objectId = ORLIX::RapidJsonHelper::lc_int_missing;
    // The class id the store keeps (for a variable the store adds itself,
    // the negative object id it was added with).
    int32_t classId = ORLIX::RapidJsonHelper::lc_int_missing;
    // Recomputed from classId each time the row is written or packed.
    mutable int32_t variableType = ORLIX::RapidJsonHelper::lc_int_missing;
    std::string variableKey;
    int32_t dataType = ORLIX::RapidJsonHelper::lc_int_missing;
    BasicData defaultValue;
};
