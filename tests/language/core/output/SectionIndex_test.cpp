/*
 * Checks the bytes that the index builders produce for the file's sections. A width is first
 * worked out from the length of the data section, and the builders then write entries with offsets
 * of that width. Key fields take two bytes whatever the width, high byte first, and a field that
 * does not fit is reported through the log with no entry written.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Messages.h"
#include "VmRows.h"
#include "model/IntegerBytes.h"
#include "output/MediaSections.h"
#include "output/SectionIndex.h"

namespace {

struct WidthCase {
    uint32_t dataLength;
    int32_t lastOffset;  // of a row at the section's last byte
    const char* index;  // entries for offsets 0 and lastOffset
};

TEST(SectionIndex, OffsetsTakeTheWidthTheDataLengthAsksFor)
{
    const WidthCase cases[] = {
        {1, 0, "00 00"},
        {255, 254, "00 fe"},
        {256, 255, "00 00 00 ff"},
        {65535, 65534, "00 00 ff fe"},
        {65536, 65535, "00 00 00 00 ff ff"},
        {16777216, 16777215, "00 00 00 00 00 ff ff ff"},
    };
    for (const WidthCase& c : cases) {
        SCOPED_TRACE(c.dataLength);
        // The width must hold the data length, not just the last offset: 256 bytes of data end at
        // offset 255, which fits one byte, yet the entries take two.
        const uint8_t width = BytesOfEntryLen(c.dataLength);
        EXPECT_EQ(HexText(MakeOffsetIndex({0, c.lastOffset}, width)), HexText(Hex(c.index)));
    }
    EXPECT_EQ(BytesOfEntryLen(0), 0u);
    EXPECT_TRUE(MakeOffsetIndex({}, 0).empty());
}

TEST(SectionIndex, TransferEntriesCarryTheRowKeyInTwoBytesEach)
{
    QuietLog log;
    std::vector<unsigned char> index = {0xee};
    // The builder appends, so the ee already in the vector stays in front. A length of 301 asks
    // for two-byte offsets: 300 becomes 01 2c and row index 256 becomes 01 00.
    ASSERT_TRUE(MakeTransferIndex(&log, {{1, 0, 2, 0}, {65535, 256, 0, 300}}, BytesOfEntryLen(301), index));
    EXPECT_EQ(HexText(index), "ee 00 01 00 00 00 02 00 00 ff ff 01 00 00 00 01 2c");
    EXPECT_FALSE(log.HasError());
}

TEST(SectionIndex, LogicEntriesCarryTheTableNumberOnlyInStateMachineFiles)
{
    QuietLog log;
    const std::vector<LogicIndexEntry> entries = {{3, 17, 0}, {4, 1, 200}};
    std::vector<unsigned char> stateMachine;
    ASSERT_TRUE(MakeLogicIndex(&log, entries, true, 1, stateMachine));
    EXPECT_EQ(HexText(stateMachine), "00 03 00 11 00 00 04 00 01 c8");
    std::vector<unsigned char> eventExecution;
    ASSERT_TRUE(MakeLogicIndex(&log, entries, false, 2, eventExecution));
    EXPECT_EQ(HexText(eventExecution), "00 11 00 00 00 01 00 c8");
    EXPECT_FALSE(log.HasError());

    // The index section of each logic type.
    std::map<int32_t, int> logicIndexes;
    for (const IndexSection& index : IndexSections) {
        if (index.entries == IndexEntries::Logic)
            logicIndexes[index.logicType] = index.id;
    }
    // The ids do not follow the type numbers: type 3 has the lowest, 14.
    EXPECT_EQ(logicIndexes, (std::map<int32_t, int>{{1, 15}, {2, 16}, {3, 14}, {4, 17}}));
}

struct KeyFieldCase {
    TransferIndexEntry entry;
    const char* field;
    const char* value;
};

// A key field is never cut to its low bits: the index's table cannot be
// packed (a state of the project above 65535, say).
TEST(SectionIndex, KeyFieldsOutsideTwoBytesAreReported)
{
    const KeyFieldCase cases[] = {
        {{65536, 0, 0, 0}, "tableNo", "65536"},
        {{0, -1, 0, 0}, "rowIndex", "-1"},
        {{0, 0, 70000, 0}, "status", "70000"},
    };
    for (const KeyFieldCase& c : cases) {
        SCOPED_TRACE(c.field);
        QuietLog log;
        std::vector<unsigned char> index;
        // The good entry in front of the bad one must leave no bytes behind either.
        EXPECT_FALSE(MakeTransferIndex(&log, {{1, 1, 1, 0}, c.entry}, 1, index));
        EXPECT_TRUE(index.empty());
        ExpectOnlyError(log, {5684,
                              std::string("状态机迁移表索引字段{") + c.field + "}的值{" + c.value + "}不在0到65535之间",
                              {{"fieldName", c.field}}});
    }

    QuietLog log;
    std::vector<unsigned char> index;
    EXPECT_FALSE(MakeLogicIndex(&log, {{0, 65536, 0}}, false, 1, index));
    ExpectOnlyError(log, {5685, "逻辑数据表索引字段{logicNo}的值{65536}不在0到65535之间", {{"fieldName", "logicNo"}}});
    // Without the table number its value does not matter.
    QuietLog quiet;
    // The lowest int32_t is written as a subtraction because 2147483648 does not fit an int. The
    // vector is the one from the failed call, which left it empty.
    EXPECT_TRUE(MakeLogicIndex(&quiet, {{-2147483647 - 1, 5, 0}}, false, 1, index));
    EXPECT_EQ(HexText(index), "00 05 00");
}

}  // namespace
