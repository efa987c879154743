#pragma once

#include <cstdint>

#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "output/EventItem.h"
#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMember.h"

// The statements that one event variable triggers, in registration order.
class EventData : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // "variableId", "itemList".
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;

    // The variable id, then the items as an array of their packed bytes;
    // null after message 5682 when an item cannot be packed. The caller frees
    // the result.
    PackedBytes* Pack(ILanguageDebug* log) const;

    int32_t variableId = ORLIX::RapidJsonHelper::lc_int_missing;
    ORLIX::RapidJsonHelper::JsonArray<EventItem> itemList;

private:
    // The keys in written order, each with its member (see RecordMembers).
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member);
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};
