#pragma once

#include <cstdint>

#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/JsonMember.h"

// One state machine: its table number, initial state and whether it is the
// main table.
class StatusInfo : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // "statusId", "beginStatus", "isMain".
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;

    // The row's packed bytes; never null, since every write fits. The
    // caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log) const;

    int32_t statusId = ORLIX::RapidJsonHelper::lc_int_missing;
    int32_t beginStatus = ORLIX::RapidJsonHelper::lc_int_missing;
    // 1 for the main table, else 0.
    int32_t isMain = ORLIX::RapidJsonHelper::lc_int_missing;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
