/*
 * Follows planar tables from JSON text to the lookup of a cell. Reading fills cells, rows and
 * tables; BuildPlanarTableMap then files a list of tables by name and numbers those that hold
 * cells, and GetPlanarTableCell answers from that map with a table number or a message. The map
 * has to be built before a lookup, and building again with a second list can change the numbers
 * already given.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "store/PlanarTableMap.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

struct CellCase {
    const char* json;
    const char* key;
    const char* value;
};

TEST(PlanarTableCell, ReadsTextsAndLeavesAbsentOnesEmpty)
{
    const CellCase cases[] = {
        {R"({"key":"a","value":"开"})", "a", "开"}, {"{}", "", ""},
        {R"({"value":null})", "", "lc_str_null"},   {R"({"key":1,"value":[]})", "lc_str_invalid", "lc_str_invalid"},
        {R"({"Value":"x","key ":"y"})", "", ""},    {R"("cell")", "", ""},
    };
    for (const CellCase& c : cases) {
        PlanarTableCell cell;
        // Reading succeeds even when a member has the wrong type; the fault survives only as a
        // marker in the text. Null becomes lc_str_null, a number or an array lc_str_invalid, while
        // an absent key leaves "". Keys must match exactly, so "Value" and "key " count as absent.
        ASSERT_TRUE(cell.FromJsonString(c.json)) << c.json;
        EXPECT_EQ(cell.key, c.key) << c.json;
        EXPECT_EQ(cell.value, c.value) << c.json;
        // Writing does not reverse reading: a cell that holds texts still writes nothing.
        EXPECT_EQ(cell.ToJsonString(), "") << c.json;
    }
}

// Number of cells of each row.
std::vector<size_t> Shape(const PlanarTable& table)
{
    std::vector<size_t> shape;
    for (const auto& row : table.tableData.items)
        shape.push_back(row.items.size());
    return shape;
}

struct TableCase {
    const char* json;
    const char* tableName;
    std::vector<size_t> shape;
};

TEST(PlanarTable, ReadsNameAndRowsOfAnyShape)
{
    const TableCase cases[] = {
        {R"({"tableName":"表","tableData":[[{"value":"1"},{"value":"2"}],[{"value":"3"}],[]]})", "表", {2, 1, 0}},
        {"{}", "", {}},
        {R"({"tableName":null,"tableData":null})", "lc_str_null", {}},
        {R"({"tableName":5,"tableData":{}})", "lc_str_invalid", {}},
        // A row that is no array is an empty row; a cell that is no object an empty cell.
        {R"({"tableData":[5,[1,"x"]]})", "", {0, 2}},
        // "tableData" given twice appends both.
        {R"({"tableData":[[{}]],"tableData":[[]]})", "", {1, 0}},
        {"[]", "", {}},
    };
    for (const TableCase& c : cases) {
        PlanarTable table;
        // Set before reading, so that a read which reset the number would show.
        table.tableIndex = 7;
        ASSERT_TRUE(table.FromJsonString(c.json)) << c.json;
        EXPECT_EQ(table.tableName, c.tableName) << c.json;
        EXPECT_EQ(Shape(table), c.shape) << c.json;
        EXPECT_EQ(table.tableIndex, 7) << c.json;  // not read from JSON
        EXPECT_EQ(table.ToJsonString(), "") << c.json;
    }

    PlanarTable cells;
    ASSERT_TRUE(cells.FromJsonString(R"({"tableData":[[1,{"key":"k","value":"v"}]]})"));
    // The number 1 is no object but still takes column 0, which keeps the sound cell after it in
    // column 1.
    EXPECT_EQ(cells.tableData.items[0].items[0].value, "");
    EXPECT_EQ(cells.tableData.items[0].items[1].key, "k");
    EXPECT_EQ(cells.tableData.items[0].items[1].value, "v");
}

TEST(PlanarTable, ListsOfTablesWriteArraysWithoutRecords)
{
    JsonArray<PlanarTable> tables;
    ASSERT_TRUE(tables.FromJsonString(R"([{"tableName":"a","tableData":[[{"value":"1"}],[]]},{}])"));
    ASSERT_EQ(tables.items.size(), 2u);
    // Both tables are held, yet the list writes none of them, because a table's own text is empty.
    // Rows are arrays and write their brackets, so two rows give "[[],[]]" even though the first
    // holds a cell.
    EXPECT_EQ(tables.ToJsonString(), "[]");
    EXPECT_EQ(tables.items[0].tableData.ToJsonString(), "[[],[]]");
}

// gtest makes a new fixture for each test, so the second list added in the numbering test does not
// reach the lookup test.
class PlanarTableLookUp : public testing::Test {
protected:
    void SetUp() override
    {
        // "二" twice: the first stays in the map; "三" is third in the list.
        ASSERT_TRUE(
            tables.FromJsonString(R"([{"tableName":"二","tableData":[[{"value":"a"},{"value":"b"}],[{"value":"c"}]]},)"
                                  R"({"tableName":"一","tableData":[[]]},)"
                                  R"({"tableName":"二","tableData":[]},)"
                                  R"({"tableName":"三"}])"));
        BuildPlanarTableMap(map, tables);
    }

    JsonArray<PlanarTable> tables;
    PlanarTableMap map;
};

TEST_F(PlanarTableLookUp, NumbersTablesAsTheyArePackedAndKeepsTheFirstOfAName)
{
    ASSERT_EQ(map.items.size(), 3u);
    EXPECT_EQ(map.items.at("二").tableIndex, 0);
    // Two rows show that the first "二" was kept, since the later one has none.
    EXPECT_EQ(map.items.at("二").tableData.items.size(), 2u);
    // Without cells a table is not packed and has no number.
    EXPECT_EQ(map.items.at("一").tableIndex, -1);
    EXPECT_EQ(map.items.at("三").tableIndex, -1);

    // The numbers follow the names' bytes (ASCII first, then GBK 二 B6FE,
    // 三 C8FD, 一 D2BB), not the list, and count only tables with cells; a
    // second list adds only names the map does not hold yet.
    JsonArray<PlanarTable> more;
    ASSERT_TRUE(more.FromJsonString(R"([{"tableName":"c","tableData":[[{"value":"1"}]]},)"
                                    R"({"tableName":"a","tableData":[[],[]]},)"
                                    R"({"tableName":"b","tableData":[[],[{}]]},)"
                                    R"({"tableName":"一","tableData":[[{},{}]]}])"));
    // Of the four new tables "一" is already held, so the map grows from three names to six. In
    // byte order "a" has rows but no cell and is skipped, "b" gets 0, "c" gets 1 and "二" moves
    // from 0 to 2. A number taken before this build no longer fits.
    BuildPlanarTableMap(map, more);
    const std::pair<const char*, int32_t> numbers[] = {{"a", -1}, {"b", 0},   {"c", 1},
                                                       {"二", 2}, {"三", -1}, {"一", -1}};
    ASSERT_EQ(map.items.size(), 6u);
    for (const auto& number : numbers)
        EXPECT_EQ(map.items.at(number.first).tableIndex, number.second) << number.first;
    // The second list brought a "一" with two cells; the held one keeps its single empty row and
    // therefore its -1.
    EXPECT_EQ(map.items.at("一").tableData.items[0].items.size(), 0u);
}

struct LookUpCase {
    const char* table;
    uint64_t row;
    uint64_t column;
    bool checkCell;
    bool found;
    int32_t tableNumber;  // when found
    const char* message;  // when not found
};

TEST_F(PlanarTableLookUp, FindsCellsByRowAndColumn)
{
    // Without checkCell the row and column are ignored: "二" is found at UINT64_MAX twice, and a
    // table without cells is refused as a whole. With checkCell the row is tested before the
    // column, so "三", which has no rows, fails on row 0, while "一", whose only row is empty, fails
    // on column 0. An unknown name is refused either way.
    const LookUpCase cases[] = {
        {"二", 0, 0, true, true, 0, ""},
        {"二", 0, 1, true, true, 0, ""},
        {"二", 1, 0, true, true, 0, ""},
        {"三", 9, 9, false, false, 0, "二维表{三}不存在数据"},
        {"一", 0, 0, false, false, 0, "二维表{一}不存在数据"},
        {"二", UINT64_MAX, UINT64_MAX, false, true, 0, ""},
        {"二", 1, 1, true, false, 0, "二维表{二}不存在第{1}行第{1}列数据"},
        {"二", 2, 0, true, false, 0, "二维表{二}不存在第{2}行数据"},
        {"二", UINT64_MAX, 0, true, false, 0, "二维表{二}不存在第{18446744073709551615}行数据"},
        {"二", 0, 18446744073709551615u, true, false, 0, "二维表{二}不存在第{0}行第{18446744073709551615}列数据"},
        {"一", 0, 0, true, false, 0, "二维表{一}不存在第{0}行第{0}列数据"},
        {"三", 0, 0, true, false, 0, "二维表{三}不存在第{0}行数据"},
        {"四", 0, 0, true, false, 0, "不存在二维表{四}"},
        {"四", 0, 0, false, false, 0, "不存在二维表{四}"},
        {"", 0, 0, false, false, 0, "不存在二维表{}"},
    };
    for (const LookUpCase& c : cases) {
        // Both outputs start with values no case expects as a result, so each case also shows that
        // a hit leaves the message alone and a miss leaves the number alone.
        std::string message = "unchanged";
        int32_t tableNumber = -5;
        const bool found = GetPlanarTableCell(map, c.table, c.row, c.column, c.checkCell, message, tableNumber);
        const std::string where = std::string(c.table) + " " + std::to_string(c.row) + "," + std::to_string(c.column);
        EXPECT_EQ(found, c.found) << where;
        EXPECT_EQ(tableNumber, c.found ? c.tableNumber : -5) << where;
        EXPECT_EQ(message, c.found ? "unchanged" : c.message) << where;
    }
}

}  // namespace
