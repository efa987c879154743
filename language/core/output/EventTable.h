#pragma once

#include <cstdint>

#include "model/MessageCodeTable.h"
#include "output/EventData.h"
#include "output/RowTable.h"

struct EventTableDescription {
    using Row = EventData;
    static constexpr const char* JsonKey = "eventIndexList";
    static constexpr const char* Name = VmTableNames::Event;
    static constexpr int PackFailedIndex = MessageRow::EventTablePackFailed;
    static int32_t SortKey(const EventData& row) { return row.variableId; }
};

// Per event variable the statements its change triggers, by variable id.
using EventTable = RowTable<EventTableDescription>;
