/*
 * Describes to RowTable how state-machine rows are held: their type, JSON key, table name, message
 * row for a failed pack, and the number they are sorted by.
 */
#pragma once

#include <cstdint>

#include "model/MessageCodeTable.h"
#include "output/RowTable.h"
#include "output/StatusInfo.h"

struct StatusInfoTableDescription {
    using Row = StatusInfo;
    static constexpr const char* JsonKey = "statusInfoList";
    static constexpr const char* Name = VmTableNames::StatusInfo;
    static constexpr int PackFailedIndex = MessageRow::StateMachineInfoPackFailed;
    static int32_t SortKey(const StatusInfo& row) { return row.statusId; }
};

// One row per state machine, by table number.
using StatusInfoTable = RowTable<StatusInfoTableDescription>;
