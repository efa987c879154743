#pragma once

#include <cstdint>
#include <string>

#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMap.h"
#include "store/PlanarTable.h"

using PlanarTableMap = ORLIX::RapidJsonHelper::JsonMap<PlanarTable>;

// Files a copy of each table of the list under its name (of tables named
// alike the first stays), then numbers the tables of the map as they are
// packed into the controller's file: in the order of their names, counting
// only the tables that hold cells (PackPlanarTables leaves the others out).
// A table without cells gets -1.
void BuildPlanarTableMap(PlanarTableMap& map, const ORLIX::RapidJsonHelper::JsonArray<PlanarTable>& tables);

// Looks up a table and, when checkCell is set, one of its cells. On success
// sets tableNumber to the table's number and returns true; on failure sets
// message and returns false. A table without cells fails also when checkCell
// is not set: it has no number.
bool GetPlanarTableCell(const PlanarTableMap& map, const std::string& tableName, uint64_t row, uint64_t column,
                        bool checkCell, std::string& message, int32_t& tableNumber);
