/*
 * Checks how planar tables are numbered and packed into one byte section with a list of offsets.
 * Map parses JSON and lets BuildPlanarTableMap assign each table its index; PackPlanarTables then
 * takes the finished map as const. The two steps therefore have to skip the same tables and agree
 * on the order, or an index would point at another table's offset.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Messages.h"
#include "VmRows.h"
#include "output/PackPlanarTables.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

// A parse failure is recorded without ending the test, since a fatal assertion cannot be used in a
// function that returns a value.
PlanarTableMap Map(const std::string& json)
{
    JsonArray<PlanarTable> tables;
    EXPECT_TRUE(tables.FromJsonString(json));
    PlanarTableMap map;
    BuildPlanarTableMap(map, tables);
    return map;
}

// The tables in name order, without those that hold no cells; the number a
// compiled call carries is the table's place among the offsets.
TEST(PackPlanarTables, PacksTablesWithCellsInNameOrderAsTheyAreNumbered)
{
    const PlanarTableMap map = Map(R"([{"tableName":"c","tableData":[[{"value":"3"}]]},)"
                                   R"({"tableName":"a","tableData":[[],[]]},)"
                                   R"({"tableName":"d"},)"
                                   R"({"tableName":"b","tableData":[[{"key":"k","value":"1"},{"value":"2"}]]}])");
    QuietLog log;
    std::vector<unsigned char> bytes = {0xee};
    std::vector<int32_t> offsets = {-1};
    ASSERT_TRUE(PackPlanarTables(map, &log, bytes, offsets));
    // Table b takes six bytes: one row (91) of two cells (92), then a1 31 and a1 32. Table c
    // therefore starts at 6. The cell key "k" leaves no bytes.
    EXPECT_EQ(HexText(bytes), "ee 91 92 a1 31 a1 32 91 91 a1 33");
    EXPECT_EQ(offsets, (std::vector<int32_t>{-1, 0, 6}));
    EXPECT_EQ(map.items.at("b").tableIndex, 0);
    EXPECT_EQ(map.items.at("c").tableIndex, 1);
    // Two empty rows count as no cells, just like absent data, and both give index -1.
    EXPECT_EQ(map.items.at("a").tableIndex, -1);
    EXPECT_EQ(map.items.at("d").tableIndex, -1);
    EXPECT_FALSE(log.HasError());
}

TEST(PackPlanarTables, AnEmptyMapPacksToNothing)
{
    QuietLog log;
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    EXPECT_TRUE(PackPlanarTables(PlanarTableMap(), &log, bytes, offsets));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(offsets.empty());
}

TEST(PackPlanarTables, TracesEveryTableAndCellWhenVerbose)
{
    const PlanarTableMap map = Map(R"([{"tableName":"表","tableData":[[{"value":"开"}]]},{"tableName":"空"}])");
    QuietLog log;
    log.SetVerbose(true);
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    ASSERT_TRUE(PackPlanarTables(map, &log, bytes, offsets));
    // A table without cells is still traced by name, though it adds no bytes. The second hex
    // column is the packed sequence reversed. Note the order: 表 comes first although its UTF-8
    // bytes sort after those of 空.
    EXPECT_EQ(TextsAt(log, DebugLevel),
              (std::vector<std::string>{
                  "********** 二维表 *********",
                  "表名：表",
                  "  行数 1，字节流-小端模式，小端编码0x91，大端编码0x91",
                  "  列数 1，字节流-小端模式，小端编码0x91，大端编码0x91",
                  "    单元格的值 开，字节流-小端模式，小端编码0xA3 E5 BC 80，大端编码0x80 BC E5 A3",
                  "",
                  "表名：空",
                  "",
              }));
}

}  // namespace
