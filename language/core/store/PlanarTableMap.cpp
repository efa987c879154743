/*
 * Builds the name-ordered map of planar tables and answers lookups in it. BuildPlanarTableMap has
 * to run first, because GetPlanarTableCell hands out the numbers it stores in the map's entries.
 */
#include "store/PlanarTableMap.h"

using namespace ORLIX::RapidJsonHelper;

void BuildPlanarTableMap(PlanarTableMap& map, const JsonArray<PlanarTable>& tables)
{
    for (const PlanarTable& table : tables.items)
        map.items.emplace(table.tableName, table);
    int32_t packed = 0;
    // Numbers go to the map's copies, not to the tables of the list. With "a" and "c" holding
    // cells and "b" none, they become 0, -1 and 1.
    for (auto& entry : map.items)
        entry.second.tableIndex = entry.second.HasCells() ? packed++ : -1;
}

bool GetPlanarTableCell(const PlanarTableMap& map, const std::string& tableName, uint64_t row, uint64_t column,
                        bool checkCell, std::string& message, int32_t& tableNumber)
{
    const auto found = map.items.find(tableName);
    if (found == map.items.end()) {
        message = "不存在二维表{" + tableName + "}";
        return false;
    }
    const PlanarTable& table = found->second;
    // Without a row and a column to test, a table without cells must still
    // fail: it is not in the controller's file, so it has no number.
    if (!checkCell && !table.HasCells()) {
        message = "二维表{" + tableName + "}不存在数据";
        return false;
    }
    if (checkCell) {
        const auto& rows = table.tableData.items;
        // Row and column count from 0. The row is tested first because the column test indexes
        // rows with it.
        if (row >= rows.size()) {
            message = "二维表{" + tableName + "}不存在第{" + std::to_string(row) + "}行数据";
            return false;
        }
        if (column >= rows[row].items.size()) {
            message = "二维表{" + tableName + "}不存在第{" + std::to_string(row) + "}行第{" + std::to_string(column) +
                      "}列数据";
            return false;
        }
    }
    tableNumber = table.tableIndex;
    return true;
}
