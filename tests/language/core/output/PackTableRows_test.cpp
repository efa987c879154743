/*
 * Exercises the tables that join packed rows into one byte section and record where each row
 * starts. Variable and Logic build the rows; each table's Pack appends to the caller's buffer and
 * to an index, which is a plain offset list, a list of transfer entries, or a map of logic entries
 * by logic type. Offsets count from the start of the call, not of the buffer. A row that fails or
 * is too long ends the table, and the rows packed before it remain.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Messages.h"
#include "VmRows.h"
#include "model/SharedConstants.h"
#include "output/VMData.h"

namespace {

// Without the default value the row cannot be packed, which is how a failing row is made below.
VariableOut Variable(int32_t id, const std::string& key, bool withDefault = true)
{
    VariableOut variable;
    variable.variableId = id;
    variable.classId = 1;
    variable.variableKey = key;
    variable.dataType = DataTypeUInt8;
    if (withDefault)
        variable.defaultValue.SetUInt8(1);
    return variable;
}

// The file type is 0, the state-machine form; the limit test overrides it for its event-execution
// case.
LogicData Logic(int32_t logicType, int32_t tableNo, int32_t logicNo, std::vector<TokenVM> tokens)
{
    LogicData logic;
    logic.logicType = logicType;
    logic.tableNo = tableNo;
    logic.logicNo = logicNo;
    logic.vmFileType = 0;
    logic.tokens.items = std::move(tokens);
    return logic;
}

TEST(PackTableRows, AppendsEveryRowWithItsOffsetCountedFromThisCall)
{
    VMData tables;
    tables.variableTable.rows.items = {Variable(1, "a"), Variable(2, "bb")};
    // Buffer and offset list both start with a foreign entry, which has to be left alone. The
    // first row is five bytes (20 01 ff a1 61), so the second starts at 5 and not at 6.
    std::vector<unsigned char> bytes = {0xee};
    std::vector<int32_t> offsets = {-5};
    QuietLog log;
    ASSERT_TRUE(tables.variableTable.Pack(&log, bytes, offsets));
    EXPECT_EQ(HexText(bytes), "ee 20 01 ff a1 61 20 01 ff a2 62 62");
    EXPECT_EQ(offsets, (std::vector<int32_t>{-5, 0, 5}));

    StatusInfo info;
    info.statusId = 0;
    info.beginStatus = 2;
    info.isMain = 1;
    // Three equal rows are kept as three rows, with no merging of duplicates. The status id is not
    // packed: a row is just 02 01.
    tables.statusInfoTable.rows.items = {info, info, info};
    bytes.clear();
    offsets.clear();
    ASSERT_TRUE(tables.statusInfoTable.Pack(&log, bytes, offsets));
    EXPECT_EQ(HexText(bytes), "02 01 02 01 02 01");
    EXPECT_EQ(offsets, (std::vector<int32_t>{0, 2, 4}));

    StatusElement element;
    element.tableNo = 1;
    element.rowIndex = 0;
    element.status = 2;
    element.trueActionId = 0;
    element.falseActionId = -1;
    element.trueNextStatus = 3;
    element.falseNextStatus = 0;
    // A row packs to six bytes: actions 0 and -1, next states 3 and -1 (a next state of 0 is
    // written as -1), and two empty texts.
    tables.statusMachineTransferTable.rows.items = {element, element};
    // Table, row and status do not appear in the bytes, so the index entry is what tells these two
    // rows apart.
    tables.statusMachineTransferTable.rows.items[1].rowIndex = 1;
    bytes.clear();
    std::vector<TransferIndexEntry> entries;
    ASSERT_TRUE(tables.statusMachineTransferTable.Pack(&log, bytes, entries));
    EXPECT_EQ(HexText(bytes), "00 ff 03 ff a0 a0 00 ff 03 ff a0 a0");
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ((std::vector<int32_t>{entries[1].tableNo, entries[1].rowIndex, entries[1].status, entries[1].offset}),
              (std::vector<int32_t>{1, 1, 2, 6}));
    EXPECT_FALSE(log.HasError()) << ErrorSummary(log);
}

// An empty table is a success, not an error, and leaves the buffer and the index without entries.
TEST(PackTableRows, EmptyTablesPackToNothing)
{
    VMData tables;
    QuietLog log;
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    std::vector<TransferIndexEntry> transfers;
    LogicIndexMap logics;
    EXPECT_TRUE(tables.variableTable.Pack(&log, bytes, offsets));
    EXPECT_TRUE(tables.functionTable.Pack(&log, bytes, offsets));
    EXPECT_TRUE(tables.eventTable.Pack(&log, bytes, offsets));
    EXPECT_TRUE(tables.statusInfoTable.Pack(&log, bytes, offsets));
    EXPECT_TRUE(tables.statusMachineTransferTable.Pack(&log, bytes, transfers));
    EXPECT_TRUE(tables.logicDataTable.Pack(&log, 0, bytes, logics));
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(offsets.empty());
    EXPECT_TRUE(transfers.empty());
    EXPECT_TRUE(logics.empty());
    EXPECT_FALSE(log.HasError());
}

TEST(PackTableRows, ARowThatFailsStopsTheTableAfterTheRowsBeforeIt)
{
    VariableTable table;
    // The second row has no default value. The third could be packed but is never reached, so one
    // row's bytes and one offset are left.
    table.rows.items = {Variable(1, "a"), Variable(2, "b", false), Variable(3, "c")};
    QuietLog log;
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    EXPECT_FALSE(table.Pack(&log, bytes, offsets));
    EXPECT_EQ(HexText(bytes), "20 01 ff a1 61");
    EXPECT_EQ(offsets, (std::vector<int32_t>{0}));
    // Once from the row, once from the table.
    EXPECT_EQ(ErrorSummary(log), "5680 变量表打包失败！\n5680 变量表打包失败！\n");
}

TEST(PackTableRows, PrintsABannerAndAnEmptyLineAfterEveryRowWhenVerbose)
{
    StatusInfoTable table;
    StatusInfo info;
    info.beginStatus = 1;
    info.isMain = 0;
    table.rows.items = {info};
    QuietLog log;
    log.SetVerbose(true);
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    ASSERT_TRUE(table.Pack(&log, bytes, offsets));
    // Each field line shows the value, its bytes in packed order, and the same bytes reversed; for
    // one-byte values the two agree.
    EXPECT_EQ(TextsAt(log, DebugLevel), (std::vector<std::string>{
                                            "********** 状态机信息表 *********",
                                            "  初态ID 1，字节流-小端模式，小端编码0x01，大端编码0x01",
                                            "  是否为状态机主表 0，字节流-小端模式，小端编码0x00，大端编码0x00",
                                            "",
                                        }));
}

TEST(PackTableRows, LogicRowsGoToTheListOfTheirTypeWithOffsetsIntoOneSection)
{
    LogicDataTable table;
    // The rows take 4, 1, 4 and 1 bytes, so they start at 0, 4, 5 and 9 whichever type they have.
    // Logic number 1 occurs under types 1 and 3, and the map keeps the two apart.
    table.rows.items = {Logic(1, 0, 1, {OperatorToken(65)}), Logic(3, 0, 1, {}), Logic(3, 2, 5, {CountToken(0)}),
                        Logic(1, 1, 4, {})};
    QuietLog log;
    log.SetVerbose(true);
    std::vector<unsigned char> bytes;
    LogicIndexMap entries;
    ASSERT_TRUE(table.Pack(&log, 0, bytes, entries));
    EXPECT_EQ(HexText(bytes), "91 03 20 41 90 91 02 00 00 90");
    ASSERT_EQ(entries.size(), 2u);
    // A type without rows gets no key at all, rather than an empty list.
    ASSERT_EQ(entries.count(2), 0u);
    // Flattens each entry to table, logic and offset, so that a whole list can be compared at
    // once.
    const auto flat = [](const std::vector<LogicIndexEntry>& list) {
        std::vector<int32_t> numbers;
        for (const LogicIndexEntry& entry : list)
            numbers.insert(numbers.end(), {entry.tableNo, entry.logicNo, entry.offset});
        return numbers;
    };
    EXPECT_EQ(flat(entries.at(1)), (std::vector<int32_t>{0, 1, 0, 1, 4, 9}));
    EXPECT_EQ(flat(entries.at(3)), (std::vector<int32_t>{0, 1, 4, 2, 5, 5}));
    const std::vector<std::string> lines = TextsAt(log, DebugLevel);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "********** 逻辑数据表 *********");
    EXPECT_EQ(lines[1], "    <<状态逻辑类型,id:1>>");
}

// Every token field is traced in the row, at the indent of the row, after
// the token count: a token whose trace went missing or moved would leave
// the listing out of step with the bytes.
TEST(PackTableRows, ALogicRowTracesTheFieldsOfEachOfItsTokens)
{
    LogicDataTable table;
    // The operator takes three bytes and the variable five, because 300 does not fit in one byte:
    // cd announces 16 bits, and 01 2c is 1 * 256 + 44.
    table.rows.items = {Logic(1, 0, 1, {OperatorToken(65), VariableToken(300)})};
    QuietLog log;
    log.SetVerbose(true);
    std::vector<unsigned char> bytes;
    LogicIndexMap entries;
    ASSERT_TRUE(table.Pack(&log, 0, bytes, entries));
    EXPECT_EQ(HexText(bytes), "92 03 20 41 01 40 cd 01 2c");
    // The type codes are printed in decimal, so 0x20 reads as 32 and 0x40 as 64. One empty line
    // closes the row, not each token.
    EXPECT_EQ(TextsAt(log, DebugLevel), (std::vector<std::string>{
                                            "********** 逻辑数据表 *********",
                                            "    <<状态逻辑类型,id:1>>",
                                            "    token数组长度 2，字节流-小端模式，小端编码0x92，大端编码0x92",
                                            "    token类型 3，字节流-小端模式，小端编码0x03，大端编码0x03",
                                            "    数据类型 32，字节流-小端模式，小端编码0x20，大端编码0x20",
                                            "    token值 65，字节流-小端模式，小端编码0x41，大端编码0x41",
                                            "    token类型 1，字节流-小端模式，小端编码0x01，大端编码0x01",
                                            "    数据类型 64，字节流-小端模式，小端编码0x40，大端编码0x40",
                                            "    token值 300，字节流-小端模式，小端编码0xCD 01 2C，大端编码0x2C 01 CD",
                                            "",
                                        }));
}

struct LimitCase {
    // Zero switches the check off; otherwise a row may be as long as the limit but no longer. Only
    // packed bytes count here, not a run size.
    uint32_t limit;
    int32_t vmFileType;
    const char* refusal;  // empty when the rows are packed
};

TEST(PackTableRows, LogicRowsLongerThanTheLimitAreRefused)
{
    const LimitCase cases[] = {
        {10, VmFileTypes::StateMachine, ""},
        {0, VmFileTypes::StateMachine, ""},
        {9, VmFileTypes::StateMachine, "逻辑编号{5}的{条件逻辑类型}数据长度{10}超出配置限制最长语句长度{9}"},
        {1, VmFileTypes::StateMachine, "逻辑编号{5}的{条件逻辑类型}数据长度{10}超出配置限制最长语句长度{1}"},
        // The event-execution file's rows belong to no table.
        {9, VmFileTypes::EventExecution, "逻辑编号{5}的{条件逻辑类型}数据长度{10}超出配置限制最长语句长度{9}"},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", file type " << c.vmFileType);
        // Ten bytes: 93 | 01 40 01 | 01 40 02 | 03 20 46
        LogicData ten = Logic(3, 4, 17, {VariableToken(1), VariableToken(2), OperatorToken(70)});
        // The refusal names this statement number, 5, and not the logic number 17.
        ten.statementNo = 5;
        if (!VmFileTypes::IsStateMachine(c.vmFileType)) {
            ten.tableNo = ORLIX::RapidJsonHelper::lc_int_missing;
            ten.vmFileType = c.vmFileType;
        }
        LogicDataTable table;
        // The first row is a single byte, so it passes even a limit of 1. This shows that a
        // refusal concerns the long row alone.
        table.rows.items = {Logic(1, 4, 1, {}), ten};
        QuietLog log;
        std::vector<unsigned char> bytes;
        LogicIndexMap entries;
        const bool packed = table.Pack(&log, c.limit, bytes, entries);
        if (std::string(c.refusal).empty()) {
            EXPECT_TRUE(packed);
            EXPECT_EQ(bytes.size(), 11u);
            EXPECT_FALSE(log.HasError()) << ErrorSummary(log);
        } else {
            EXPECT_FALSE(packed);
            EXPECT_EQ(HexText(bytes), "90");
            // The map is keyed by logic type: the short row has type 1, and the refused row of
            // type 3 must not have created a key.
            EXPECT_EQ(entries.size(), 1u);
            ExpectOnlyError(log, {5601, c.refusal, {}, 5});
        }
    }
}

}  // namespace
