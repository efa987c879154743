#pragma once

#include <cstdint>

#include "model/CFunction.h"
#include "model/MessageCodeTable.h"
#include "output/RowTable.h"

struct FunctionTableDescription {
    using Row = CFunction;
    static constexpr const char* JsonKey = "funDatasList";
    static constexpr const char* Name = VmTableNames::Function;
    static constexpr int PackFailedIndex = MessageRow::FunctionTablePackFailed;
    static int32_t SortKey(const CFunction& row) { return row.GetId(); }
};

// The functions the virtual machine calls, a copy of every overload, by function id.
using FunctionTable = RowTable<FunctionTableDescription>;
