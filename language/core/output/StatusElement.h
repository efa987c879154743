#pragma once

#include <cstdint>
#include <string>

#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

// One row of a state-machine transfer table, keyed by (tableNo, rowIndex,
// status). A next state of 0 is written as -1, in JSON and packed.
class StatusElement : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // "id", "trueActionId", "trueNextStatus", "falseActionId",
    // "falseNextStatus", "trueSequence", "falseSequence". Sets id first to
    // the key joined by ",".
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // The keys it writes, but not the key fields.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;

    // The row's packed bytes; never null, since every write fits. The
    // caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log) const;

    mutable std::string id;
    int32_t tableNo = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t rowIndex = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t status = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t trueActionId = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t trueNextStatus = ORLIX::RapidJsonHelper::lc_int_missing;
    // -1 when the row has no false action.
    int32_t falseActionId = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t falseNextStatus = ORLIX::RapidJsonHelper::lc_int_missing;
    // The execution-sequence descriptions of the two branches.
    std::string trueSequence;
    std::string falseSequence;
};
