#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "MakerProject.h"
#include "MediaFileReader.h"
#include "Messages.h"
#include "driver/LC.h"
#include "model/GlobalServices.h"
#include "model/ILogic.h"
#include "model/SharedConstants.h"
#include "output/MakeFileStatusMachine.h"

namespace {

using LanguageV3::MakeFileStatusMachine;

// The maker with its steps and tables in reach.
class Probe : public MakeFileStatusMachine {
public:
    explicit Probe(maker::Compiled& compiled) : MakeFileStatusMachine(compiled.store.get())
    {
        statements = &compiled.trees;
    }

    using MakeFileStatusMachine::AnalyzeActionSequence;
    using MakeFileStatusMachine::ExitValueIds;
    using MakeFileStatusMachine::jumpedLogics;
    using MakeFileStatusMachine::jumpedTables;
    using MakeFileStatusMachine::ParseSequenceDesc;
    using MakeFileStatusMachine::PrepareTables;
    using MakeFileStatusMachine::transferTables;
    using MakeFileStatusMachine::vmData;
};

// One row of a state-machine table with its statement.
struct Row {
    int no;
    int tableNo;
    int status;
    int trueNext;
    int falseNext;
    std::string text;
    std::string trueSequence = "";
    std::string falseSequence = "";
};

// Tables are named "T" and the table number.
std::string TableName(int tableNo) { return "T" + std::to_string(tableNo); }

// A state-machine project (file type 0 unless given) over the maker
// project's objects, with the jump and exit functions, its rows in the
// tables named by their numbers.
project::ProjectBuilder Machine(const std::vector<Row>& rows, const std::string& vmFileType = "0")
{
    using namespace project;
    ProjectBuilder builder = maker::Builder(vmFileType);
    builder
        .Function(FunctionRow(-2, "-2", "Go", "110", "void", {ParamRow("int32"), ParamRow("int32"), ParamRow("int32")}))
        .Function(FunctionRow(-2, "-2", "Exit", "111", "void", {ParamRow("int32")}))
        .Function(FunctionRow(-2, "-2", "Exit", "112", "void", {ParamRow("int32"), ParamRow("int32")}))
        .Function(FunctionRow(-2, "-2", "退出值", "113", "void", {ParamRow("int32")}));
    for (const Row& row : rows) {
        builder.StateTable(TableName(row.tableNo),
                           {StateRow(row.no, row.tableNo, row.status, row.trueNext, row.falseNext)
                                .Set("trueSequence", row.trueSequence)
                                .Set("falseSequence", row.falseSequence)});
        builder.Statement(row.no, row.text);
    }
    return builder;
}

// The transfer rows as "table,row,state: true action->next, false
// action->next" with the sequences after "|" when there are any.
std::vector<std::string> Transfers(const VMData& tables)
{
    std::vector<std::string> lines;
    for (const StatusElement& e : tables.statusMachineTransferTable.rows.items) {
        std::string line = std::to_string(e.tableNo) + "," + std::to_string(e.rowIndex) + "," +
                           std::to_string(e.status) + ": " + std::to_string(e.trueActionId) + "->" +
                           std::to_string(e.trueNextStatus) + ", " + std::to_string(e.falseActionId) + "->" +
                           std::to_string(e.falseNextStatus);
        if (!e.trueSequence.empty() || !e.falseSequence.empty())
            line += " |" + e.trueSequence + "|" + e.falseSequence;
        lines.push_back(line);
    }
    return lines;
}

// The logic rows as "type:table,number" in the order made.
std::vector<std::string> LogicKeys(const VMData& tables)
{
    std::vector<std::string> keys;
    for (const LogicData& row : tables.logicDataTable.rows.items)
        keys.push_back(std::to_string(row.logicType) + ":" + std::to_string(row.tableNo) + "," +
                       std::to_string(row.logicNo));
    return keys;
}

// The event table as "variable: table,row ..." lines.
std::vector<std::string> Events(const VMData& tables)
{
    std::vector<std::string> lines;
    for (const EventData& event : tables.eventTable.rows.items) {
        std::string line = std::to_string(event.variableId) + ":";
        for (const EventItem& item : event.itemList.items) {
            line += " " + std::to_string(item.tableNo) + "," + std::to_string(item.conditionNo);
            EXPECT_EQ(item.statusNo, INT32_MIN);
            EXPECT_EQ(item.trueActionNo, INT32_MIN);
            EXPECT_EQ(item.falseActionNo, INT32_MIN);
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> StatusInfos(const VMData& tables)
{
    std::vector<std::string> lines;
    for (const StatusInfo& info : tables.statusInfoTable.rows.items)
        lines.push_back(std::to_string(info.statusId) + ": begin " + std::to_string(info.beginStatus) + ", main " +
                        std::to_string(info.isMain));
    return lines;
}

// The current texts of the call's arguments, joined by ",".
std::string ArgumentTexts(ISyntaxTreeNode* call)
{
    std::string text;
    for (ISyntaxTreeNode* argument : call->GetChildren())
        text += (text.empty() ? "" : ",") + argument->GetToken()->GetText();
    return text;
}

ISyntaxTreeNode* ActionSide(ISyntaxTreeNode* root) { return root->GetChildren()[1]; }

// Rows 5 (with a false action), 8 (without) and 9 (with) of one table:
// states 1 -> 2 (or back to 1), 2 -> S0.
const std::vector<Row> ThreeRows = {
    {9, 0, 2, 0, 0, "sensor.motion==1@lamp2.on=0:Beep()"},
    {5, 0, 1, 2, 1, "sensor.motion==1@lamp1.on=1:lamp1.on=0"},
    {8, 0, 2, 0, -1, "lamp1.on==1@lamp2.on=1"},
};

TEST(MakeFileStatusMachine, NumbersRowsAndActionsByLogicNumber)
{
    maker::Compiled compiled(Machine(ThreeRows));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");

    EXPECT_EQ(Transfers(probe.vmData),
              (std::vector<std::string>{"0,0,1: 0->2, 1->1", "0,1,2: 2->0, -1->-1", "0,2,2: 3->0, 4->0"}));
    EXPECT_EQ(StatusInfos(probe.vmData), (std::vector<std::string>{"0: begin 1, main 1"}));
    const StatusTransferTable& table = probe.transferTables.at(0);
    EXPECT_EQ(table.name, "T0");
    EXPECT_EQ(table.endStatus, 0);
    EXPECT_EQ(table.rowIndexes, (std::map<int64_t, int32_t>{{6, 0}, {9, 1}, {10, 2}}));
    EXPECT_EQ(table.trueActionIds, (std::map<int64_t, int32_t>{{6, 0}, {9, 2}, {10, 3}}));
    EXPECT_EQ(table.falseActionIds, (std::map<int64_t, int32_t>{{-10, 4}, {-6, 1}}));
    // Conditions by row index, state conditions by state (both "1"), then
    // the actions by id, one table after the other.
    EXPECT_EQ(LogicKeys(probe.vmData), (std::vector<std::string>{"3:0,0", "3:0,1", "3:0,2", "1:0,1", "1:0,2", "2:0,0",
                                                                 "2:0,1", "2:0,2", "2:0,3", "2:0,4"}));
    const std::vector<LogicData>& logic = probe.vmData.logicDataTable.rows.items;
    EXPECT_EQ(logic[6].tokens.items.size(), 3u);  // lamp1.on=0, the false action of row 5
    EXPECT_EQ(logic[6].tokens.items[0].value.GetUInt16(), compiled.VariableId("lamp1.on"));
    EXPECT_EQ(logic[6].vmFileType, 0);
    const std::string motion = std::to_string(compiled.VariableId("sensor.motion"));
    const std::string lamp = std::to_string(compiled.VariableId("lamp1.on"));
    EXPECT_EQ(Events(probe.vmData), (std::vector<std::string>{motion + ": 0,0 0,2", lamp + ": 0,1"}));
    // Every row is placed once.
    for (const auto& entry : compiled.store->GetLogics())
        EXPECT_TRUE(entry.second->GetExtraValue()) << entry.first;
}

// The keys of a row are 64 bits: the largest logic number has a true and a
// false action of its own.
TEST(MakeFileStatusMachine, TheLargestLogicNumbersKeepTheirActionsApart)
{
    maker::Compiled compiled(Machine({{INT32_MAX, 0, 1, 0, 0, "sensor.motion==1@lamp1.on=1:lamp1.on=0"},
                                      {INT32_MAX - 1, 0, 1, 0, -1, "sensor.motion==0@lamp2.on=1"}}));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    EXPECT_EQ(Transfers(probe.vmData), (std::vector<std::string>{"0,0,1: 0->0, -1->-1", "0,1,1: 1->0, 2->0"}));
    const StatusTransferTable& table = probe.transferTables.at(0);
    EXPECT_EQ(table.falseActionIds, (std::map<int64_t, int32_t>{{-(int64_t{INT32_MAX} + 1), 2}}));
    EXPECT_EQ(table.actionLogics.size(), 3u);
    EXPECT_EQ(table.actionLogics.at(1).tokens.size(), 3u);
    EXPECT_EQ(table.actionLogics.at(2).tokens.front().value.GetUInt16(), compiled.VariableId("lamp1.on"));
}

TEST(MakeFileStatusMachine, FindsTheInitialAndTheFinalState)
{
    // Rows: state, true next, false next (a false action when not -1).
    struct Case {
        const char* name;
        std::vector<std::vector<int>> rows;
        ExpectedMessage message;  // code 0: none
        int begin;
        int end;
    };
    const Case cases[] = {
        {"chain", {{1, 2, -1}, {2, 0, -1}}, {0, "", {}}, 1, 0},
        {"loop on the initial state", {{1, 2, 1}, {2, 0, -1}}, {0, "", {}}, 1, 0},
        {"equal next states", {{1, 0, 0}}, {0, "", {}}, 1, 0},
        {"two initial states", {{1, 0, -1}, {4, 0, -1}}, {3585, "表{T0}存在多个初态{1,4}", {}}, 1, -1},
        {"S0 before another end", {{1, 0, 5}}, {3586, "表{T0}存在多个终态{0,5}", {}}, 1, 0},
        {"another end before S0", {{1, 5, 0}}, {3587, "表{T0}终态非S0!实际终态序号为{5}", {}}, 1, 5},
        {"one end that is not S0", {{1, 3, -1}}, {3587, "表{T0}终态非S0!实际终态序号为{3}", {}}, 1, 3},
        {"no final state", {{1, 2, -1}, {2, 2, -1}}, {3589, "表{T0}不存在终态！", {}}, 1, -1},
        {"no initial state", {{1, 2, -1}, {2, 1, 0}}, {3588, "表{T0}不存在初态！", {}}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Row> rows;
        int no = 0;
        for (const std::vector<int>& r : c.rows)
            rows.push_back({++no, 0, r[0], r[1], r[2],
                            r[2] == -1 ? "sensor.motion==1@lamp1.on=1" : "sensor.motion==1@lamp1.on=1:lamp1.on=0"});
        maker::Compiled compiled(Machine(rows).Configure("DebugMessage", "true"));
        Probe probe(compiled);
        probe.PrepareTables();
        const std::vector<std::string> debug = TextsAt(compiled.Log(), DebugLevel);
        const auto logged = [&debug](const std::string& text) {
            return std::find(debug.begin(), debug.end(), text) != debug.end();
        };
        EXPECT_EQ(logged("寻找到初态:" + std::to_string(c.begin) + " 迁移表表号：0,表名：T0"), c.begin != -1);
        EXPECT_EQ(logged("寻找到终态:" + std::to_string(c.end) + " 迁移表表号：0,表名：T0"), c.end != -1);
        if (c.message.code == 0) {
            EXPECT_EQ(ErrorSummary(compiled.Log()), "");
            EXPECT_EQ(probe.transferTables.at(0).beginStatus, c.begin);
            EXPECT_EQ(probe.transferTables.at(0).endStatus, c.end);
            continue;
        }
        ExpectedMessage expected = c.message;
        expected.keywords = {{"statusMachineTable", "T0"}};
        ExpectOnlyError(compiled.Log(), expected);
        EXPECT_TRUE(probe.transferTables.empty());
        EXPECT_TRUE(probe.vmData.statusInfoTable.rows.items.empty());
    }
}

TEST(MakeFileStatusMachine, RowsOfOneStateShareTheirStateCondition)
{
    maker::Compiled compiled(Machine({{1, 0, 1, 2, -1, "sensor.motion==1@lamp1.on=1"},
                                      {2, 0, 2, 0, -1, "sensor.motion==0@lamp1.on=0"},
                                      {3, 0, 2, 0, -1, "(sensor.motion==1),(lamp1.on==1)@lamp2.on=1"},
                                      {4, 0, 2, 0, -1, "(sensor.motion==1),(lamp2.on==1)@lamp2.on=0"},
                                      // Execution sequences are not compared.
                                      {5, 0, -1, -1, -1, "1@lamp2.on=0"}}));
    Probe probe(compiled);
    probe.PrepareTables();
    ExpectOnlyError(compiled.Log(),
                    {3590, "表{T0}中状态{2}的逻辑不一致！", {{"statusMachineTable", "T0"}, {"status", "2"}}});
}

TEST(MakeFileStatusMachine, ChecksStatesAndNextStates)
{
    const struct {
        Row row;
        int code;
        const char* text;
    } cases[] = {
        {{2, 0, -2, 0, -1, "sensor.motion==1@lamp1.on=1"}, 3522, "状态必须为大于等于-1的整数，执行序列的状态为-1"},
        {{2, 0, -1, 3, -1, "1@lamp1.on=1"}, 3524, "状态为-1的语句为执行序列，其真、假次态必须为-1"},
        {{2, 0, 2, -1, -1, "sensor.motion==1@lamp1.on=1"}, 3524, "语句真次态必须大于等于0"},
        {{2, 0, 2, 0, -1, "sensor.motion==1@lamp1.on=1:lamp1.on=0"}, 3524, "语句存在假动作，假次态必须大于等于0"},
        {{2, 0, 2, 0, 0, "sensor.motion==1@lamp1.on=1"}, 3524, "语句不存在假动作，假次态必须等于-1"},
        {{2, 0, -1, -1, -1, "1@lamp1.on=1:lamp1.on=0"}, 3524, "状态为-1的语句为执行序列，不能存在假动作"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A later faulty row is not examined.
        maker::Compiled compiled(Machine({{1, 0, 1, 2, -1, "sensor.motion==1@lamp1.on=1"},
                                          c.row,
                                          {3, 0, -2, 0, -1, "sensor.motion==1@lamp1.on=1"}}));
        Probe probe(compiled);
        probe.PrepareTables();
        ExpectOnlyError(compiled.Log(), {c.code, c.text, {{"statusMachineTable", "T0"}, {"logicNo", "2"}}, 2});
    }
}

// Table T1 as the target of jumps: rows 6 (state 1), 7 (state 2, without
// event variable unless given one) and 8 (state 3); row indexes 0, 1, 2.
std::vector<Row> WithJump(const std::string& jump, const std::string& row7 = "lamp1.level==1")
{
    return {{1, 0, 1, 0, -1, "sensor.motion==1@" + jump},
            {6, 1, 1, 2, -1, "sensor.motion==1@lamp1.on=1"},
            {7, 1, 2, 3, -1, row7 + "@lamp1.on=0"},
            {8, 1, 3, 0, -1, "sensor.motion==0@lamp2.on=1"}};
}

TEST(MakeFileStatusMachine, JumpsNameAStateOrARowOfTheirTable)
{
    const struct {
        const char* jump;
        ExpectedMessage message;  // code 0: none
        const char* arguments;  // as compiled, when there is no message
        const char* row7;
    } cases[] = {
        {"Go(T1,-1,-1)", {5640, "条件中不存在触发事件的变量！", {}, 7}, "", "lamp1.level==1"},
        {"Go(T1,2,7)", {0, "", {}}, "1,2,1", "lamp1.level==1"},
        // At the jump and the row it names.
        {"Go(T1,3,7)",
         {5803, "跳转{Go}：子表{T1}逻辑编号{7}的状态不是{3}", {{"statusMachineTable", "T1"}, {"logicNo", "7"}}, 1, 25},
         "",
         "lamp1.level==1"},
        {"Go(T1,2,9)",
         {5802, "跳转{Go}：子表{T1}不存在逻辑编号{9}", {{"statusMachineTable", "T1"}, {"logicNo", "9"}}, 1, 25},
         "",
         "sensor.motion==0"},
        {"Go(T1,-1,7)",
         {5803, "跳转{Go}：子表{T1}逻辑编号{7}的状态不是{1}", {{"statusMachineTable", "T1"}, {"logicNo", "7"}}, 1, 26},
         "",
         "lamp1.level==1"},
        // A row of the jumping table itself is named with its table.
        {"Go(T1,2,1)",
         {5802,
          "跳转{Go}：子表{T1}不存在逻辑编号{1}，它是表{T0}的语句",
          {{"statusMachineTable", "T1"}, {"logicNo", "1"}},
          1,
          25},
         "",
         "sensor.motion==0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        maker::Compiled compiled(Machine(WithJump(c.jump, c.row7)));
        Probe probe(compiled);
        probe.PrepareTables();
        if (c.message.code != 0) {
            ExpectOnlyError(compiled.Log(), c.message);
            continue;
        }
        ASSERT_EQ(ErrorSummary(compiled.Log()), "");
        EXPECT_EQ(ArgumentTexts(ActionSide(compiled.trees[0])), c.arguments);
        EXPECT_EQ(StatusInfos(probe.vmData), (std::vector<std::string>{"0: begin 1, main 1", "1: begin 1, main 0"}));
        // The row entered by the jump is not registered under any event.
        const std::string motion = std::to_string(compiled.VariableId("sensor.motion"));
        EXPECT_EQ(Events(probe.vmData), (std::vector<std::string>{motion + ": 0,0 1,0 1,2"}));
    }
}

TEST(MakeFileStatusMachine, AJumpToAStateTheTableLacksIsReported)
{
    std::vector<Row> rows = WithJump("Go(T1,5,-1)");
    rows[2].text = "sensor.motion==0@lamp1.on=0";
    maker::Compiled compiled(Machine(rows));
    Probe probe(compiled);
    probe.PrepareTables();
    // At the jumping statement and its state.
    ExpectOnlyError(compiled.Log(), {5801, "子表{T1}不存在状态号{5}", {}, 1, 23});
}

// A table whose rows are all execution sequences has no state to enter.
TEST(MakeFileStatusMachine, AJumpToATableOfSequencesAloneIsReported)
{
    maker::Compiled compiled(
        Machine({{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)"}, {6, 1, -1, -1, -1, "1@lamp1.on=1"}}));
    Probe probe(compiled);
    probe.PrepareTables();
    ExpectOnlyError(compiled.Log(), {5801, "子表{T1}没有状态语句，无法跳转进入", {}, 1, 20});
}

// The first Delay call of the subtree in pre-order; null when there is none.
ISyntaxTreeNode* DelayCallIn(ISyntaxTreeNode* node)
{
    if (node->GetToken()->GetLexedText() == BuiltinFunctions::Delay)
        return node;
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        if (ISyntaxTreeNode* call = DelayCallIn(child))
            return call;
    }
    return nullptr;
}

// The token list packed into a Delay call's argument: 2 the condition, 3 the
// true action, 4 the false action.
std::string PackedPart(ISyntaxTreeNode* call, std::size_t argument)
{
    return media_file::PackedTokenList(call->GetChildren().at(argument)->GetToken()->GetText());
}

// The value of the token list's item at that place ("kind:code:value").
std::string ItemValue(const std::string& tokens, std::size_t at)
{
    std::vector<std::string> items;
    for (std::size_t from = 0; from <= tokens.size();) {
        const std::size_t blank = std::min(tokens.find(' ', from), tokens.size());
        items.push_back(tokens.substr(from, blank - from));
        from = blank + 1;
    }
    const std::string& item = items.at(at);
    return item.substr(item.find(':', item.find(':') + 1) + 1);
}

// A delayed jump is checked as any other, names the row index in place of
// the logic number in the packed code, and counts among the jumps: the row
// it enters needs no event variable, and its table is no main table.
TEST(MakeFileStatusMachine, DelayedJumpsAreCheckedAndNameTheRowIndex)
{
    const struct {
        const char* jump;
        ExpectedMessage message;  // code 0: none
        const char* row7;
    } cases[] = {
        {"Go(T1,2,7)", {0, "", {}}, "lamp1.level==1"},
        {"Go(T1,2,99)",
         {5802, "跳转{Go}：子表{T1}不存在逻辑编号{99}", {{"statusMachineTable", "T1"}, {"logicNo", "99"}}, 1, 17},
         "sensor.motion==0"},
        {"Go(T1,3,7)",
         {5803, "跳转{Go}：子表{T1}逻辑编号{7}的状态不是{3}", {{"statusMachineTable", "T1"}, {"logicNo", "7"}}, 1, 17},
         "lamp1.level==1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        maker::Compiled compiled(Machine(WithJump(maker::DelayPhrase(10, c.jump), c.row7)));
        Probe probe(compiled);
        probe.PrepareTables();
        if (c.message.code != 0) {
            ExpectOnlyError(compiled.Log(), c.message);
            continue;
        }
        ASSERT_EQ(ErrorSummary(compiled.Log()), "");
        ASSERT_EQ(compiled.trees.size(), 4u);
        ISyntaxTreeNode* call = DelayCallIn(compiled.trees[0]);
        ASSERT_NE(call, nullptr);
        // Table 1, state 2, row index 1 (of rows 6, 7, 8), three arguments, Go.
        EXPECT_EQ(PackedPart(call, 3),
                  "2:64:1 2:64:2 2:64:1 2:0:3 4:64:" + std::to_string(compiled.FunctionId("Go", 3)));
        EXPECT_EQ(PackedPart(call, 4), "");
        EXPECT_EQ(StatusInfos(probe.vmData), (std::vector<std::string>{"0: begin 1, main 1", "1: begin 1, main 0"}));
        const std::string motion = std::to_string(compiled.VariableId("sensor.motion"));
        EXPECT_EQ(Events(probe.vmData), (std::vector<std::string>{motion + ": 0,0 1,0 1,2"}));
    }
}

// Found by the semantic analysis, as outside a delay.
TEST(MakeFileStatusMachine, ADelayedJumpToAnUnknownTableIsReported)
{
    Data store(Machine(WithJump(maker::DelayPhrase(10, "Go(T9,2,7)"))).Text());
    store.GetLanguageDebug()->SetOutputCallback(nullptr);
    StatementList trees = RunBackEnd(&store);
    ASSERT_EQ(MessagesAt(*store.GetLanguageDebug(), ErrorLevel).size(), 1u);
    EXPECT_EQ(ErrorSummary(*store.GetLanguageDebug()), "5800 跳转至未知的表名{T9}\n");
}

TEST(MakeFileStatusMachine, EventVariablesOfARowAndTheirLimit)
{
    const std::vector<Row> rows = {{1, 0, 1, 2, -1, "sensor.motion==1@lamp1.on=1"},
                                   {2, 0, 2, 3, -1, "sensor.motion==1@lamp1.on=0"},
                                   {3, 0, 3, 0, -1, "sensor.motion==1@lamp2.on=1"}};
    maker::Compiled limited(Machine(rows).Configure("LogicAmountPerEvent", "2"));
    Probe probe(limited);
    probe.PrepareTables();
    const std::string motion = std::to_string(limited.VariableId("sensor.motion"));
    ExpectOnlyError(limited.Log(), {5600,
                                    "事件变量{sensor.motion}以同一条件触发的语句数{3}超出配置限制的触发语句上限{2}",
                                    {{"variableId", motion}, {"variableName", "sensor.motion"}},
                                    3});

    maker::Compiled unlimited(Machine(rows).Configure("LogicAmountPerEvent", "0"));
    Probe maker(unlimited);
    maker.PrepareTables();
    EXPECT_EQ(ErrorSummary(unlimited.Log()), "");

    maker::Compiled orTerm(Machine({{1, 0, 1, 0, -1, "sensor.motion==1+lamp1.level==1@lamp1.on=1"}}));
    Probe orProbe(orTerm);
    orProbe.PrepareTables();
    ExpectOnlyError(orTerm.Log(), {5640,
                                   "条件中的逻辑或语句的一项{lamp1.level==1}不存在触发事件的变量！",
                                   {{"tokenValue", "lamp1.level==1"}},
                                   1,
                                   17});
}

// The last action of the action side: the call at the end of its operands.
ISyntaxTreeNode* LastAction(ISyntaxTreeNode* node)
{
    while (!node->GetChildren().empty() && node->GetToken()->GetKind() == TokenOperator)
        node = node->GetChildren().back();
    return node;
}

TEST(MakeFileStatusMachine, ExitValuesGetExitIdsAcrossTables)
{
    maker::Compiled compiled(Machine({{1, 0, 1, 0, -1, "sensor.motion==1@Exit(1)"},
                                      {2, 0, 1, 0, 0, "sensor.motion==0@lamp1.on=0:lamp2.on=1;Exit(1)"},
                                      {3, 1, 1, 0, -1, "sensor.motion==1@lamp1.on=1;退出值(1)"},
                                      // Two arguments: no exit value.
                                      {4, 1, 1, 0, -1, "sensor.motion==0@Exit(1,2)"}})
                                 .Configure("DebugMessage", "true"));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    std::vector<std::string> arguments;
    for (ISyntaxTreeNode* root : compiled.trees)
        arguments.push_back(ArgumentTexts(LastAction(ActionSide(root))));
    EXPECT_EQ(arguments, (std::vector<std::string>{"0", "0", "1", "1,2"}));
    const std::vector<std::string> debug = TextsAt(compiled.Log(), DebugLevel);
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "退出值:T0.1 --> 0\n"), 1);
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "退出值:T1.1 --> 1\n"), 1);
}

TEST(MakeFileStatusMachine, AnExitValueEndsItsBranchAndLeadsToS0)
{
    const struct {
        Row row;
        ExpectedMessage message;
    } cases[] = {
        {{1, 0, 1, 0, -1, "sensor.motion==1@Exit(1);lamp1.on=1"},
         {5624, "真动作或假动作的退出值函数后面不能存在语句！", {}, 1}},
        {{1, 0, 1, 0, 3, "sensor.motion==1@lamp1.on=1:Exit(1)"},
         {5625, "假动作（包含退出值函数）对应的假次态必须为终态S0；实际次态为{3}", {}, 1}},
        {{1, 0, 1, 2, -1, "sensor.motion==1@Exit(1)"},
         {5625, "真动作（包含退出值函数）对应的真次态必须为终态S0；实际次态为{2}", {}, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.text);
        maker::Compiled compiled(Machine({c.row, {2, 0, 2, 0, -1, "sensor.motion==0@lamp1.on=0"}}));
        Probe probe(compiled);
        probe.PrepareTables();
        ExpectOnlyError(compiled.Log(), c.message);
    }
}

// Table T1's exit value 2 stands in a delayed statement: it gets its exit id
// (1, after the 0 of the exit value 1 before it), which the packed code
// holds, and T0's sequence text and execution sequence may name it.
TEST(MakeFileStatusMachine, DelayedExitValuesGetExitIdsThatSequencesName)
{
    maker::Compiled compiled(Machine({{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)", "2"},
                                      {2, 0, -1, -1, -1, "2@lamp1.on=0"},
                                      {3, 1, 1, 0, -1, "sensor.motion==0@Exit(1)"},
                                      {4, 1, 1, 0, -1, "sensor.motion==1@" + maker::DelayPhrase(5, "Exit(2)")}})
                                 .Configure("DebugMessage", "true"));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    const std::vector<std::string> debug = TextsAt(compiled.Log(), DebugLevel);
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "退出值:T1.2 --> 1\n"), 1);
    ASSERT_EQ(compiled.trees.size(), 4u);
    ISyntaxTreeNode* call = DelayCallIn(compiled.trees[3]);
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(PackedPart(call, 3), "2:64:1 2:0:1 4:64:" + std::to_string(compiled.FunctionId("Exit", 1)));
    EXPECT_EQ(Transfers(probe.vmData)[0], "0,0,1: 0->0, -1->-1 |1|");
    // The execution sequence runs on exit id 1.
    EXPECT_EQ(LogicKeys(probe.vmData).at(3), "4:0,1");
}

// The exit value ends its branch of the delayed statement; the branch of the
// row that must lead to S0 is the one the Delay call stands in, however deep
// the delay.
TEST(MakeFileStatusMachine, ADelayedExitValueEndsItsBranchAndItsRowsBranchLeadsToS0)
{
    const std::string exit = maker::DelayPhrase(5, "Exit(1)");
    const std::string nestedExit = maker::DelayPhrase(9, maker::DelayPhrase(5, "Exit(1)", true));
    const struct {
        Row row;
        ExpectedMessage message;  // code 0: none
    } cases[] = {
        {{1, 0, 1, 0, -1, "sensor.motion==1@" + maker::DelayPhrase(5, "Exit(1);lamp1.on=1")},
         {5624, "真动作或假动作的退出值函数后面不能存在语句！", {}, 1}},
        {{1, 0, 1, 2, -1, "sensor.motion==1@" + exit},
         {5625, "真动作（包含退出值函数）对应的真次态必须为终态S0；实际次态为{2}", {}, 1}},
        {{1, 0, 1, 0, 2, "sensor.motion==1@lamp1.on=1:" + exit},
         {5625, "假动作（包含退出值函数）对应的假次态必须为终态S0；实际次态为{2}", {}, 1}},
        {{1, 0, 1, 0, 2, "sensor.motion==1@lamp1.on=1:" + nestedExit},
         {5625, "假动作（包含退出值函数）对应的假次态必须为终态S0；实际次态为{2}", {}, 1}},
        // An action may follow the Delay call; the delayed statement's own
        // false branch counts as the row's true branch.
        {{1, 0, 1, 0, 2, "sensor.motion==1@" + exit + ";lamp1.on=1:lamp1.on=0"}, {0, "", {}}},
        {{1, 0, 1, 0, 2, "sensor.motion==1@" + maker::DelayPhrase(5, "lamp1.on==1@lamp2.on=1:Exit(1)") + ":lamp1.on=0"},
         {0, "", {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.text);
        maker::Compiled compiled(Machine({c.row, {2, 0, 2, 0, -1, "sensor.motion==0@lamp1.on=0"}}));
        Probe probe(compiled);
        probe.PrepareTables();
        if (c.message.code != 0)
            ExpectOnlyError(compiled.Log(), c.message);
        else
            EXPECT_EQ(ErrorSummary(compiled.Log()), "");
    }
}

// T0 jumps to T1 and runs its execution sequences on T1's exit values 1
// and 2; T2 has an execution sequence without any jump.
const std::vector<Row> Sequences = {
    {1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)", "1, 2"},
    {2, 0, -1, -1, -1, "1@lamp1.on=0"},
    {3, 0, -1, -1, -1, "2@lamp2.on=0"},
    {4, 1, 1, 2, 0, "sensor.motion==1@lamp1.on=1:Exit(2)"},
    {5, 1, 2, 0, -1, "sensor.motion==0@Exit(1)"},
    {6, 2, 1, 0, -1, "sensor.motion==0@lamp2.on=1"},
    {7, 2, -1, -1, -1, "7@lamp2.on=1"},
};

TEST(MakeFileStatusMachine, SequencesAndExecutionSequencesNameExitIds)
{
    maker::Compiled compiled(Machine(Sequences));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    // T1.2 is 0, T1.1 is 1; the bare 7 of T2 is 2.
    EXPECT_EQ(Transfers(probe.vmData), (std::vector<std::string>{"0,0,1: 0->0, -1->-1 |1,0|", "1,0,1: 0->2, 1->0",
                                                                 "1,1,2: 2->0, -1->-1", "2,0,1: 0->0, -1->-1"}));
    EXPECT_EQ(compiled.store->GetLogics().at(1)->GetTrueSequence(), "1,0");
    // A jump to the initial state and any row keeps its arguments.
    EXPECT_EQ(ArgumentTexts(ActionSide(compiled.trees[0])), "1,-1,-1");
    EXPECT_EQ(compiled.store->GetLogics().at(5)->GetTrueSequence(), "");
    std::vector<std::string> conditions;
    for (ISyntaxTreeNode* root : compiled.trees) {
        if (root->GetChildren()[0]->IsLeaf())
            conditions.push_back(root->GetChildren()[0]->GetToken()->GetText());
    }
    EXPECT_EQ(conditions, (std::vector<std::string>{"1", "0", "2"}));
    EXPECT_EQ(LogicKeys(probe.vmData),
              (std::vector<std::string>{"3:0,0", "1:0,1", "2:0,0", "4:0,0", "4:0,1", "3:1,0", "3:1,1", "1:1,1", "1:1,2",
                                        "2:1,0", "2:1,1", "2:1,2", "3:2,0", "1:2,1", "2:2,0", "4:2,2"}));
    // The sequence of exit id 1 is lamp1.on=0.
    const LogicData& sequence = probe.vmData.logicDataTable.rows.items[4];
    ASSERT_EQ(sequence.tokens.items.size(), 3u);
    EXPECT_EQ(sequence.tokens.items[0].value.GetUInt16(), compiled.VariableId("lamp1.on"));
    EXPECT_EQ(StatusInfos(probe.vmData),
              (std::vector<std::string>{"0: begin 1, main 1", "1: begin 1, main 0", "2: begin 1, main 1"}));
    EXPECT_EQ(probe.jumpedTables, std::vector<int32_t>{1});
    EXPECT_EQ(probe.jumpedLogics, std::vector<int32_t>{-1});
}

// The file waits for every exit value that a sequence text lists, so the
// jumping table needs an execution sequence for each, however the value is
// written and on whichever side it is listed; one of another table answers
// nothing.
TEST(MakeFileStatusMachine, EveryListedExitValueHasAnExecutionSequence)
{
    const Row answerOne = {2, 0, -1, -1, -1, "1@lamp1.on=0"};
    const std::vector<Row> exits = {{4, 1, 1, 2, 0, "sensor.motion==1@lamp1.on=1:Exit(2)"},
                                    {5, 1, 2, 0, -1, "sensor.motion==0@Exit(1)"}};
    const struct {
        const char* what;
        std::vector<Row> rows;
        std::string missing;  // the exit key without its execution sequence; empty: none
    } cases[] = {
        {"both answered", {Sequences[0], Sequences[1], Sequences[2]}, ""},
        {"2 unanswered", {Sequences[0], answerOne}, "T1.2"},
        {"answered by its number", {Sequences[0], answerOne, {3, 0, -1, -1, -1, "T1.002@lamp2.on=0"}}, ""},
        {"listed with its table", {{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)", "T1.2"}, answerOne}, "T1.2"},
        {"listed on the false side",
         {{1, 0, 1, 0, 0, "sensor.motion==1@lamp2.on=1:Go(T1,-1,-1)", "", "1,2"}, answerOne},
         "T1.2"},
        {"a delayed jump",
         {{1, 0, 1, 0, -1, "sensor.motion==1@" + maker::DelayPhrase(5, "Go(T1,-1,-1)"), "2"}},
         "T1.2"},
        {"answered in another table",
         {Sequences[0],
          answerOne,
          {3, 2, -1, -1, -1, "T1.2@lamp2.on=0"},
          {6, 2, 1, 0, -1, "sensor.motion==0@lamp2.on=1"}},
         "T1.2"},
        {"two tables jumped to",
         {{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1);Go(T2,-1,-1)", "T1.1,T2.1"},
          {2, 0, -1, -1, -1, "T1.1@lamp1.on=0"},
          {6, 2, 1, 0, -1, "sensor.motion==0@Exit(1)"}},
         "T2.1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Row> rows = c.rows;
        rows.insert(rows.end(), exits.begin(), exits.end());
        maker::Compiled compiled(Machine(rows));
        Probe probe(compiled);
        probe.PrepareTables();
        if (c.missing.empty()) {
            EXPECT_EQ(ErrorSummary(compiled.Log()), "");
            continue;
        }
        ExpectOnlyError(compiled.Log(),
                        {5620,
                         "表{T0}中没有退出值{" + c.missing + "}的执行序列（语句{1}的执行序列描述等待该退出值）",
                         {{"statusMachineTable", "T0"}, {"logicNo", "1"}, {"tokenValue", c.missing}},
                         1});
    }
}

TEST(MakeFileStatusMachine, ParsesSequenceTexts)
{
    const struct {
        std::vector<std::string> jumps;
        const char* text;
        const char* result;
        int code;  // 0: no message
        const char* message;
    } cases[] = {
        {{"T"}, "1,2", "4,5", 0, ""},
        {{"T"}, " T.1 ", "4", 0, ""},
        {{"T"}, "01,T.02", "4,5", 0, ""},
        {{"T", "T"}, "2,1", "5,4", 0, ""},
        {{}, " ", "", 0, ""},
        {{}, "1", "", 5620, "执行序列描述{1}所在的动作没有跳转"},
        {{"T"}, "1,9", "", 5620, "执行序列描述{1,9}中{9}不是所跳转子表的退出值"},
        {{"T", "U"}, "3", "", 5620, "执行序列描述{3}中{3}不是所跳转子表的退出值"},
        {{"T"}, "U.1", "", 5622, "执行序列描述{U.1}中{U.1}使用了该动作中未出现的表名"},
        {{"T"}, "1,a", "", 5620, "执行序列描述{1,a}中的{a}不是整数"},
        {{"T"}, "T.x", "", 5620, "执行序列描述{T.x}中的{T.x}不是整数"},
        // One part: the full-width comma separates nothing, and is named.
        {{"T"}, "1，2", "", 5620, "执行序列描述{1，2}中的{1，2}不是整数，其中的全角符号{，}须写作{,}"},
        {{"T", "U"}, "2,1", "", 5621, "执行序列描述{2,1}存在不明确的退出值"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        maker::Compiled compiled(Machine({{1, 0, 1, 0, -1, "sensor.motion==1@lamp1.on=1"}}));
        Probe probe(compiled);
        const Probe::ExitValueIds ids = {{"T.1", 4}, {"T.2", 5}, {"U.1", 6}};
        EXPECT_EQ(probe.ParseSequenceDesc(42, c.text, c.jumps, ids), c.result);
        if (c.code == 0)
            EXPECT_EQ(ErrorSummary(compiled.Log()), "");
        else
            ExpectOnlyError(compiled.Log(), {c.code, c.message, {}, 42});
    }
}

// Each table's sequence texts are parsed to the end before the step ends.
TEST(MakeFileStatusMachine, FaultySequencesOfATableAreAllReported)
{
    std::vector<Row> rows = Sequences;
    rows[0].trueSequence = "x";
    rows.insert(rows.begin() + 1, {8, 0, 1, 0, -1, "sensor.motion==0@Go(T1,-1,-1)", "y"});
    rows.push_back({9, 2, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)", "z"});
    maker::Compiled compiled(Machine(rows));
    Probe probe(compiled);
    probe.PrepareTables();
    EXPECT_EQ(ErrorSummary(compiled.Log()),
              "5620 执行序列描述{x}中的{x}不是整数\n5620 执行序列描述{y}中的{y}不是整数\n");
}

TEST(MakeFileStatusMachine, ExecutionSequenceConditionsAreExitValues)
{
    std::vector<Row> rows = Sequences;
    rows[2].text = "sensor.motion==1@lamp2.on=0";
    maker::Compiled compiled(Machine(rows));
    Probe probe(compiled);
    probe.PrepareTables();
    ExpectOnlyError(compiled.Log(), {5460, "执行序列语句的条件不符合规则！", {}});

    // With jumps to two tables that both know the value.
    rows = Sequences;
    rows[0].text = "sensor.motion==1@Go(T1,-1,-1);Go(T2,-1,-1)";
    rows[0].trueSequence = "";
    rows[5].text = "sensor.motion==0@lamp2.on=1;Exit(1)";
    maker::Compiled ambiguous(Machine(rows));
    Probe maker(ambiguous);
    maker.PrepareTables();
    ExpectOnlyError(ambiguous.Log(), {5623, "执行序列中的条件存在不明确的退出值{1}", {}, 2});
}

// A statement whose row is missing is reported, not passed over with its
// sequence texts as they were.
TEST(MakeFileStatusMachine, AStatementWithoutItsRowIsReported)
{
    maker::Compiled compiled(Machine(Sequences));
    IData::LogicMap& logics = compiled.store->GetLogics();
    const std::unique_ptr<ILogic> removed(logics.at(5));
    logics.erase(5);
    Probe probe(compiled);
    Probe::ExitValueIds ids;
    probe.AnalyzeActionSequence(ids);
    ExpectOnlyError(compiled.Log(), {10000, "编译器内部错误：AnalyzeActionSequence！", {}});

    maker::Compiled whole(Machine(Sequences));
    const std::unique_ptr<ILogic> gone(whole.store->GetLogics().at(2));
    whole.store->GetLogics().erase(2);
    Probe maker(whole);
    maker.PrepareTables();
    ExpectOnlyError(whole.Log(), {10000, "编译器内部错误：CheckStatusLogic！", {}});
}

// A delay inside a delayed statement is packed whole, the inner one first:
// the outer call's true action is the inner call, whose texts are packed
// code in turn, its jump checked and naming the row index.
TEST(MakeFileStatusMachine, ADelayInADelayedStatementIsPackedWhole)
{
    maker::Compiled compiled(
        Machine(WithJump(maker::DelayPhrase(10, maker::DelayPhrase(5, "lamp1.on==1@Go(T1,2,7)", true)))));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    ASSERT_EQ(compiled.trees.size(), 4u);
    ISyntaxTreeNode* call = DelayCallIn(compiled.trees[0]);
    ASSERT_NE(call, nullptr);
    const std::string inner = PackedPart(call, 3);
    // First argument, delay, three texts, five arguments, Delay.
    const std::string delay = std::to_string(compiled.FunctionId("Delay", 5));
    EXPECT_EQ(inner.substr(inner.rfind(' ') + 1), "4:64:" + delay);
    EXPECT_EQ(media_file::PackedTokenList(ItemValue(inner, 2)),
              "1:64:" + std::to_string(compiled.VariableId("lamp1.on")) + " 2:0:1 3:32:70 2:32:1 3:32:67");
    EXPECT_EQ(media_file::PackedTokenList(ItemValue(inner, 3)),
              "2:64:1 2:64:2 2:64:1 2:0:3 4:64:" + std::to_string(compiled.FunctionId("Go", 3)));
    EXPECT_EQ(ItemValue(inner, 4), "");
    EXPECT_EQ(StatusInfos(probe.vmData), (std::vector<std::string>{"0: begin 1, main 1", "1: begin 1, main 0"}));
}

// An exit value is known by its number: "01" and "0x1" are the exit value 1,
// which the sequence text and the execution sequence name either way.
TEST(MakeFileStatusMachine, ExitValuesAreKnownByTheirNumber)
{
    maker::Compiled compiled(Machine({{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)", "01"},
                                      {2, 0, -1, -1, -1, "T1.01@lamp1.on=0"},
                                      {3, 1, 1, 0, 0, "sensor.motion==1@Exit(1):Exit(0x1)"},
                                      {4, 1, 1, 0, -1, "sensor.motion==0@退出值(001)"}})
                                 .Configure("DebugMessage", "true"));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    const std::vector<std::string> debug = TextsAt(compiled.Log(), DebugLevel);
    EXPECT_EQ(std::count_if(debug.begin(), debug.end(),
                            [](const std::string& line) { return line.rfind("退出值:", 0) == 0; }),
              1);
    EXPECT_EQ(std::count(debug.begin(), debug.end(), "退出值:T1.1 --> 0\n"), 1);
    EXPECT_EQ(Transfers(probe.vmData)[0], "0,0,1: 0->0, -1->-1 |0|");
    // The execution sequence runs on exit id 0.
    EXPECT_EQ(LogicKeys(probe.vmData).at(3), "4:0,0");
}

// The exit value is packed as the argument of the call: a variable there
// would be packed as an exit id that the file reads as a variable.
TEST(MakeFileStatusMachine, AnExitValueIsAnIntegerConstant)
{
    for (const char* exit : {"Exit(counter)", "Exit(lamp1.level)"}) {
        SCOPED_TRACE(exit);
        maker::Compiled compiled(Machine({{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)"},
                                          {3, 1, 1, 0, -1, std::string("sensor.motion==1@lamp1.on=1;") + exit}}));
        Probe probe(compiled);
        probe.PrepareTables();
        const std::string argument = std::string(exit).substr(5, std::string(exit).size() - 6);
        ExpectOnlyError(
            compiled.Log(),
            {5810, "退出值函数{Exit}的参数{" + argument + "}不是整数常量！", {{"tokenValue", argument}}, 3});
    }
}

// One execution sequence per exit value of a table: the file keeps one
// sequence under each exit id.
TEST(MakeFileStatusMachine, TwoExecutionSequencesForOneExitValueAreRefused)
{
    maker::Compiled compiled(Machine({{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)", "1"},
                                      {2, 0, -1, -1, -1, "1@lamp1.on=0"},
                                      {3, 0, -1, -1, -1, "T1.01@lamp2.on=0"},
                                      {4, 1, 1, 0, -1, "sensor.motion==1@Exit(1)"}}));
    Probe probe(compiled);
    probe.PrepareTables();
    ExpectOnlyError(compiled.Log(), {5460,
                                     "表{T0}的执行序列{2}与{3}的条件是同一退出值{T1.1}",
                                     {{"statusMachineTable", "T0"}, {"logicNo", "3"}},
                                     3});
}

// A sequence text waits for the exit values of the tables its side jumps to:
// on a side that does not jump, or that does not exist, it is refused.
TEST(MakeFileStatusMachine, ASequenceBelongsToASideThatJumps)
{
    const struct {
        Row row;
        const char* text;
    } cases[] = {
        {{1, 0, 1, 0, -1, "sensor.motion==1@lamp1.on=1", "1"}, "执行序列描述{1}所在的动作没有跳转"},
        {{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)", "1", "1"}, "执行序列描述{1}所在的语句{1}没有假动作"},
        {{1, 0, 1, 0, 0, "sensor.motion==1@Go(T1,-1,-1):lamp1.on=0", "1", "1"}, "执行序列描述{1}所在的动作没有跳转"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.text + " " + c.row.falseSequence);
        maker::Compiled compiled(Machine({c.row, {4, 1, 1, 0, -1, "sensor.motion==0@Exit(1)"}}));
        Probe probe(compiled);
        probe.PrepareTables();
        ExpectOnlyError(compiled.Log(), {5620, c.text, {}, 1});
    }
}

// The state and the row of a jump are numbers the file holds as written: a
// variable's id would be read as a state or a row.
TEST(MakeFileStatusMachine, TheStateAndRowOfAJumpAreIntegerConstants)
{
    maker::Compiled hexadecimal(Machine(WithJump("Go(T1,0x2,0x7)")));
    Probe probe(hexadecimal);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(hexadecimal.Log()), "");
    // Table 1, state 2, row index 1 (of rows 6, 7, 8).
    EXPECT_EQ(ArgumentTexts(ActionSide(hexadecimal.trees[0])), "1,2,1");

    const struct {
        const char* jump;
        ExpectedMessage message;
    } cases[] = {
        {"Go(T1,counter,-1)", {5801, "跳转{Go}的状态{counter}不是整数常量", {{"tokenValue", "counter"}}, 1, 23}},
        {"Go(T1,2,counter)", {5802, "跳转{Go}的逻辑编号{counter}不是整数常量", {{"tokenValue", "counter"}}, 1, 25}},
        {"Go(T1,2,7.0)", {5802, "跳转{Go}的逻辑编号{7.0}不是整数常量", {{"tokenValue", "7.0"}}, 1, 25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jump);
        Data store(Machine(WithJump(c.jump)).Text());
        store.GetLanguageDebug()->SetOutputCallback(nullptr);
        const StatementList trees = RunBackEnd(&store);
        ExpectOnlyError(*store.GetLanguageDebug(), c.message);
    }
}

// A table that no other table jumps into is a main table, which the machine
// starts: one that jumps into itself stays one, and a machine without one is
// refused.
TEST(MakeFileStatusMachine, TablesThatNoOtherTableJumpsIntoAreMain)
{
    maker::Compiled itself(Machine({{1, 0, 1, 0, -1, "sensor.motion==1@Go(T0,-1,-1)"},
                                    {2, 0, 1, 0, -1, "sensor.motion==0@Go(T1,-1,-1)"},
                                    {3, 1, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)"}}));
    Probe probe(itself);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(itself.Log()), "");
    EXPECT_EQ(StatusInfos(probe.vmData), (std::vector<std::string>{"0: begin 1, main 1", "1: begin 1, main 0"}));

    maker::Compiled eachOther(Machine(
        {{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)"}, {3, 1, 1, 0, -1, "sensor.motion==1@Go(T0,-1,-1)"}}));
    Probe maker(eachOther);
    maker.PrepareTables();
    ExpectOnlyError(eachOther.Log(), {3588, "状态机不存在主表：每个表都由其他表跳转进入，无从启动！", {}});
    EXPECT_TRUE(maker.vmData.statusInfoTable.rows.items.empty());
}

// A machine whose rows may wait with "超时", with the timer functions, and
// a verbose log.
project::ProjectBuilder TimedMachine(const std::vector<Row>& rows)
{
    using namespace project;
    ProjectBuilder builder = Machine(rows);
    builder
        .Function(FunctionRow(-2, "-2", "StartTimer", "106", "void",
                              {ParamRow("int32"), ParamRow("int32"), ParamRow("float")}))
        .Function(FunctionRow(-2, "-2", "StopTimer", "107", "void", {ParamRow("int32")}))
        .Configure("SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer,"
                                       "DelaySemanticAnalyzer,TimeoutSemanticAnalyzer")
        .Configure("DebugMessage", "true");
    return builder;
}

// The action sides of the statements of the row that the analysis listed,
// the delayed ones after the row's own, with the start call of T1's timer
// (30) written START.
std::vector<std::string> ListedActions(const maker::Compiled& compiled, const std::string& table, int logicNo)
{
    const std::string prefix = "语义分析后: 表名=" + table + "，逻辑编号=" + std::to_string(logicNo) + " ";
    const std::string start = "StartTimer( 1, " + std::to_string(compiled.VariableId("超时_T1")) + ", 30)";
    std::vector<std::string> actions;
    for (const std::string& line : TextsAt(compiled.Log(), DebugLevel)) {
        if (line.rfind(prefix, 0) != 0)
            continue;
        std::string action = line.substr(line.find('@'));
        for (std::size_t at = action.find(start); at != std::string::npos; at = action.find(start))
            action.replace(at, start.size(), "START");
        actions.push_back(action);
    }
    return actions;
}

// The timer of a timed state starts with the actions of the rows that lead
// there; a delayed statement carries its row's number but is none of those
// actions, so it neither restarts the timer when it fires nor, in a branch
// that leads elsewhere, ends after an appended call.
TEST(MakeFileStatusMachine, DelayedStatementsStartNoTimer)
{
    maker::Compiled compiled(TimedMachine({{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)"},
                                           {5, 1, 1, 2, 0,
                                            "sensor.motion==1@lamp1.on=1;" + maker::DelayPhrase(5, "lamp2.on=1") + ":" +
                                                maker::DelayPhrase(5, "Exit(1)")},
                                           {6, 1, 2, 0, -1, "超时>=30@Exit(2)"}}));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    EXPECT_EQ(
        ListedActions(compiled, "T1", 5),
        (std::vector<std::string>{
            "@ lamp1.on = 1 ; Delay( 1, 5, \"\", \"lamp2.on=1\", \"\") ; START : Delay( 1, 5, \"\", \"Exit(1)\", \"\")",
            "@ lamp2.on = 1", "@ Exit( 1)"}));
}

// The number of a row of T0 analysed before rows 5 and 6 or after them.
int JumpingRow(bool first) { return first ? 4 : 9; }

// A delayed jump into the timed state starts the timer when it fires,
// whether its row is analysed before the timed row or after it.
TEST(MakeFileStatusMachine, ADelayedJumpIntoTheTimedStateStartsTheTimer)
{
    const std::vector<Row> timed = {{5, 1, 1, 2, -1, "sensor.motion==1@lamp1.on=1"},
                                    {6, 1, 2, 0, -1, "超时>=30@Exit(2)"}};
    for (const bool jumpingFirst : {true, false}) {
        SCOPED_TRACE(jumpingFirst ? "the jumping row first" : "the timed rows first");
        std::vector<Row> rows = timed;
        // The statements are analysed in the order of their numbers.
        rows.push_back(
            Row{JumpingRow(jumpingFirst), 0, 1, 0, -1, "sensor.motion==0@" + maker::DelayPhrase(5, "Go(T1,2,-1)")});
        maker::Compiled compiled(TimedMachine(rows));
        Probe probe(compiled);
        probe.PrepareTables();
        ASSERT_EQ(ErrorSummary(compiled.Log()), "");
        EXPECT_EQ(ListedActions(compiled, "T0", JumpingRow(jumpingFirst)),
                  (std::vector<std::string>{"@ Delay( 1, 5, \"\", \"Go(T1,2,-1)\", \"\")", "@ START ; Go( 1, 2, -1)"}));
        EXPECT_EQ(ListedActions(compiled, "T1", 5), std::vector<std::string>{"@ lamp1.on = 1 ; START"});
    }
}

// The file, decoded, that a host gets for the project, its log made quiet;
// empty, after a failure naming the result, when the compile logged a
// message.
media_file::Bytes FileOf(project::ProjectBuilder builder)
{
    const std::string utf8 = GlobalCodeConvertObject()->AnsiToUtf8(builder.Configure("DebugMessage", "false").Text());
    std::string result;
    testing::internal::CaptureStdout();
    const bool compiled = LC().Compile(utf8, result);
    testing::internal::GetCapturedStdout();
    rapidjson::Document document;
    if (!compiled || document.Parse(result.c_str()).HasParseError() || !document["log"].IsArray() ||
        document["log"].Size() != 0) {
        ADD_FAILURE() << result;
        return {};
    }
    return GlobalCommonMethod->Base64Decode(document["binBase64File"].GetString());
}

// The codes and UTF-8 texts of the errors that a host gets for the project,
// one "code text" per line; `madeFile` tells whether the result holds a file.
std::string HostErrorsOf(const project::ProjectBuilder& builder, bool& madeFile)
{
    const std::string utf8 = GlobalCodeConvertObject()->AnsiToUtf8(builder.Text());
    std::string result;
    testing::internal::CaptureStdout();
    LC().Compile(utf8, result);
    testing::internal::GetCapturedStdout();
    rapidjson::Document document;
    madeFile = false;
    if (document.Parse(result.c_str()).HasParseError() || !document["log"].IsArray()) {
        ADD_FAILURE() << result;
        return "";
    }
    madeFile = document["binBase64File"].GetStringLength() != 0;
    std::string errors;
    for (const auto& entry : document["log"].GetArray()) {
        if (std::string(entry["type"].GetString()) == "error") {
            for (const auto& message : entry["message"].GetArray())
                errors += std::to_string(message["msgCode"].GetInt()) + " " + message["text"].GetString() + "\n";
        }
    }
    return errors;
}

// The timer of T1 is the variable 超时_T1 that the compiler adds. A name the
// project already uses is refused at the timeout word, whatever its event
// type and in both flavours, rather than becoming the timer; the name of a
// table without a timed row is free.
TEST(MakeFileStatusMachine, ANameOfTheProjectIsNoTimer)
{
    const auto project = [](project::Json variable, const std::string& vmFileType) {
        project::ProjectBuilder builder = TimedMachine({{1, 0, 1, 0, -1, "sensor.motion==1@Go(T1,-1,-1)"},
                                                        {5, 1, 1, 2, -1, "sensor.motion==1@lamp1.on=1"},
                                                        {6, 1, 2, 0, -1, "超时>=30@Exit(2)"}});
        builder.Variable(std::move(variable)).Configure("VMFileType", vmFileType).Configure("DebugMessage", "false");
        return builder;
    };
    const std::string refused = u8"3060 超时{超时}的定时器变量{超时_T1}与变量表中的名称重复！\n";
    const struct {
        project::Json variable;
        std::string errors;
    } cases[] = {
        {project::VariableRow(-1, "超时_T1", "40").Set("eventType", 0), refused},
        {project::VariableRow(-1, "超时_T1", "40").Set("eventType", 1), refused},
        {project::VariableRow(-1, "超时_T1", "40", "float").Set("eventType", 2), refused},
        {project::VariableRow(-3, "超时_T1", "", "int32", "30"), refused},
        {project::VariableRow(-1, "超时_T0", "40").Set("eventType", 1), ""},
    };
    for (const auto& c : cases) {
        for (const std::string vmFileType : {"0", "1"}) {
            SCOPED_TRACE(c.variable.Text() + ", VMFileType " + vmFileType);
            bool madeFile = false;
            EXPECT_EQ(HostErrorsOf(project(c.variable, vmFileType), madeFile), c.errors);
            EXPECT_EQ(madeFile, c.errors.empty());
        }
    }
}

// Whether the timed state's timer starts is decided once every statement is
// analysed: a jump into it starts the timer however its state is written (a
// named constant, a hexadecimal number, with the Chinese jump, in a delay)
// and whether its row is analysed before the timed row or after it. The file
// is the one of the jump written with the plain number, in both flavours.
TEST(MakeFileStatusMachine, AJumpIntoTheTimedStateStartsTheTimerHoweverWritten)
{
    const struct {
        std::string jump;
        std::vector<std::string> listed;  // the jumping row's statements as analysed, START the start call
        std::string plain;  // the same jump with the number; empty: no pair to compare
    } cases[] = {
        {"Go(T1,K2,-1)", {"@ START ; Go( 1, 2, -1)"}, "Go(T1,2,-1)"},
        {"Go(T1,0x2,-1)", {"@ START ; Go( 1, 2, -1)"}, "Go(T1,2,-1)"},
        {"跳转(T1,K2,-1)", {"@ START ; 跳转( 1, 2, -1)"}, "跳转(T1,2,-1)"},
        {"lamp2.on=1;Go(T1,K2,6)", {"@ lamp2.on = 1 ; START ; Go( 1, 2, 6)"}, "lamp2.on=1;Go(T1,2,6)"},
        {maker::DelayPhrase(5, "Go(T1,K2,-1)"),
         {"@ Delay( 1, 5, \"\", \"Go(T1,K2,-1)\", \"\")", "@ START ; Go( 1, 2, -1)"},
         ""},
    };
    const std::vector<Row> timed = {{5, 1, 1, 2, -1, "sensor.motion==1@lamp1.on=1"},
                                    {6, 1, 2, 0, -1, "超时>=30@Exit(2)"}};
    const auto project = [&timed](const std::string& jump, bool jumpingFirst, const std::string& vmFileType) {
        std::vector<Row> rows = timed;
        // The statements are analysed in the order of their numbers.
        rows.push_back(Row{JumpingRow(jumpingFirst), 0, 1, 0, -1, "sensor.motion==0@" + jump});
        project::ProjectBuilder builder = TimedMachine(rows);
        builder.Variable(project::VariableRow(-3, "K2", "", "int32", "2"))
            .Function(project::FunctionRow(
                -2, "-2", "跳转", "114", "void",
                {project::ParamRow("int32"), project::ParamRow("int32"), project::ParamRow("int32")}))
            .Configure("VMFileType", vmFileType);
        return builder;
    };
    for (const auto& c : cases) {
        for (const bool jumpingFirst : {true, false}) {
            SCOPED_TRACE(c.jump + (jumpingFirst ? ", the jumping row first" : ", the timed rows first"));
            maker::Compiled compiled(project(c.jump, jumpingFirst, "0"));
            ASSERT_EQ(ErrorSummary(compiled.Log()), "");
            EXPECT_EQ(ListedActions(compiled, "T0", JumpingRow(jumpingFirst)), c.listed);
            EXPECT_EQ(ListedActions(compiled, "T1", 5), std::vector<std::string>{"@ lamp1.on = 1 ; START"});
            if (c.plain.empty())
                continue;
            for (const std::string vmFileType : {"0", "1"}) {
                SCOPED_TRACE("VMFileType " + vmFileType);
                const media_file::Bytes file = FileOf(project(c.jump, jumpingFirst, vmFileType));
                EXPECT_FALSE(file.empty());
                EXPECT_EQ(file, FileOf(project(c.plain, jumpingFirst, vmFileType)));
            }
        }
    }
}

}  // namespace
