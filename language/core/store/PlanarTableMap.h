#pragma once

#include <cstdint>
#include <string>

#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMap.h"
#include "store/PlanarTable.h"

using PlanarTableMap = ORLIX::RapidJsonHelper::JsonMap<PlanarTable>;

// Numbers each table of the list by its position (in the list itself) and
// files a copy under its name; of tables named alike the first stays in the
// map, the later ones still count for the positions.
void BuildPlanarTableMap(PlanarTableMap& map, ORLIX::RapidJsonHelper::JsonArray<PlanarTable>& tables);

// Looks up a table and, when checkCell is set, one of its cells. On success
// sets tableNumber to the table's position and returns true; on failure sets
// message and returns false.
bool GetPlanarTableCell(const PlanarTableMap& map, const std::string& tableName, uint64_t row,
                        uint64_t column, bool checkCell, std::string& message, int32_t& tableNumber);
