/*
 * Checks how the rows and tables of VMData turn into JSON, how rows read JSON back, and how
 * SortTables orders them. Small builders make rows with known values, and the first test compares
 * the written text character by character. The read test feeds in hand-written JSON with wrong
 * types and nulls and looks at what the fields hold afterwards. The sort test marks rows in a
 * field outside the sort key, which shows whether rows of equal keys kept the order they were
 * added in.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "VmRows.h"
#include "language/core/model/ParamsOfTypes.h"
#include "output/StatusTransferTable.h"
#include "output/VMData.h"

namespace {

using ORLIX::RapidJsonHelper::lc_int_missing;

// Fills the keys of both row forms with differing numbers, so the JSON shows which form vmFileType
// picks: types 0 and 1 give the table and the condition, types 2 and 3 the state, the two actions
// and the condition.
EventItem Item(int32_t vmFileType)
{
    EventItem item;
    item.vmFileType = vmFileType;
    item.tableNo = 1;
    item.conditionNo = 2;
    item.statusNo = 3;
    item.trueActionNo = 4;
    item.falseActionNo = -1;
    return item;
}

// The id is not set here; writing builds it from table, row and state. One sequence is set and the
// other empty, so a swap of the two would show.
StatusElement Element(int32_t tableNo, int32_t rowIndex, int32_t status, int32_t trueNext, int32_t falseNext)
{
    StatusElement element;
    element.tableNo = tableNo;
    element.rowIndex = rowIndex;
    element.status = status;
    element.trueActionId = 0;
    element.trueNextStatus = trueNext;
    element.falseActionId = -1;
    element.falseNextStatus = falseNext;
    element.trueSequence = "1";
    element.falseSequence = "";
    return element;
}

// With the default file type 0 the written id has three parts: table 4, number 17 and type 3 give
// 4,17,3. File type 2 drops the table and gives 17,3.
LogicData Logic(int32_t logicType, int32_t tableNo, int32_t logicNo, int32_t vmFileType = 0)
{
    LogicData logic;
    logic.logicType = logicType;
    logic.tableNo = tableNo;
    logic.logicNo = logicNo;
    logic.vmFileType = vmFileType;
    return logic;
}

// Leaves variableType alone, since writing works it out from classId. The sort test passes a
// running number as classId, purely to tell rows of one id apart.
VariableOut Variable(int32_t id, int32_t classId, const BasicData& defaultValue)
{
    VariableOut variable;
    variable.variableId = id;
    variable.classId = classId;
    variable.variableKey = "键";
    variable.dataType = DataTypeUInt16;
    variable.defaultValue = defaultValue;
    return variable;
}

// The text is made while the case list is being built, so whatever writing changes in a row has
// already happened when the loop starts.
struct JsonCase {
    const char* what;
    std::string written;
    const char* json;
};

TEST(VMData, WritesEveryTableAndRowWithItsKeysInOrder)
{
    VMData empty;
    // Class id 5 and the variableType of -2 set below disagree. The JSON must show -1, so the
    // stored type is replaced, whereas the class ids -2 and -1 in the variable table are written
    // as they are.
    VariableOut stale = Variable(7, 5, Value([](BasicData& v) { v.SetUInt16(3); }));
    stale.variableType = -2;
    EventData event;
    event.variableId = 9;
    // The file type belongs to the item, not to the event, so one list can hold objects of both
    // forms.
    event.itemList.items = {Item(1), Item(3)};
    VariableTable variables;
    variables.rows.items = {Variable(1, -2, BasicData("开")), Variable(2, -1, BasicData())};
    StatusInfo info;
    info.statusId = 0;
    info.beginStatus = 1;
    info.isMain = 1;
    LogicData tokens = Logic(3, 4, 17);
    // The middle token holds a null value and is written without a value key, unlike a variable
    // without a default, which gets a written null.
    tokens.tokens.items = {VariableToken(300), Token(2, NullValue()), OperatorToken(65)};
    StatusTransferTable transfer;
    transfer.tableNo = 3;
    FunctionTable functions;
    functions.rows.items = {CFunction("f", 3, DataTypeVoid, Params({DataTypeInt8}))};

    const JsonCase cases[] = {
        {"VMData on its own", empty.ToJsonString(), "{}"},
        {"empty logic table", empty.logicDataTable.ToJsonString(), R"({"logicList":[]})"},
        {"empty tables",
         empty.eventTable.ToJsonString() + empty.statusInfoTable.ToJsonString() +
             empty.statusMachineTransferTable.ToJsonString() + empty.functionTable.ToJsonString(),
         R"({"eventIndexList":[]}{"statusInfoList":[]}{"statusMachineTransferList":[]}{"funDatasList":[]})"},
        {"state-machine item", Item(0).ToJsonString(), R"({"tableNo":1,"conditionNo":2})"},
        {"event-execution item", Item(2).ToJsonString(),
         R"({"statusNo":3,"trueActionNo":4,"falseActionNo":-1,"conditionNo":2})"},
        {"event", event.ToJsonString(),
         R"({"variableId":9,"itemList":[{"tableNo":1,"conditionNo":2},)"
         R"({"statusNo":3,"trueActionNo":4,"falseActionNo":-1,"conditionNo":2}]})"},
        {"variable type from the class id", stale.ToJsonString(),
         R"({"variableId":7,"variableKey":"键","variableType":-1,"dataType":64,"defaultValue":3})"},
        // Without a default value the key still has a value.
        {"variable table", variables.ToJsonString(),
         R"({"variableList":[{"variableId":1,"variableKey":"键","variableType":-2,"dataType":64,"defaultValue":"开"},)"
         R"({"variableId":2,"variableKey":"键","variableType":-1,"dataType":64,"defaultValue":null}]})"},
        {"functions", functions.ToJsonString(),
         R"({"funDatasList":[{"functionId":3,"functionType":-1,"functionKey":"","returnDataType":6,)"
         R"("paramTypeList":"0","isSynchronize":0}]})"},
        {"state machine", info.ToJsonString(), R"({"statusId":0,"beginStatus":1,"isMain":1})"},
        {"next state 0 as -1", Element(3, 0, -1, 0, 5).ToJsonString(),
         R"({"id":"3,0,-1","trueActionId":0,"trueNextStatus":-1,"falseActionId":-1,"falseNextStatus":5,)"
         R"("trueSequence":"1","falseSequence":""})"},
        {"logic of a state-machine file", Logic(3, 4, 17, 0).ToJsonString(), R"({"id":"4,17,3","tokens":[]})"},
        {"logic of the JSON state-machine file", Logic(3, 4, 17, 1).ToJsonString(), R"({"id":"4,17,3","tokens":[]})"},
        {"logic of an event-execution file", Logic(3, lc_int_missing, 17, 2).ToJsonString(),
         R"({"id":"17,3","tokens":[]})"},
        {"tokens", tokens.ToJsonString(),
         R"({"id":"4,17,3","tokens":[{"tokenType":1,"dataType":64,"value":300},{"tokenType":2,"dataType":8},)"
         R"({"tokenType":3,"dataType":32,"value":65}]})"},
        {"transfer work record", transfer.ToJsonString(), R"({"no":3})"},
    };
    for (const JsonCase& c : cases)
        EXPECT_EQ(c.written, c.json) << c.what;

    // Writing keeps the texts and numbers it computed.
    EXPECT_EQ(stale.variableType, -1);
    EXPECT_EQ(tokens.id, "4,17,3");
    const StatusElement element = Element(1, 2, 3, 4, 5);
    // The returned text is not needed. The row is const, yet writing still fills in its id.
    element.ToJsonString();
    EXPECT_EQ(element.id, "1,2,3");
}

TEST(VMData, RowsReadTheKeysTheyWrite)
{
    EventData event;
    // The second list entry is the number 7, not an object, and still takes a place: the list ends
    // up with two items.
    ASSERT_TRUE(event.FromJsonString(R"({"variableId":4,"itemList":[{"statusNo":1,"trueActionNo":2,)"
                                     R"("falseActionNo":-1,"conditionNo":3,"tableNo":8},7]})"));
    EXPECT_EQ(event.variableId, 4);
    ASSERT_EQ(event.itemList.items.size(), 2u);
    // A fresh item is of no state-machine file: it reads the event-execution keys.
    const EventItem& item = event.itemList.items[0];
    EXPECT_EQ(
        (std::vector<int32_t>{item.statusNo, item.trueActionNo, item.falseActionNo, item.conditionNo, item.tableNo}),
        (std::vector<int32_t>{1, 2, -1, 3, lc_int_missing}));

    EventItem stateMachine;
    // The file type has to be set before reading, because it selects the keys. With 0 the item
    // takes tableNo and passes over statusNo; conditionNo is one of its keys, but the text "7" is
    // not turned into a number.
    stateMachine.vmFileType = 0;
    ASSERT_TRUE(stateMachine.FromJsonString(R"({"tableNo":5,"statusNo":6,"conditionNo":"7"})"));
    EXPECT_EQ(stateMachine.tableNo, 5);
    EXPECT_EQ(stateMachine.statusNo, lc_int_missing);
    EXPECT_EQ(stateMachine.conditionNo, lc_int_missing);

    StatusElement element;
    // The key tableNo is not read for this row, and the id is not split back into its parts, so
    // tableNo stays missing although both carry a 1.
    ASSERT_TRUE(
        element.FromJsonString(R"({"id":"1,2,3","tableNo":1,"trueActionId":4,"trueNextStatus":-1,)"
                               R"("falseActionId":5,"falseNextStatus":6,"trueSequence":null,"falseSequence":2})"));
    EXPECT_EQ(element.id, "1,2,3");
    EXPECT_EQ(element.tableNo, lc_int_missing);
    EXPECT_EQ((std::vector<int32_t>{element.trueActionId, element.trueNextStatus, element.falseActionId,
                                    element.falseNextStatus}),
              (std::vector<int32_t>{4, -1, 5, 6}));
    // A null and a value of the wrong type leave different marker texts. Neither makes the read
    // fail, so the return value alone does not tell whether a field is usable.
    EXPECT_EQ(element.trueSequence, "lc_str_null");
    EXPECT_EQ(element.falseSequence, "lc_str_invalid");

    StatusInfo info;
    // The 1.5 is not cut to 1: the field counts as missing, and the keys on both sides of it are
    // still read.
    ASSERT_TRUE(info.FromJsonString(R"({"statusId":2,"beginStatus":1.5,"isMain":1})"));
    EXPECT_EQ((std::vector<int32_t>{info.statusId, info.beginStatus, info.isMain}),
              (std::vector<int32_t>{2, lc_int_missing, 1}));

    TokenVM token;
    // The value takes its type from the JSON, not from dataType: 8 is what a null token is written
    // with above, yet x arrives as a string.
    ASSERT_TRUE(token.FromJsonString(R"({"tokenType":2,"dataType":8,"value":"x"})"));
    EXPECT_EQ(token.tokenType, 2);
    EXPECT_EQ(token.value.GetType(), DataTypeString);
    EXPECT_EQ(token.value.GetString(), "x");
    TokenVM nullToken;
    ASSERT_TRUE(nullToken.FromJsonString(R"({"tokenType":2,"value":null})"));
    EXPECT_FALSE(nullToken.value.IsValid());

    StatusTransferTable transfer;
    ASSERT_TRUE(transfer.FromJsonString(R"({"no":4})"));
    EXPECT_EQ(transfer.tableNo, 4);
    EXPECT_EQ(transfer.name, "");
    EXPECT_EQ((std::vector<int32_t>{transfer.isMain, transfer.beginStatus, transfer.endStatus}),
              (std::vector<int32_t>{0, -1, -1}));

    // The tables and the rows of the other kinds are never read back.
    VMData tables;
    ASSERT_TRUE(tables.logicDataTable.FromJsonString(R"({"logicList":[{"id":"1,2"}]})"));
    EXPECT_TRUE(tables.logicDataTable.rows.items.empty());
    VariableOut variable;
    ASSERT_TRUE(variable.FromJsonString(R"({"variableId":3})"));
    EXPECT_EQ(variable.variableId, lc_int_missing);
}

TEST(VMData, SortsEveryTableByItsKeyKeepingRowsOfEqualKeysInOrder)
{
    VMData tables;
    // Id 5 comes first and third, with 2 between them and -1 last. The rows are marked with their
    // positions 0 to 3, so the sorted order must read -1:3, 2:1, 5:0, 5:2.
    for (int32_t id : {5, 2, 5, -1}) {
        EventData event;
        event.variableId = id;
        event.itemList.items = {Item(0), Item(0)};
        event.itemList.items[0].conditionNo = static_cast<int32_t>(tables.eventTable.rows.items.size());
        // Lower than any position used as a marker, so sorting the items by condition would move
        // it to the front.
        event.itemList.items[1].conditionNo = -7;
        tables.eventTable.rows.items.push_back(event);
        tables.variableTable.rows.items.push_back(
            Variable(id, static_cast<int32_t>(tables.variableTable.rows.items.size()), BasicData()));
        tables.functionTable.rows.items.push_back(
            CFunction(std::to_string(tables.functionTable.rows.items.size()), id, DataTypeVoid, {}));
        StatusInfo info;
        info.statusId = id;
        info.beginStatus = static_cast<int32_t>(tables.statusInfoTable.rows.items.size());
        tables.statusInfoTable.rows.items.push_back(info);
    }
    // Transfer rows: (table, row, state), the last part of the key decides last.
    tables.statusMachineTransferTable.rows.items = {Element(1, 0, 2, 0, 0), Element(0, 1, 0, 0, 0),
                                                    Element(1, 0, 1, 0, 0), Element(0, 1, 0, 9, 0),
                                                    Element(0, 0, 5, 0, 0)};
    // Logic rows: (type, table, logic); event-execution rows have no table.
    tables.logicDataTable.rows.items = {Logic(3, 0, 1),
                                        Logic(1, 1, 0),
                                        Logic(2, 0, 9),
                                        Logic(1, 0, 4),
                                        Logic(3, lc_int_missing, 8, 2),
                                        Logic(3, lc_int_missing, 2, 2),
                                        Logic(1, 0, 4),
                                        Logic(4, 0, 0)};
    tables.logicDataTable.rows.items[3].id = "first";
    tables.logicDataTable.rows.items[6].id = "second";
    tables.SortTables();

    std::vector<std::string> events;
    for (const EventData& event : tables.eventTable.rows.items)
        events.push_back(std::to_string(event.variableId) + ":" + std::to_string(event.itemList.items[0].conditionNo) +
                         "," + std::to_string(event.itemList.items[1].conditionNo));
    // The items inside an event keep their order.
    EXPECT_EQ(events, (std::vector<std::string>{"-1:3,-7", "2:1,-7", "5:0,-7", "5:2,-7"}));

    std::vector<std::string> variables;
    for (const VariableOut& variable : tables.variableTable.rows.items)
        variables.push_back(std::to_string(variable.variableId) + ":" + std::to_string(variable.classId));
    EXPECT_EQ(variables, (std::vector<std::string>{"-1:3", "2:1", "5:0", "5:2"}));

    std::vector<std::string> functions;
    for (const CFunction& function : tables.functionTable.rows.items)
        functions.push_back(std::to_string(function.GetId()) + ":" + function.GetName());
    EXPECT_EQ(functions, (std::vector<std::string>{"-1:3", "2:1", "5:0", "5:2"}));

    std::vector<std::string> infos;
    for (const StatusInfo& info : tables.statusInfoTable.rows.items)
        infos.push_back(std::to_string(info.statusId) + ":" + std::to_string(info.beginStatus));
    EXPECT_EQ(infos, (std::vector<std::string>{"-1:3", "2:1", "5:0", "5:2"}));

    std::vector<std::string> transfers;
    for (const StatusElement& element : tables.statusMachineTransferTable.rows.items)
        transfers.push_back(std::to_string(element.tableNo) + "," + std::to_string(element.rowIndex) + "," +
                            std::to_string(element.status) + ":" + std::to_string(element.trueNextStatus));
    // Table decides before row and row before state: 0,0,5 precedes 0,1,0 in spite of its larger
    // state. The two rows 0,1,0 stay as added, next state 0 before 9.
    EXPECT_EQ(transfers, (std::vector<std::string>{"0,0,5:0", "0,1,0:0", "0,1,0:9", "1,0,1:0", "1,0,2:0"}));

    std::vector<std::string> logics;
    for (const LogicData& logic : tables.logicDataTable.rows.items)
        logics.push_back(std::to_string(logic.logicType) + "," + std::to_string(logic.tableNo) + "," +
                         std::to_string(logic.logicNo) + logic.id);
    // Type decides first, then table, then number. A missing table is the lowest 32-bit integer,
    // so those rows come before table 0 of the same type. Between them the number decides: 2 goes
    // before 8, although 8 was added first.
    EXPECT_EQ(logics, (std::vector<std::string>{"1,0,4first", "1,0,4second", "1,1,0", "2,0,9", "3,-2147483648,2",
                                                "3,-2147483648,8", "3,0,1", "4,0,0"}));

    // Many rows of few keys: an unstable sort would mix rows of equal keys.
    VMData many;
    for (int32_t i = 0; i < 200; ++i) {
        // Three types and two numbers make six keys for 200 rows. The table is 0 throughout, so
        // the check below can leave it out.
        many.logicDataTable.rows.items.push_back(Logic(1 + i % 3, 0, i % 2));
        many.logicDataTable.rows.items.back().id = std::to_string(i);
        many.variableTable.rows.items.push_back(Variable(i % 4, i, BasicData()));
    }
    many.SortTables();
    const auto& rows = many.logicDataTable.rows.items;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Neighbours with the same key must keep the order they were added in; otherwise the key
        // must rise. The ids are compared as numbers because as text "10" would come before "9".
        if (rows[i].logicType == rows[i - 1].logicType && rows[i].logicNo == rows[i - 1].logicNo)
            EXPECT_LT(std::stoi(rows[i - 1].id), std::stoi(rows[i].id)) << i;
        else
            EXPECT_LT(std::tie(rows[i - 1].logicType, rows[i - 1].logicNo),
                      std::tie(rows[i].logicType, rows[i].logicNo))
                << i;
    }
    const auto& variableRows = many.variableTable.rows.items;
    // Comparing neighbours is enough: if each row belongs after the one before it, the whole table
    // is in order.
    for (std::size_t i = 1; i < variableRows.size(); ++i) {
        EXPECT_TRUE(variableRows[i - 1].variableId < variableRows[i].variableId ||
                    (variableRows[i - 1].variableId == variableRows[i].variableId &&
                     variableRows[i - 1].classId < variableRows[i].classId))
            << i;
    }

    VMData empty;
    empty.SortTables();
    EXPECT_TRUE(empty.logicDataTable.rows.items.empty());
}

}  // namespace
