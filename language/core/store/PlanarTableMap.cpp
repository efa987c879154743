#include "store/PlanarTableMap.h"

using namespace ORLIX::RapidJsonHelper;

void BuildPlanarTableMap(PlanarTableMap& map, JsonArray<PlanarTable>& tables)
{
    int32_t index = 0;
    for (PlanarTable& table : tables.items) {
        table.tableIndex = index++;
        map.items.emplace(table.tableName, table);
    }
}

bool GetPlanarTableCell(const PlanarTableMap& map, const std::string& tableName, uint64_t row,
                        uint64_t column, bool checkCell, std::string& message, int32_t& tableNumber)
{
    const auto found = map.items.find(tableName);
    if (found == map.items.end()) {
        message = "不存在二维表{" + tableName + "}";
        return false;
    }
    const PlanarTable& table = found->second;
    if (checkCell) {
        const auto& rows = table.tableData.items;
        if (row >= rows.size()) {
            message = "二维表{" + tableName + "}不存在第{" + std::to_string(row) + "}行数据";
            return false;
        }
        if (column >= rows[row].items.size()) {
            message = "二维表{" + tableName + "}不存在第{" + std::to_string(row) + "}行第{" +
                      std::to_string(column) + "}列数据";
            return false;
        }
    }
    tableNumber = table.tableIndex;
    return true;
}
