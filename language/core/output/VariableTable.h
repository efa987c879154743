/*
 * Describes to RowTable how variable rows are held: their type, JSON key, table name, message row
 * for a failed pack, and the id they are sorted by.
 */
#pragma once

#include <cstdint>

#include "model/MessageCodeTable.h"
#include "output/RowTable.h"
#include "output/VariableOut.h"

struct VariableTableDescription {
    using Row = VariableOut;
    static constexpr const char* JsonKey = "variableList";
    static constexpr const char* Name = VmTableNames::Variable;
    static constexpr int PackFailedIndex = MessageRow::VariableTablePackFailed;
    static int32_t SortKey(const VariableOut& row) { return row.variableId; }
};

// The virtual machine's variables, by variable id.
using VariableTable = RowTable<VariableTableDescription>;
