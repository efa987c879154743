#pragma once

#include <cstdint>

#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

// One statement registered under an event variable. The state-machine files
// (VM file types 0 and 1) use tableNo and conditionNo, the other files
// conditionNo and the three event-execution numbers; the makers leave
// -2147483648 in the fields their file does not use.
class EventItem : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // "tableNo", "conditionNo" for the state-machine files; else "statusNo",
    // "trueActionNo", "falseActionNo", "conditionNo".
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // The keys the item's own vmFileType writes.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;

    // The item's packed bytes; never null, since every write fits. The
    // caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log) const;

    static constexpr std::size_t PackedSize = 36;

    int32_t tableNo = ORLIX::RapidJsonHelper::lc_int_missing;
    // The statement's condition: its row index in its table (state-machine
    // files) or its condition number.
    int32_t conditionNo = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t statusNo = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t trueActionNo = ORLIX::RapidJsonHelper::lc_int_missing;
    // -1 when the statement has no false action.
    int32_t falseActionNo = ORLIX::RapidJsonHelper::lc_int_missing;
    // The file the item is made for; never written itself.
    int32_t vmFileType = ORLIX::RapidJsonHelper::lc_int_missing;
};
