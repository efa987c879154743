#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "../compiler/TreeBuilder.h"
#include "MakerProject.h"
#include "MediaFileReader.h"
#include "Messages.h"
#include "VmRows.h"
#include "compiler/StatementParts.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/DataTypeNames.h"
#include "model/GlobalServices.h"
#include "model/ICustomObject.h"
#include "model/SharedConstants.h"
#include "output/LanguageMakeFile.h"

namespace {

using LanguageV3::LanguageMakeFile;

// The base maker with its steps and tables in reach; its preparation is the
// base sequence followed by the event search.
class Probe : public LanguageMakeFile {
public:
    explicit Probe(maker::Compiled& compiled) : LanguageMakeFile(compiled.store.get()) { statements = &compiled.trees; }

    using LanguageMakeFile::CheckTokensPerSublogic;
    using LanguageMakeFile::CollectStatementEvents;
    using LanguageMakeFile::DelayedStatementOf;
    using LanguageMakeFile::DetachDelayedStatements;
    using LanguageMakeFile::eventConditions;
    using LanguageMakeFile::FindEventLimitExcesses;
    using LanguageMakeFile::FoldDelayCalls;
    using LanguageMakeFile::MakeFunctionTable;
    using LanguageMakeFile::MakeTokenVMList;
    using LanguageMakeFile::MakeVariableTable;
    using LanguageMakeFile::statementEvents;
    using LanguageMakeFile::vmData;

private:
    void PrepareTables() override
    {
        LanguageMakeFile::PrepareTables();
        CollectStatementEvents();
    }
};

// A token list as "kind:type:value" items joined by blanks.
std::string Render(const std::vector<TokenVM>& tokens)
{
    std::string text;
    for (const TokenVM& token : tokens) {
        text += text.empty() ? "" : " ";
        text += std::to_string(token.tokenType) + ":" + DataTypeNames[token.value.GetType()] + ":" +
                token.value.ToString();
    }
    return text;
}

std::string Id(int32_t id) { return std::to_string(id); }

ISyntaxTreeNode* Condition(ISyntaxTreeNode* root) { return root->GetChildren()[0]->GetChildren()[0]; }
ISyntaxTreeNode* Actions(ISyntaxTreeNode* root) { return root->GetChildren()[1]; }

// A statement for the tests that need one but look at the tables.
const std::string Plain = "sensor.motion==1@lamp1.on=1";

// Operator codes of the table.
const std::string Equal = "3:uint8:70";
const std::string Assign = "3:uint8:69";
const std::string Greater = "3:uint8:76";
const std::string And = "3:uint8:67";

TEST(LanguageMakeFile, TokenListsListTheCompiledCodeInExecutionOrder)
{
    maker::Compiled compiled(maker::WithStatements({
        "sensor.motion==1@lamp1.on=1",
        "lamp1.level=3@notify(\\\"a b\\\",2)",
        "sensor.temp>MAX,lamp1.on==0@Beep()",
    }));
    Probe probe(compiled);
    const std::string motion = Id(compiled.VariableId("sensor.motion"));
    const std::string on = Id(compiled.VariableId("lamp1.on"));
    const std::vector<ISyntaxTreeNode*>& trees = compiled.trees.Get();
    ASSERT_EQ(trees.size(), 3u);

    // A variable, the constant, the operator.
    EXPECT_EQ(Render(probe.MakeTokenVMList(Condition(trees[0]))), "1:uint16:" + motion + " 2:bool:1 " + Equal);
    EXPECT_EQ(Render(probe.MakeTokenVMList(Actions(trees[0]))), "1:uint16:" + on + " 2:bool:1 " + Assign);

    // "=" in the condition compares, in the tree too; a string constant
    // loses its quotes; a call lists its arguments, their count and its id.
    EXPECT_EQ(Render(probe.MakeTokenVMList(Condition(trees[1]))),
              "1:uint16:" + Id(compiled.VariableId("lamp1.level")) + " 2:uint8:3 " + Equal);
    EXPECT_EQ(Condition(trees[1])->GetToken()->GetText(), "==");
    EXPECT_EQ(Render(probe.MakeTokenVMList(Actions(trees[1]))),
              "2:string:a b 2:uint8:2 2:int8:2 4:uint16:" + Id(compiled.FunctionId("notify", 2)));
    EXPECT_EQ(Actions(trees[1])->GetChildren()[0]->GetToken()->GetText(), "a b");

    // A named constant is its value; a call without arguments has the count 0.
    EXPECT_EQ(Render(probe.MakeTokenVMList(Condition(trees[2]))), "1:uint16:" + Id(compiled.VariableId("sensor.temp")) +
                                                                      " 2:uint8:100 " + Greater + " 1:uint16:" + on +
                                                                      " 2:bool:0 " + Equal + " " + And);
    EXPECT_EQ(Render(probe.MakeTokenVMList(Actions(trees[2]))),
              "2:int8:0 4:uint16:" + Id(compiled.FunctionId("Beep", 0)));
    EXPECT_FALSE(compiled.Log().HasError());
}

// Tokens that the compiled code cannot hold are internal errors naming the
// token; the list goes on without them.
TEST(LanguageMakeFile, TokensWithoutACodeOrA16BitIdAreInternalErrors)
{
    struct Case {
        const char* what;
        tree::Owned subtree;
        std::string tokens;
        std::string text;
    };
    const std::string operation = "编译器内部错误：LanguageMakeFile::MakeTokenVMList！";
    Case cases[] = {
        {"unknown operator", tree::Owned(tree::Op("<>", tree::Var("4"), tree::Const("1"))), "1:uint16:4 2:string:1",
         operation + "运算符{<>}不在运算符表中"},
        {"variable id beyond 16 bits", tree::Owned(tree::Op("==", tree::Var("65536"), tree::Const("1"))),
         "2:string:1 " + Equal, operation + "变量{65536}的编号{65536}不是16位无符号整数"},
        {"function without id", tree::Owned(tree::Call("notify", {tree::Const("x")})), "2:string:x",
         operation + "函数{notify}的编号{notify}不是16位无符号整数"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        maker::Compiled compiled(maker::WithStatements({Plain}));
        Probe probe(compiled);
        EXPECT_EQ(Render(probe.MakeTokenVMList(c.subtree.get())), c.tokens);
        ExpectOnlyError(compiled.Log(), {10000, c.text, {}, 1, 0});
    }

    // A word of no kind is its text, of its own kind.
    maker::Compiled compiled(maker::WithStatements({Plain}));
    Probe probe(compiled);
    const tree::Owned word(tree::Node("w", TokenUnknown));
    EXPECT_EQ(Render(probe.MakeTokenVMList(word.get())), "255:string:w");
}

TEST(LanguageMakeFile, TokensPerSublogicStopsAtTheFirstStatementOverTheLimit)
{
    const std::vector<std::string> statements = {
        "sensor.motion==1@lamp1.on=1",
        // Four variable leaves, one variable repeated.
        "lamp1.on==1,lamp1.level==1@lamp1.on=0;lamp2.on=0",
        "lamp1.on==1,lamp1.level==1@lamp1.on=0;lamp2.on=0;lamp2.level=1",
    };
    for (const char* limit : {"0", "5"}) {
        maker::Compiled compiled(
            maker::WithStatements(statements, maker::Builder().Configure("TokensPerSublogic", limit)));
        Probe probe(compiled);
        probe.CheckTokensPerSublogic();
        EXPECT_FALSE(compiled.Log().HasError()) << limit;
    }
    maker::Compiled compiled(maker::WithStatements(statements, maker::Builder().Configure("TokensPerSublogic", "3")));
    Probe probe(compiled);
    probe.CheckTokensPerSublogic();
    ExpectOnlyError(compiled.Log(), {5602, "语句中变量个数{4}超出节点上限{3}", {{"logicNo", "2"}}, 2, -1});
}

// Only bits 0 (the virtual machine's variables) and 1 (all others) of the
// rule count; the store admits rules whose two bits agree.
TEST(LanguageMakeFile, VariableTableKeepsTheVariablesTheRuleAdmits)
{
    const std::vector<std::string> all = {"lamp1.on",      "lamp1.level", "lamp2.on", "lamp2.level",
                                          "sensor.motion", "sensor.temp", "counter",  "vm"};
    const struct {
        const char* rule;
        std::vector<std::string> names;
    } cases[] = {{"0", {}}, {"4", {}}, {"3", all}, {"7", all}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        maker::Compiled compiled(
            maker::WithStatements({Plain}, maker::Builder().Configure("VMFileVariableRule", c.rule)));
        Probe probe(compiled);
        probe.MakeVariableTable();
        std::vector<std::string> names;
        for (const VariableOut& row : probe.vmData.variableTable.rows.items)
            names.push_back(compiled.store->GetVariableById(row.variableId)->GetFullName());
        std::vector<std::string> expected = c.names;
        std::sort(expected.begin(), expected.end(), [&](const std::string& a, const std::string& b) {
            return compiled.VariableId(a) < compiled.VariableId(b);
        });
        EXPECT_EQ(names, expected);
    }

    maker::Compiled compiled(maker::WithStatements({Plain}));
    Probe probe(compiled);
    probe.MakeVariableTable();
    const auto row = std::find_if(probe.vmData.variableTable.rows.items.begin(),
                                  probe.vmData.variableTable.rows.items.end(),
                                  [&](const VariableOut& r) { return r.variableId == compiled.VariableId("vm"); });
    ASSERT_NE(row, probe.vmData.variableTable.rows.items.end());
    EXPECT_EQ(row->objectId, -2);
    EXPECT_EQ(row->classId, -2);
    EXPECT_EQ(row->variableKey, "17");
    EXPECT_EQ(row->dataType, DataTypeInt32);
    EXPECT_EQ(row->defaultValue.ToString(), "0");
}

TEST(LanguageMakeFile, FunctionTableCopiesEveryOverloadByFullName)
{
    maker::Compiled compiled(maker::WithStatements({Plain}));
    Probe probe(compiled);
    probe.MakeFunctionTable();
    std::vector<std::string> rows;
    for (const CFunction& function : probe.vmData.functionTable.rows.items)
        rows.push_back(function.GetFullName() + "/" + std::to_string(function.GetParamTypes().size()));
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Beep/0", "Delay/5", "lamp1.dim/1", "lamp2.dim/1", "notify/1", "notify/2"}));
}

// The packed token list of a delayed part: an array header with the number
// of tokens, then per token its kind, its type code and its value.
std::string PackedPart(const IToken& argument) { return HexText(GlobalCommonMethod->Base64Decode(argument.GetText())); }

// Statement 1 delays one action, statement 2 the same action twice,
// statement 3 a whole statement with a false action.
struct DelayProject {
    DelayProject()
        : compiled(maker::WithStatements({
              "sensor.motion==1@延时10秒后(1,\\\"lamp1.on=0\\\")",
              "sensor.motion==0@延时10秒后(2,\\\"lamp1.on=0\\\");延时10秒后(2,\\\"lamp1.on=0\\\")",
              "sensor.temp>5@延时1分30秒后(3,\\\"sensor.motion==1@lamp2.on=1:Beep()\\\")",
          })),
          probe(compiled)
    {}

    // The Delay calls of the statement, in post-order.
    static std::vector<ISyntaxTreeNode*> Calls(ISyntaxTreeNode* root)
    {
        std::vector<ISyntaxTreeNode*> calls;
        for (ISyntaxTreeNode* node : SyntaxTreeVistor(nullptr).GetPostOrderNodes(root)) {
            if (node->GetToken()->GetLexedText() == BuiltinFunctions::Delay)
                calls.push_back(node);
        }
        return calls;
    }

    maker::Compiled compiled;
    Probe probe;
};

const IToken& Argument(ISyntaxTreeNode* call, std::size_t index) { return *call->GetChildren().at(index)->GetToken(); }

TEST(LanguageMakeFile, DelayedStatementsBecomeThePackedPartsOfTheirCalls)
{
    DelayProject project;
    maker::Compiled& compiled = project.compiled;
    ASSERT_EQ(compiled.trees.size(), 7u);
    std::vector<ISyntaxTreeNode*> originals(compiled.trees.begin(), compiled.trees.begin() + 3);
    project.probe.DetachDelayedStatements();
    project.probe.FoldDelayCalls();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    EXPECT_EQ(compiled.trees.Get(), originals);

    ASSERT_EQ(Id(compiled.VariableId("lamp1.on")), "0");
    // "1" as its own condition and state condition, joined by ",".
    const std::string noCondition = "93 02 20 01 02 20 01 03 20 43";
    const std::string switchOff = "93 01 40 00 02 00 00 03 20 45";
    // Both equal calls of statement 2 keep their own delayed statement.
    std::vector<ISyntaxTreeNode*> calls = DelayProject::Calls(compiled.trees[0]);
    const std::vector<ISyntaxTreeNode*> second = DelayProject::Calls(compiled.trees[1]);
    calls.insert(calls.end(), second.begin(), second.end());
    ASSERT_EQ(calls.size(), 3u);
    for (ISyntaxTreeNode* call : calls) {
        EXPECT_EQ(PackedPart(Argument(call, 2)), noCondition);
        EXPECT_EQ(PackedPart(Argument(call, 3)), switchOff);
        EXPECT_EQ(Argument(call, 4).GetText(), "");
    }

    // sensor.motion == 1, "," with "1"; lamp2.on = 1; Beep with no argument.
    const std::vector<ISyntaxTreeNode*> third = DelayProject::Calls(compiled.trees[2]);
    ASSERT_EQ(third.size(), 1u);
    ASSERT_EQ(Id(compiled.VariableId("sensor.motion")), "4");
    ASSERT_EQ(Id(compiled.VariableId("lamp2.on")), "2");
    EXPECT_EQ(PackedPart(Argument(third[0], 2)), "95 01 40 04 02 00 01 03 20 46 02 20 01 03 20 43");
    EXPECT_EQ(PackedPart(Argument(third[0], 3)), "93 01 40 02 02 00 01 03 20 45");
    EXPECT_EQ(PackedPart(Argument(third[0], 4)),
              "92 02 00 00 04 40 " + HexText({static_cast<unsigned char>(compiled.FunctionId("Beep", 0))}));
}

// A statement copied whole after the analysis (as the plug-in copies one
// per term of its condition) names the delayed statement of the original's
// call: each call gets a statement of its own, packed alike.
TEST(LanguageMakeFile, ACopiedStatementsDelayCallGetsItsOwnDelayedStatement)
{
    DelayProject project;
    maker::Compiled& compiled = project.compiled;
    compiled.trees.Append(std::unique_ptr<ISyntaxTreeNode>(compiled.trees[2]->DeepCopy()));
    ISyntaxTreeNode* original = DelayProject::Calls(compiled.trees[2]).at(0);
    ISyntaxTreeNode* copy = DelayProject::Calls(compiled.trees.Get().back()).at(0);
    project.probe.DetachDelayedStatements();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    EXPECT_EQ(compiled.trees.size(), 4u);
    ASSERT_NE(project.probe.DelayedStatementOf(original), nullptr);
    ASSERT_NE(project.probe.DelayedStatementOf(copy), nullptr);
    EXPECT_NE(project.probe.DelayedStatementOf(original), project.probe.DelayedStatementOf(copy));
    project.probe.FoldDelayCalls();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    for (std::size_t argument = 2; argument < 5; ++argument) {
        EXPECT_NE(Argument(original, argument).GetText(), "");
        EXPECT_EQ(Argument(copy, argument).GetText(), Argument(original, argument).GetText());
    }
}

TEST(LanguageMakeFile, ADelayCallWhoseStatementWasNotRecordedStaysAsItIs)
{
    DelayProject project;
    ISyntaxTreeNode* call = DelayProject::Calls(project.compiled.trees[0]).at(0);
    call->GetChildren()[3]->GetToken()->SetText("\"lamp1.on=1\"");
    project.probe.DetachDelayedStatements();
    project.probe.FoldDelayCalls();
    EXPECT_EQ(ErrorSummary(project.compiled.Log()), "");
    EXPECT_EQ(Argument(call, 3).GetText(), "\"lamp1.on=1\"");
    // Its delayed statement stays; those of the other calls go.
    EXPECT_EQ(project.compiled.trees.size(), 4u);
}

// The rows of a macro's sub-table carry the row of the statement that calls
// the macro, under numbers of their own: equal delays of two rows each keep
// their own delayed statement, and none stays a row of its own.
TEST(LanguageMakeFile, EqualDelaysOfAMacrosSubTableRowsKeepTheirOwnStatements)
{
    using namespace project;
    const std::string value = "sensor.motion==0@" + maker::DelayPhrase(5, "lamp1.on=0");
    ProjectBuilder builder = maker::Builder("0");
    // A macro of several values inside a statement jumps into its sub-table.
    builder
        .Function(
            FunctionRow(-2, "-2", "跳转", "111", "void", {ParamRow("int32"), ParamRow("int32"), ParamRow("int32")}))
        .StateTable("T0", {StateRow(1, 0, 1, 1, 1)})
        .Statement(1, "sensor.motion==1@M()")
        .Macros({MacroRow("M", 0, {value, value})});
    maker::Compiled compiled(builder);
    Probe probe(compiled);
    const std::vector<ISyntaxTreeNode*> rows(compiled.trees.begin(), compiled.trees.begin() + 3);
    probe.DetachDelayedStatements();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    EXPECT_EQ(compiled.trees.Get(), rows);
    const std::vector<ISyntaxTreeNode*> first = DelayProject::Calls(rows[1]);
    const std::vector<ISyntaxTreeNode*> second = DelayProject::Calls(rows[2]);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    ASSERT_NE(probe.DelayedStatementOf(first[0]), nullptr);
    ASSERT_NE(probe.DelayedStatementOf(second[0]), nullptr);
    EXPECT_NE(probe.DelayedStatementOf(first[0]), probe.DelayedStatementOf(second[0]));
    // Each row's delayed statement carries that row's number.
    EXPECT_EQ(probe.DelayedStatementOf(first[0])->GetToken()->GetLogicNo(), rows[1]->GetToken()->GetLogicNo());
    EXPECT_EQ(probe.DelayedStatementOf(second[0])->GetToken()->GetLogicNo(), rows[2]->GetToken()->GetLogicNo());
    EXPECT_NE(rows[1]->GetToken()->GetLogicNo(), rows[2]->GetToken()->GetLogicNo());
}

TEST(LanguageMakeFile, DelayFaultsEndTheStepAndRemoveNothing)
{
    // Every recorded index beyond the statements.
    const auto indexesBeyond = [](DelayProject& project) {
        Data& store = *project.compiled.store;
        std::vector<std::string> names;
        for (ICustomObject* object : store.GetCustomObjects().at(DelayCustomMapKey))
            names.push_back(object->GetName());
        for (const std::string& name : names) {
            auto index = std::make_unique<BasicData>();
            index->SetUInt32(7);
            store.AddCustomObject(DelayCustomMapKey, name, index.release());
        }
    };
    const struct {
        const char* what;
        std::function<void(DelayProject&)> spoil;
        int code;
        std::string text;
    } cases[] = {
        {"no actions",
         [](DelayProject& project) {
             DelayProject::Calls(project.compiled.trees[1]).at(1)->GetChildren()[3]->GetToken()->SetText("\"\"");
         },
         5821, "延时函数中真、假动作不能同时为空！"},
        // As when the project calls Delay itself without the delay step.
        {"no recorded statements", [](DelayProject& project) { project.compiled.store->ClearCustomObjects(); }, 5820,
         "延时函数{Delay}的延时语句未经延时分析，须配置DelaySemanticAnalyzer！"},
        {"index beyond the statements", indexesBeyond, 10000, "延时（Delay）函数处理错误！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DelayProject project;
        c.spoil(project);
        // The first call that meets the fault is the one that ends the step.
        const bool first = c.code != 5821;
        const IToken& call = *DelayProject::Calls(project.compiled.trees[first ? 0 : 1]).at(first ? 0 : 1)->GetToken();
        project.probe.DetachDelayedStatements();
        ExpectOnlyError(project.compiled.Log(), {c.code, c.text, {}, call.GetLogicNo(), call.GetPos()});
        EXPECT_EQ(project.compiled.trees.size(), 7u);
    }
}

// Event types: lamp1.on and sensor.motion 1, sensor.temp 2, the others 0.
TEST(LanguageMakeFile, EventSearchFindsTheVariablesThatTriggerEachStatement)
{
    const struct {
        const char* condition;
        const char* orTermWithoutEvent;  // as written; null for none
        std::vector<std::string> variables;
    } cases[] = {
        {"sensor.motion==1", nullptr, {"sensor.motion"}},
        {"lamp1.level==1", nullptr, {}},
        // An or keeps both sides, and notes a side without events.
        {"sensor.motion==1+lamp1.on==1", nullptr, {"lamp1.on", "sensor.motion"}},
        {"sensor.motion==1+lamp1.level==1", "lamp1.level==1", {"sensor.motion"}},
        // An and keeps the lower event type, both on a tie.
        {"sensor.temp>1,sensor.motion==1", nullptr, {"sensor.motion"}},
        {"sensor.motion==1,lamp1.on==1", nullptr, {"lamp1.on", "sensor.motion"}},
        {"sensor.temp>1,lamp1.level==1", nullptr, {"sensor.temp"}},
        // Two variables compared are their and.
        {"sensor.temp>lamp1.level", nullptr, {"sensor.temp"}},
        {"sensor.motion==lamp1.on", nullptr, {"lamp1.on", "sensor.motion"}},
        // The normal form: (motion, temp) + (level, temp).
        {"(sensor.motion==1+lamp1.level==1),sensor.temp>3", nullptr, {"sensor.motion", "sensor.temp"}},
        {"sensor.motion", nullptr, {"sensor.motion"}},
    };
    std::vector<std::string> statements;
    for (const auto& c : cases)
        statements.push_back(std::string(c.condition) + "@lamp1.on=1");
    maker::Compiled compiled(maker::WithStatements(statements));
    Probe probe(compiled);
    probe.CollectStatementEvents();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    int32_t logicNo = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        const auto found = probe.statementEvents.find(++logicNo);
        ASSERT_NE(found, probe.statementEvents.end());
        ASSERT_EQ(found->second.orTermWithoutEvent.has_value(), c.orTermWithoutEvent != nullptr);
        if (c.orTermWithoutEvent != nullptr)
            EXPECT_EQ(found->second.orTermWithoutEvent->text, c.orTermWithoutEvent);
        std::vector<int32_t> ids;
        for (const std::string& name : c.variables)
            ids.push_back(compiled.VariableId(name));
        EXPECT_EQ(found->second.eventVariableIds, ids);
    }

    // Per variable and condition text, the statements in the order found.
    const int32_t motion = compiled.VariableId("sensor.motion");
    const std::string motionIsOne = "V" + Id(motion) + "==C1";
    EXPECT_EQ(probe.eventConditions.at(motion).at(motionIsOne), (std::vector<int32_t>{1, 3, 4, 5, 6, 10}));
    EXPECT_EQ(probe.eventConditions.at(compiled.VariableId("sensor.temp"))
                  .at("V" + Id(compiled.VariableId("sensor.temp")) + ">C3"),
              (std::vector<int32_t>{10}));

    // Beyond a limit of 3: the fourth statement of that text; no other
    // variable passes it.
    const auto excesses = [&probe](uint32_t limit) {
        std::vector<std::pair<int32_t, int32_t>> found;
        for (const auto& excess : probe.FindEventLimitExcesses(limit))
            found.emplace_back(excess.variableId, excess.logicNo);
        return found;
    };
    using Excesses = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(excesses(3), (Excesses{{motion, 5}}));
    EXPECT_EQ(excesses(6), Excesses{});
    // Statements 3 and 6 share "lamp1.on==1".
    EXPECT_EQ(excesses(1), (Excesses{{compiled.VariableId("lamp1.on"), 6}, {motion, 3}}));
}

// The compiled statements the makers receive split into their parts.
TEST(LanguageMakeFile, FalseActionsAreThoseOfAColonNode)
{
    maker::Compiled compiled(maker::WithStatements({Plain, "sensor.motion==1@lamp1.on=1:lamp1.on=0"}));
    ASSERT_EQ(compiled.trees.size(), 2u);
    const std::optional<StatementParts> plain = PartsOf(compiled.trees[0]);
    const std::optional<StatementParts> twoActions = PartsOf(compiled.trees[1]);
    ASSERT_TRUE(plain.has_value());
    ASSERT_TRUE(twoActions.has_value());
    EXPECT_NE(plain->stateCondition, nullptr);
    EXPECT_EQ(plain->falseAction, nullptr);
    EXPECT_NE(twoActions->stateCondition, nullptr);
    EXPECT_NE(twoActions->falseAction, nullptr);
}

// The base sequence packs the variable and function tables in the flavour
// of the file type; an error of the preparation leaves no bytes.
TEST(LanguageMakeFile, MakeFilePacksTheTablesInTheFlavourOfTheFileType)
{
    for (const char* type : {"2", "3"}) {
        SCOPED_TRACE(type);
        maker::Compiled compiled(maker::WithStatements({Plain}, maker::Builder(type)));
        Probe probe(compiled);
        std::vector<unsigned char> bytes;
        testing::internal::CaptureStdout();
        probe.MakeFile(&compiled.trees, bytes);
        const std::string printed = testing::internal::GetCapturedStdout();
        ASSERT_EQ(ErrorSummary(compiled.Log()), "");
        ASSERT_FALSE(bytes.empty());
        const media_file::File file = media_file::Read(bytes, false);
        EXPECT_EQ(file.total, bytes.size());
        EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
        if (std::string(type) == "2") {
            EXPECT_EQ(printed, "MakeBinFile...\n");
            EXPECT_EQ(file.counts[0], 8u);
            EXPECT_EQ(file.counts[1], 6u);
        } else {
            EXPECT_EQ(printed, "MakeJsonFile...\n");
            const std::string variables(file.sections.at(2).begin(), file.sections.at(2).end());
            EXPECT_EQ(variables.rfind("{\"variableList\":[{\"variableId\":0,", 0), 0u) << variables;
        }
    }

    maker::Compiled compiled(maker::WithStatements({"lamp1.on==1,lamp1.level==1@lamp1.on=0"},
                                                   maker::Builder().Configure("TokensPerSublogic", "1")));
    Probe probe(compiled);
    std::vector<unsigned char> bytes;
    probe.MakeFile(&compiled.trees, bytes);
    EXPECT_EQ(compiled.Log().HasError(), true);
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
