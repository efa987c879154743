/*
 * Fixes the exact bytes that each kind of row packs to, from single tokens to logics, variables,
 * events, state machines, transfer rows, planar tables and micro-kernel items. Small builders fill
 * the rows, Pack writes them, and the results are compared with expected hex text. Further tests
 * cover values that cannot be packed and rows that outgrow the estimated buffer size. Finally,
 * rows of several kinds are joined into one stream and read by a separate MessagePack decoder, so
 * the expectations do not rest on hand-written bytes alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Messages.h"
#include "VmRows.h"
#include "language/core/model/MsgPackDecoder.h"
#include "output/EventData.h"
#include "output/LogicData.h"
#include "output/MiniCoreLogicItem.h"
#include "output/StatusElement.h"
#include "output/StatusInfo.h"
#include "output/VariableOut.h"
#include "store/PlanarTable.h"

namespace {

// With file type 0 an item packs as two values, the condition and the table.
EventItem StateMachineItem(int32_t conditionNo, int32_t tableNo)
{
    EventItem item;
    item.vmFileType = 0;
    item.conditionNo = conditionNo;
    item.tableNo = tableNo;
    return item;
}

// With file type 2 an item packs as four values: condition, status, true action and false action.
EventItem EventExecutionItem(int32_t conditionNo, int32_t statusNo, int32_t trueActionNo, int32_t falseActionNo)
{
    EventItem item;
    item.vmFileType = 2;
    item.conditionNo = conditionNo;
    item.statusNo = statusNo;
    item.trueActionNo = trueActionNo;
    item.falseActionNo = falseActionNo;
    return item;
}

// The variable and object ids are set but do not show up in the packed row, which holds the type
// code, default value, variable type and key.
VariableOut Variable(int32_t classId, const std::string& key, int32_t dataType, const BasicData& defaultValue)
{
    VariableOut variable;
    variable.variableId = 12;
    variable.objectId = 3;
    variable.classId = classId;
    variable.variableKey = key;
    variable.dataType = dataType;
    variable.defaultValue = defaultValue;
    return variable;
}

StatusInfo Info(int32_t statusId, int32_t beginStatus, int32_t isMain)
{
    StatusInfo info;
    info.statusId = statusId;
    info.beginStatus = beginStatus;
    info.isMain = isMain;
    return info;
}

// Table, row and status are the same for each element and are not part of its bytes; the six
// parameters are what gets packed.
StatusElement Element(int32_t trueActionId, int32_t falseActionId, int32_t trueNext, int32_t falseNext,
                      const std::string& trueSequence, const std::string& falseSequence)
{
    StatusElement element;
    element.tableNo = 1;
    element.rowIndex = 2;
    element.status = 3;
    element.trueActionId = trueActionId;
    element.falseActionId = falseActionId;
    element.trueNextStatus = trueNext;
    element.falseNextStatus = falseNext;
    element.trueSequence = trueSequence;
    element.falseSequence = falseSequence;
    return element;
}

LogicData Logic(std::vector<TokenVM> tokens)
{
    LogicData logic;
    logic.tableNo = 1;
    logic.logicNo = 7;
    logic.logicType = 3;
    logic.vmFileType = 0;
    logic.tokens.items = std::move(tokens);
    return logic;
}

// The table name and the cell keys are filled in to show that they leave no trace in the bytes. An
// inner list may be empty, which gives a row without cells.
PlanarTable Table(const std::vector<std::vector<std::string>>& rows)
{
    PlanarTable table;
    table.tableName = "t";
    for (const auto& row : rows) {
        ORLIX::RapidJsonHelper::JsonArray<PlanarTableCell> cells;
        for (const std::string& value : row) {
            PlanarTableCell cell;
            cell.key = "k";
            cell.value = value;
            cells.items.push_back(cell);
        }
        table.tableData.items.push_back(cells);
    }
    return table;
}

struct ByteExample {
    const char* what;
    // A common call signature lets rows of unrelated types share one array.
    std::function<PackedBytes*(ILanguageDebug*)> pack;
    const char* bytes;
};

// The row is captured by value because the callers pass temporaries, which are gone before the
// example runs. Pack has to be const for this to compile.
template <typename Row>
std::function<PackedBytes*(ILanguageDebug*)> Packs(Row row)
{
    return [row](ILanguageDebug* log) { return row.Pack(log); };
}

BasicData Text(const std::string& text) { return BasicData(text); }

TEST(PackedRows, PackEveryTokenFormAndRowAsTheFormatGivesIt)
{
    // 200 is above 127, the largest number MessagePack holds in a single byte, so each element
    // becomes cc c8. Ten elements take 20 bytes, behind the token's 02 06 and the array header 9a.
    const std::vector<unsigned char> tenBytesOf200(10, 200);
    // Numbers take the shortest form in most rows, but the signedness differs by field. In an
    // event-execution item a true action of -1 becomes cf and eight ff bytes, an unsigned 64-bit
    // number, while a false action of -1 is the single byte ff. A table keeps an empty row as 90
    // as long as another row has a cell; with no cells at all it packs to nothing.
    const ByteExample examples[] = {
        // Token forms: kind, type code, value.
        {"variable 300", Packs(VariableToken(300)), "01 40 cd 01 2c"},
        {"operator 65", Packs(OperatorToken(65)), "03 20 41"},
        {"argument count 2", Packs(CountToken(2)), "02 00 02"},
        {"function 7", Packs(FunctionToken(7)), "04 40 07"},
        {"null constant", Packs(Token(2, NullValue())), "02 08"},
        {"string constant", Packs(Token(2, Text("ab"))), "02 cc a0 a2 61 62"},
        {"word of kind 255", Packs(Token(255, Text("x"))), "cc ff cc a0 a1 78"},
        {"double as a 32-bit float", Packs(Token(2, Value([](BasicData& v) { v.SetDouble(1.5); }))),
         "02 60 ca 3f c0 00 00"},
        {"time constant", Packs(Token(2, Value([](BasicData& v) { v.SetTime32(3600); }))), "02 07 cd 0e 10"},
        // Each byte of 128 and more takes two bytes: past the buffer's first size.
        {"ten bytes of 200", Packs(Token(2, Value([&](BasicData& v) { v.SetArray(tenBytesOf200); }))),
         "02 06 9a cc c8 cc c8 cc c8 cc c8 cc c8 cc c8 cc c8 cc c8 cc c8 cc c8"},
        // Logic rows: the tokens in an array, the keys left out.
        {"logic without tokens", Packs(Logic({})), "90"},
        {"logic a == 1", Packs(Logic({VariableToken(300), Token(2, Value([](BasicData& v) { v.SetInt32(1); })),
                                      OperatorToken(70)})),
         "93 01 40 cd 01 2c 02 40 01 03 20 46"},
        // Variables: code, default value, variable type, key.
        {"variable", Packs(Variable(5, "k1", DataTypeInt32, Value([](BasicData& v) { v.SetInt32(0); }))),
         "40 00 ff a2 6b 31"},
        {"variable of the virtual machine",
         Packs(Variable(-2, "中", DataTypeString, Text("开"))), "cc a0 a3 e5 bc 80 fe a3 e4 b8 ad"},
        // Events: variable id, then the items in an array.
        {"state-machine item", Packs(StateMachineItem(1, 2)), "01 02"},
        {"event-execution item", Packs(EventExecutionItem(3, 2, 4, -1)), "03 02 04 ff"},
        {"event-execution item, true action -1", Packs(EventExecutionItem(3, 2, -1, -1)),
         "03 02 cf ff ff ff ff ff ff ff ff ff"},
        {"event", Packs([] {
             // The header 92 counts the items, not the numbers in them: two items of two values
             // each follow it.
             EventData event;
             event.variableId = 300;
             event.itemList.items = {StateMachineItem(0, 1), StateMachineItem(4, 1)};
             return event;
         }()),
         "cd 01 2c 92 00 01 04 01"},
        // State machines: unsigned 32-bit numbers.
        {"state machine", Packs(Info(9, -1, 1)), "ce ff ff ff ff 01"},
        // Transfer rows: four signed numbers (next state 0 as -1), two texts.
        {"transfer row, next states 0", Packs(Element(0, -1, 0, 0, "", "")), "00 ff ff ff a0 a0"},
        {"transfer row", Packs(Element(200, 3, 5, -40, "1,2", "")), "cc c8 03 05 d0 d8 a3 31 2c 32 a0"},
        // Planar tables: arrays of rows of UTF-8 texts.
        {"cell abc", Packs(Table({{"abc"}}).tableData.items[0].items[0]), "a3 61 62 63"},
        {"table of two rows", Packs(Table({{"1"}, {"2"}})), "92 91 a1 31 91 a1 32"},
        {"table with an empty row", Packs(Table({{}, {"中"}})), "92 90 91 a3 e4 b8 ad"},
        {"table without cells", Packs(Table({{}, {}})), ""},
        // Micro-kernel items: the four lists in logic-type order.
        {"micro-kernel item", [](ILanguageDebug* log) {
             // Only list 2 is filled, so three empty arrays surround it. The logic number is not
             // packed, and the run size is required by the call but not checked here.
             MiniCoreLogicItem item;
             item.logicNo = 4;
             item.lists[2] = {VariableToken(1)};
             uint32_t runSize = 0;
             return item.Pack(log, runSize);
         },
         "90 90 91 01 40 01 90"},
    };
    for (const ByteExample& example : examples) {
        SCOPED_TRACE(example.what);
        QuietLog log;
        const std::vector<unsigned char> bytes = Take(example.pack(&log));
        EXPECT_EQ(HexText(bytes), HexText(Hex(example.bytes)));
        EXPECT_FALSE(log.HasError()) << ErrorSummary(log);
    }
}

TEST(PackedRows, AVariableWithoutDefaultValueIsRefused)
{
    // No value, a typed but unset value and a null are all refused. For a constant token a null is
    // fine and packs as 02 08; as a default value it is not.
    for (const BasicData& unset : {BasicData(), BasicData::Unset(DataTypeInt32), NullValue()}) {
        QuietLog log;
        EXPECT_EQ(Variable(5, "k", DataTypeInt32, unset).Pack(&log), nullptr);
        ExpectOnlyError(log, {5680, "变量表打包失败！", {}});
    }
}

// The virtual machine would read the next token as the missing value.
TEST(PackedRows, ATokenWhoseValueHasNoBytesFailsItsLogic)
{
    for (const BasicData& unset : {BasicData(), BasicData::Unset(DataTypeUInt16)}) {
        QuietLog log;
        // One token without a value fails the whole logic, even though its neighbours could be
        // packed. An unset value differs from a null, which has bytes of its own.
        EXPECT_EQ(Logic({VariableToken(1), Token(2, unset), OperatorToken(70)}).Pack(&log), nullptr);
        // From the token and from its logic.
        EXPECT_EQ(ErrorSummary(log), "5685 逻辑数据表打包失败！\n5685 逻辑数据表打包失败！\n");
    }
}

// A byte array of 1000 bytes of 255 needs twice its estimate: every row that
// carries it is packed whole.
TEST(PackedRows, LongByteArraysArePackedWhole)
{
    const std::vector<unsigned char> bytes(1000, 255);
    const BasicData array = Value([&](BasicData& v) { v.SetArray(bytes); });
    // The header dc is followed by the count in 16 bits, 0x03e8 = 1000. With two bytes per element
    // the value comes to 3 + 2000 = 2003 bytes.
    std::vector<unsigned char> value = Hex("dc 03 e8");
    for (int i = 0; i < 1000; ++i) {
        value.push_back(0xcc);
        value.push_back(0xff);
    }

    QuietLog log;
    std::vector<unsigned char> token = Hex("02 06");
    token.insert(token.end(), value.begin(), value.end());
    EXPECT_EQ(Take(Token(2, array).Pack(&log)), token);

    // Two such tokens check that the growth carries over to the enclosing row: 1 + 2 * 2005 = 4011
    // bytes.
    std::vector<unsigned char> logic = Hex("92");
    logic.insert(logic.end(), token.begin(), token.end());
    logic.insert(logic.end(), token.begin(), token.end());
    EXPECT_EQ(Take(Logic({Token(2, array), Token(2, array)}).Pack(&log)), logic);

    // The fields after the long value, variable type ff and key a1 6b, must still follow it; a row
    // cut off at the estimate would lose them.
    std::vector<unsigned char> variable = Hex("06");
    variable.insert(variable.end(), value.begin(), value.end());
    const std::vector<unsigned char> rest = Hex("ff a1 6b");
    variable.insert(variable.end(), rest.begin(), rest.end());
    EXPECT_EQ(Take(Variable(5, "k", DataTypeArray, array).Pack(&log)), variable);
    EXPECT_FALSE(log.HasError()) << ErrorSummary(log);
}

// A table of many rows and few short cells needs more than the estimate of
// its cells: its row headers are packed too.
TEST(PackedRows, PlanarTablesOfManyEmptyRowsArePackedWhole)
{
    // There are 100 rows (0x64), of which 99 are a lone 90. The result is 3 + 99 + 3 = 105 bytes,
    // although the only cell text is one character long.
    std::vector<std::vector<std::string>> rows(99);
    rows.push_back({"1"});
    std::vector<unsigned char> expected = Hex("dc 00 64");
    expected.insert(expected.end(), 99, 0x90);
    const std::vector<unsigned char> last = Hex("91 a1 31");
    expected.insert(expected.end(), last.begin(), last.end());
    QuietLog log;
    EXPECT_EQ(Take(Table(rows).Pack(&log)), expected);
}

// Every kind of row, read back by an independent MessagePack decoder.
TEST(PackedRows, AnIndependentDecoderReadsEveryRowKind)
{
    if (!msgpack_decoder::Available())
        GTEST_SKIP() << "/usr/bin/python3 with its msgpack module is not installed";
    QuietLog log;
    std::vector<unsigned char> bytes;
    // Rows are joined without separators. MessagePack values carry their own length, so the
    // decoder can tell where each one ends.
    const auto append = [&bytes](PackedBytes* packed) {
        const std::vector<unsigned char> row = Take(packed);
        bytes.insert(bytes.end(), row.begin(), row.end());
    };
    append(Variable(-2, "灯", DataTypeDouble, Value([](BasicData& v) { v.SetDouble(-2.5); })).Pack(&log));
    EventData event;
    event.variableId = -3;
    // The two items have different file types, so one event mixes a two-value and a four-value
    // item. 70000 is too large for 16 bits.
    event.itemList.items = {StateMachineItem(70000, 2), EventExecutionItem(1, 2, 3, -1)};
    append(event.Pack(&log));
    append(Info(1, 65536, 0).Pack(&log));
    // The third argument, a next state of 0, is expected back as -1.
    append(Element(-1, 300, 0, 2, "1,2", "变量").Pack(&log));
    // The tokens give 3 + 3 + 2 + 3 + 3 + 3 + 3 = 20 values, the null constant having no value
    // after its type code. The array header says 7, so the decoder puts seven values in the array
    // and reads the other 13 singly.
    append(Logic({VariableToken(300), Token(2, Text("开")), Token(2, NullValue()), Token(2, Value([](BasicData& v) {
                                                                                             v.SetArray({1, 200});
                                                                                         })),
                  CountToken(2), FunctionToken(9), OperatorToken(65)})
               .Pack(&log));
    MiniCoreLogicItem item;
    // The first and last lists are filled and the middle two left empty, so a list written out of
    // order would show.
    item.lists[0] = {OperatorToken(80)};
    item.lists[3] = {Token(255, Text("w"))};
    uint32_t runSize = 0;
    append(item.Pack(&log, runSize));
    // Here the nesting survives decoding, because a cell is exactly one value and the headers
    // therefore count what follows them.
    append(Table({{"a", "b"}, {}, {"二"}}).Pack(&log));
    ASSERT_FALSE(log.HasError()) << ErrorSummary(log);

    // An array header announces the entries of a list, but an entry is
    // several values: the decoder, reading standard MessagePack, puts the
    // first values after the header into the array.
    const std::vector<std::string> values = {
        // variable: code, float, variable type, key
        "96",
        "-2.5",
        "-2",
        "\"\\u706f\"",
        // event: id sign-extended; two items, the first one's two values in the array
        "18446744073709551613",
        "[70000, 2]",
        "1",
        "2",
        "3",
        "-1",
        // state machine
        "65536",
        "0",
        // transfer row
        "-1",
        "300",
        "-1",
        "2",
        "\"1,2\"",
        "\"\\u53d8\\u91cf\"",
        // logic: seven tokens, 20 values
        "[1, 64, 300, 2, 160, \"\\u5f00\", 2]",
        "8",
        "2",
        "6",
        "[1, 200]",
        "2",
        "0",
        "2",
        "4",
        "64",
        "9",
        "3",
        "32",
        "65",
        // micro-kernel item: four lists
        "[3]",
        "32",
        "80",
        "[]",
        "[]",
        "[255]",
        "160",
        "\"w\"",
        // planar table
        "[[\"a\", \"b\"], [], [\"\\u4e8c\"]]",
    };
    // The decoder's output has one top-level value per line, with a line break after the last one
    // too.
    std::string expected;
    for (const std::string& value : values)
        expected += value + "\n";
    EXPECT_EQ(msgpack_decoder::Decode(bytes), expected);
}

}  // namespace
