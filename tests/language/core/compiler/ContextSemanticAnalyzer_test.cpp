/*
 * Builds a small project from table rows, parses each row's logic, runs the context analysis over
 * the statements and compares the reshaped trees, or the reported error, with what is expected.
 * Context holds the store, the analyzer and the statement roots that the steps share, and Run
 * analyses all statements before it starts timers, because a timed row may stand after the rows
 * that lead into it. The cases cover the shape of conditions, the bracketing of parallel actions,
 * and where the timers behind timeout words are stopped, started or refused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "TreeText.h"
#include "compiler/ContextSemanticAnalyzer.h"
#include "compiler/Lexer.h"
#include "compiler/Parser.h"
#include "model/ILogic.h"
#include "model/Token.h"
#include "store/Data.h"
#include "store/IMidVariable.h"
#include "store/MidVariable.h"

namespace {

// A project of the given file type with the variables a, b, x, y, the
// functions 开灯, 开窗, 关门 and Go, and the statements as state-machine
// rows (types 0 and 1) or plain statements.
struct Row {
    // Serves as the statement's number for the lexer too, and comes back as the first number of
    // the position in an expected error.
    int no;
    const char* table;
    int tableNo;
    // -1 puts the row in no state; its condition is then not paired with a second one.
    int status;
    // The state entered after the true action, as falseNext is after the false one. Only the side
    // that leads into a timed state gets the start call.
    int trueNext;
    int falseNext;
    const char* logic;
};

std::string ProjectText(const std::vector<Row>& rows, int vmFileType)
{
    using namespace project;
    // The arguments of a jump: the table's name, then two numbers, of which the first is the state
    // to enter, or -1 for the initial state.
    const std::vector<Json> goParams = {ParamRow("string"), ParamRow("int32"), ParamRow("int32")};
    ProjectBuilder builder;
    builder.Classes({})
        .Objects({})
        .Variables({VariableRow(-1, "a", "1"), VariableRow(-1, "b", "2"), VariableRow(-1, "x", "3"),
                    VariableRow(-1, "y", "4")})
        .Functions({FunctionRow(-1, "-1", "开灯", "5"), FunctionRow(-1, "-1", "开窗", "6"),
                    FunctionRow(-1, "-1", "关门", "7"), FunctionRow(-2, "-2", "Go", "30", "void", goParams)})
        .Configure(BasicConfiguration(std::to_string(vmFileType)));
    for (const Row& row : rows) {
        builder.Statement(row.no, row.logic);
        // From type 2 on only the number and the logic of a row reach the project; its table,
        // state and next states are ignored.
        if (vmFileType < 2)
            builder.StateTable(row.table, {StateRow(row.no, row.tableNo, row.status, row.trueNext, row.falseNext)
                                               .Set("trueSequence", "")
                                               .Set("falseSequence", "")});
    }
    return builder.Text();
}

// The rows parsed and run through the context analysis one after another,
// as the semantic analysis does.
class Context {
public:
    Context(const std::vector<Row>& rows, int vmFileType, bool timeout = false)
        : store(ProjectText(rows, vmFileType)), analyzer(&store)
    {
        store.GetLanguageDebug()->SetOutputCallback(nullptr);
        EXPECT_FALSE(store.GetLanguageDebug()->HasError()) << Errors();
        Lexer lexer(&store);
        lexer.logTokens = false;
        Parser parser(&store);
        for (const Row& row : rows) {
            TokenList tokens;
            lexer.LexStatement(row.logic, row.no, row.no, std::nullopt, tokens, nullptr);
            statements.push_back(parser.Parse(tokens));
            DeleteEach(tokens);
        }
        // The timeout generator is added on request only, so that a test can show the same timed
        // table with and without it.
        std::vector<std::string> names = {"ConstSemanticAnalyzer"};
        if (timeout)
            names.push_back("TimeoutSemanticAnalyzer");
        analyzer.SetGeneratorNames(names);
    }
    ~Context()
    {
        // Frees the roots as they stand now. A statement that was wrapped during the analysis is
        // reached through its new root.
        for (ISyntaxTreeNode* statement : statements)
            delete statement;
    }

    // Analyses every statement in order, then starts the timers; false at
    // the first step that fails.
    bool Run()
    {
        for (std::size_t i = 0; i < statements.size(); ++i) {
            if (!analyzer.Generate(statements[i], &statements))
                return false;
        }
        // In TimedTable row 1 comes before the timed row 2, yet it needs the timer's id and the
        // limit 10 found there, so the start calls have to wait for the loop to end.
        return analyzer.StartTimers(statements);
    }

    // Square brackets enclose an operator with its operands, so the nesting in the expected texts
    // is that of the tree.
    std::string Text(std::size_t index) { return TreeText(statements[index]); }

    std::string Errors() { return ErrorSummary(*store.GetLanguageDebug()); }

    // Declared before the analyzer, which is constructed with its address.
    Data store;
    LanguageV3::ContextSemanticAnalyzer analyzer;
    // Generate may replace an entry by a new root, so a pointer taken from here before Run can be
    // a child afterwards.
    std::vector<ISyntaxTreeNode*> statements;
};

TEST(ContextSemanticAnalyzer, ShapesStatementsForTheFileType)
{
    // A condition of (1) stands in where none is written, and a second one completes the pair. A
    // row with state -1 gets no pair, and a plain a=1 of type 2 is not reshaped at all. Two
    // conditions in parentheses already count as the pair, whereas x>1,y>2 without them is wrapped
    // as a single first condition.
    const struct {
        int vmFileType;
        int status;
        const char* logic;
        const char* shaped;
    } cases[] = {
        {0, 3, "a=1", "[[(1),(1)]@[a=1]]"},
        {1, -1, "a=1", "[(1)@[a=1]]"},
        {0, 3, "x>1@a=1", "[[([x>1]),(1)]@[a=1]]"},
        {0, -1, "x>1@a=1", "[[x>1]@[a=1]]"},
        {2, 0, "a=1", "[a=1]"},
        {2, 0, "x>1@a=1", "[[([x>1]),(1)]@[a=1]]"},
        {3, 0, "(x>1),(y>2)@a=1", "[[([x>1]),([y>2])]@[a=1]]"},
        {4, 0, "x>1+y>2@a=1:b=1", "[[([[x>1]+[y>2]]),(1)]@[[a=1]:[b=1]]]"},
        // Conditions joined by "," are never bracketed as parallel actions.
        {2, 0, "x>1,y>2@a=1", "[[([[x>1],[y>2]]),(1)]@[a=1]]"},
    };
    for (const auto& c : cases) {
        Context context({{1, "T", 0, c.status, 0, -1, c.logic}}, c.vmFileType);
        EXPECT_TRUE(context.Run()) << c.logic << context.Errors();
        EXPECT_EQ(context.Text(0), c.shaped) << c.logic << " type " << c.vmFileType;
    }
}

TEST(ContextSemanticAnalyzer, ReportsAStatementWithoutRow)
{
    Context context({{1, "T", 0, 0, 0, -1, "x>1@a=1"}}, 0);
    // Deleted and erased together, since an entry left in the map would point to freed memory.
    delete context.store.GetLogics().at(1);
    context.store.GetLogics().erase(1);
    EXPECT_FALSE(context.Run());
    ExpectOnlyError(*context.store.GetLanguageDebug(), {10000, "编译器内部错误！", {}, -1, -1});
}

TEST(ContextSemanticAnalyzer, BracketsParallelActions)
{
    // Only the run of calls joined by "," is bracketed: StartParallel becomes its leftmost operand
    // and EndParallel its last. A call behind ":" or before ";" stays outside the pair.
    const struct {
        const char* logic;
        const char* shaped;
    } cases[] = {
        {"x>1@开灯(),开窗(),关门()", "[[([x>1]),(1)]@[[[[StartParallel(),开灯()],开窗()],关门()],EndParallel()]]"},
        {"x>1@开灯(),开窗()", "[[([x>1]),(1)]@[[[StartParallel(),开灯()],开窗()],EndParallel()]]"},
        {"x>1@开灯(),开窗():关门()", "[[([x>1]),(1)]@[[[[StartParallel(),开灯()],开窗()],EndParallel()]:关门()]]"},
        {"x>1@关门();开灯(),开窗()", "[[([x>1]),(1)]@[关门();[[[StartParallel(),开灯()],开窗()],EndParallel()]]]"},
    };
    for (const auto& c : cases) {
        Context context({{1, "T", 0, 0, 0, -1, c.logic}}, 2);
        EXPECT_TRUE(context.Run()) << c.logic << context.Errors();
        EXPECT_EQ(context.Text(0), c.shaped) << c.logic;
    }
}

TEST(ContextSemanticAnalyzer, RefusesAssignmentsAndSequencesInParallelActions)
{
    for (const char* logic : {"x>1@开灯(),a=2", "x>1@开灯(),(a=1;b=2)"}) {
        Context context({{4, "T", 0, 0, 0, -1, logic}}, 2);
        EXPECT_FALSE(context.Run()) << logic;
        // Position 8 is the comma: x>1@ takes 0 to 3 and 开灯() takes 4 to 7, counted in characters
        // and not in bytes.
        ExpectOnlyError(*context.store.GetLanguageDebug(), {5470, "语义分析：并行执行语法错误！", {}, 4, 8});
    }
}

// Row 2 of 门禁 (table 0) tests the timeout; rows 1 and 3 lead into its state 5.
const std::vector<Row> TimedTable = {
    {1, "门禁", 0, 0, 5, -1, "x>1@a=1"},    {2, "门禁", 0, 5, 0, -1, "超时>10@a=1;b=2"},
    {3, "门禁", 0, 0, 0, 5, "x>2@a=3:b=3"}, {4, "门禁", 0, 0, 0, -1, "x>3@b=4"},
    {5, "其他", 1, 0, 5, 5, "y>1@b=5"},
};

TEST(ContextSemanticAnalyzer, TurnsATimeoutIntoATimerOfItsTable)
{
    Context context(TimedTable, 0, true);
    // A project whose variable ids are not 0 to n-1: the count of
    // variables is an id in use.
    const int32_t count = static_cast<int32_t>(context.store.GetVariables().size());
    auto* gap = new MidVariable();
    gap->id = 40;
    context.store.GetVariables().emplace(40, gap);
    auto* atCount = new MidVariable();
    atCount->id = count + 1;
    context.store.GetVariables().emplace(count + 1, atCount);

    ASSERT_TRUE(context.Run()) << context.Errors();
    IMidVariable* timer = context.store.GetVariableByName("超时_门禁");
    ASSERT_NE(timer, nullptr);
    // One more than the highest id in use, 40. An id taken from the number of variables could meet
    // an existing one.
    EXPECT_EQ(timer->GetId(), 41);
    EXPECT_EQ(timer->GetObjectId(), -2);
    EXPECT_EQ(timer->GetDataType(), 11);
    EXPECT_EQ(context.store.GetVariables().at(41), timer);
    EXPECT_EQ(context.store.GetNamedObjects().count("超时_门禁"), 1u);

    EXPECT_EQ(context.Text(0), "[[([x>1]),(1)]@[[a=1];StartTimer(0,41,10)]]");
    EXPECT_EQ(context.Text(1), "[[([超时_门禁>10]),(1)]@[[StopTimer(0);[a=1]];[b=2]]]");
    // Row 3 enters state 5 through its false side only, so the start call follows b=3 and not a=3.
    EXPECT_EQ(context.Text(2), "[[([x>2]),(1)]@[[a=3]:[[b=3];StartTimer(0,41,10)]]]");
    EXPECT_EQ(context.Text(3), "[[([x>3]),(1)]@[b=4]]");
    // Row 5 leads into a state 5 as well, but into that of table 1, which has no timed row.
    EXPECT_EQ(context.Text(4), "[[([y>1]),(1)]@[b=5]]");
    // Goes down the first operand three times: from "@" to the pair, to the comparison, to its
    // left side. The printed parentheses are no nodes of their own.
    ISyntaxTreeNode* leaf = context.statements[1]->GetChildren()[0]->GetChildren()[0]->GetChildren()[0];
    EXPECT_EQ(leaf->GetToken()->GetKind(), TokenNamedValue);
    EXPECT_EQ(leaf->GetDataType(), 11);
}

TEST(ContextSemanticAnalyzer, ReusesTheTimerAndStartsItBeforeJumps)
{
    // Two timed rows share state 5 and one timer, so each way in starts it once for the limit 10
    // and once for 20. Row 2 has a false action, and both of its branches stop the timer. State 5
    // is the only one of 门禁, so a jump to -1 lands there too. The start calls stand directly
    // before Go: behind a=5 in row 3, and ahead of everything in row 4.
    Context context({{1, "门禁", 0, 5, 0, -1, "超时>10@a=1"},
                     {2, "门禁", 0, 5, 0, -1, "门.超时>=20@b=1:a=2;b=2"},
                     {3, "其他", 1, 0, 0, -1, "y>1@a=5;Go(门禁,5,-1)"},
                     {4, "其他", 1, 0, 0, -1, "y>2@Go(门禁,-1,-1);a=6"}},
                    0, true);
    ASSERT_TRUE(context.Run()) << context.Errors();
    const int32_t id = context.store.GetVariableByName("超时_门禁")->GetId();
    const std::string start = "StartTimer(0," + std::to_string(id) + ",";
    EXPECT_EQ(context.Text(1), "[[([超时_门禁>=20]),(1)]@[[StopTimer(0);[b=1]]:[[StopTimer(0);[a=2]];[b=2]]]]");
    EXPECT_EQ(context.Text(2), "[[([y>1]),(1)]@[[[[a=5];" + start + "10)];" + start + "20)];Go(门禁,5,-1)]]");
    EXPECT_EQ(context.Text(3), "[[([y>2]),(1)]@[[[" + start + "10);" + start + "20)];Go(门禁,-1,-1)];[a=6]]]");
}

// Row 3 of 门禁 waits in state 2 (or, with its rows moved, in the initial
// state 1); every row and every jump that enters that state starts the
// timer, whichever other way in there is. The timed row's own loop does not.
TEST(ContextSemanticAnalyzer, StartsTheTimerOnEveryWayIntoItsState)
{
    const struct {
        const char* name;
        std::vector<Row> rows;
        const char* jumping;  // the statement of row 1 as analysed; START the start call
        const char* leading;  // that of row 2
    } cases[] = {
        {"a jump straight into the timed state",
         {{1, "其他", 1, 1, 0, -1, "y>1@Go(门禁,2,3)"},
          {2, "门禁", 0, 1, 2, -1, "x>1@a=1"},
          {3, "门禁", 0, 2, 0, -1, "超时>10@b=1"}},
         "[[([y>1]),(1)]@[START;Go(门禁,2,3)]]",
         "[[([x>1]),(1)]@[[a=1];START]]"},
        {"a jump into another state",
         {{1, "其他", 1, 1, 0, -1, "y>1@Go(门禁,1,-1)"},
          {2, "门禁", 0, 1, 2, -1, "x>1@a=1"},
          {3, "门禁", 0, 2, 0, -1, "超时>10@b=1"}},
         "[[([y>1]),(1)]@Go(门禁,1,-1)]",
         "[[([x>1]),(1)]@[[a=1];START]]"},
        {"a jump to the initial state, which a row loops to",
         {{1, "其他", 1, 1, 0, -1, "y>1@Go(门禁,-1,-1)"},
          {2, "门禁", 0, 1, 1, -1, "x>1@a=1"},
          {3, "门禁", 0, 1, 0, -1, "超时>10@b=1"}},
         "[[([y>1]),(1)]@[START;Go(门禁,-1,-1)]]",
         "[[([x>1]),(1)]@[[a=1];START]]"},
        {"the timed row's own loop",
         {{1, "其他", 1, 1, 0, -1, "y>1@Go(门禁,-1,-1)"},
          {2, "门禁", 0, 1, 0, -1, "x>1@a=1"},
          {3, "门禁", 0, 1, 1, -1, "超时>10@b=1"}},
         "[[([y>1]),(1)]@[START;Go(门禁,-1,-1)]]",
         "[[([x>1]),(1)]@[a=1]]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Context context(c.rows, 0, true);
        ASSERT_TRUE(context.Run()) << context.Errors();
        const std::string start = "StartTimer(0," +
                                  std::to_string(context.store.GetVariableByName("超时_门禁")->GetId()) + ",10)";
        // Puts the real start call, whose timer id is known only after Run, in place of START. A
        // text without START is returned unchanged, which is how a case expects no start.
        const auto expected = [&start](std::string text) {
            const std::size_t at = text.find("START");
            return at == std::string::npos ? text : text.replace(at, 5, start);
        };
        EXPECT_EQ(context.Text(0), expected(c.jumping));
        EXPECT_EQ(context.Text(1), expected(c.leading));
        EXPECT_EQ(context.Text(2), "[[([超时_门禁>10]),(1)]@[StopTimer(0);[b=1]]]");
    }
}

// Among parallel actions a jump has no place for the start call before it.
TEST(ContextSemanticAnalyzer, RefusesAJumpIntoATimedTableAmongParallelActions)
{
    Context context({{1, "其他", 1, 0, 0, -1, "y>1@Go(门禁,5,-1),开灯()"}, {2, "门禁", 0, 5, 0, -1, "超时>10@a=1"}}, 0,
                    true);
    EXPECT_FALSE(context.Run());
    // The message points at the jump itself, at position 4 behind y>1@, and not at the comma as
    // the other parallel error does.
    ExpectOnlyError(*context.store.GetLanguageDebug(),
                    {5470, "跳转{Go}在并行执行中，无法在其前启动超时计时！", {{"tokenValue", "Go"}}, 1, 4});
}

TEST(ContextSemanticAnalyzer, StopsButStartsNoTimerInARowWithoutState)
{
    // The next state of row 2 and the state of row 1 are both -1. They must not be matched with
    // each other, as -1 names no state, so row 2 gets no start call. Row 1 is accepted all the
    // same and still stops the timer.
    Context context({{1, "门禁", 0, -1, 0, -1, "超时>10@a=1"}, {2, "门禁", 0, 0, -1, -1, "x>1@b=1"}}, 0, true);
    ASSERT_TRUE(context.Run()) << context.Errors();
    EXPECT_EQ(context.Text(0), "[[超时_门禁>10]@[StopTimer(0);[a=1]]]");
    EXPECT_EQ(context.Text(1), "[[([x>1]),(1)]@[b=1]]");
}

TEST(ContextSemanticAnalyzer, ReportsATimedRowThatNothingLeadsInto)
{
    Context context({{1, "门禁", 0, 0, 0, -1, "x>1@a=1"}, {2, "门禁", 0, 5, 0, -1, "超时>10@a=1"}}, 0, true);
    EXPECT_FALSE(context.Run());
    // Row 1 leads into state 0 and not 5. The position is that of the "@" in row 2, since 超时>10
    // takes 0 to 4.
    ExpectOnlyError(*context.store.GetLanguageDebug(), {5471, "超时没有前置语句！", {}, 2, 5});
}

// Files without state-machine tables have no timers: the word is reported
// and left as it is, and no other statement starts a timer.
TEST(ContextSemanticAnalyzer, ReportsTimeoutWordsOutsideStateMachineRows)
{
    const struct {
        int vmFileType;
        const char* logic;
        const char* left;
        const char* word;
        // Where the word begins, its prefix included: 门.超时 follows the four characters of x>1, and
        // so stands at 4.
        int32_t pos;
    } cases[] = {
        {2, "超时>10@a=1", "[[([超时>10]),(1)]@[a=1]]", "超时", 0},
        {3, "x>1,门.超时>=20@a=1", "[[([[x>1],[门.超时>=20]]),(1)]@[a=1]]", "门.超时", 4},
        {4, "超时>10@a=1", "[[([超时>10]),(1)]@[a=1]]", "超时", 0},
        // Without "@" there is no action part for the stop call.
        {2, "超时>10", "[超时>10]", "超时", 0},
        {2, "a=1;超时>10", "[[a=1];[超时>10]]", "超时", 4},
    };
    for (const auto& c : cases) {
        Context context({{1, "T", 0, 0, 0, -1, "x>1@b=1"}, {2, "T", 0, 0, 0, -1, c.logic}}, c.vmFileType, true);
        EXPECT_FALSE(context.Run()) << c.logic;
        ExpectOnlyError(
            *context.store.GetLanguageDebug(),
            {5471, std::string("超时{") + c.word + "}只能用于状态机表中的语句！", {{"tokenValue", c.word}}, 2, c.pos});
        EXPECT_EQ(context.Text(1), c.left) << c.logic;
        EXPECT_EQ(context.Text(0), "[[([x>1]),(1)]@[b=1]]") << c.logic;
        EXPECT_EQ(context.store.GetVariableByName("超时_T"), nullptr);
    }
}

TEST(ContextSemanticAnalyzer, LeavesTimeoutWordsAloneUnlessConfigured)
{
    Context context(TimedTable, 0, false);
    // Run succeeds with StartTimers included: without the generator no row counts as timed, so
    // there is nothing to start.
    ASSERT_TRUE(context.Run()) << context.Errors();
    EXPECT_EQ(context.Text(1), "[[([超时>10]),(1)]@[[a=1];[b=2]]]");
    EXPECT_EQ(context.store.GetVariableByName("超时_门禁"), nullptr);
}

}  // namespace

namespace {

// A predecessor row that is not yet shaped is a whole action part: the start
// call follows it instead of landing inside its assignment.
TEST(ContextSemanticAnalyzer, StartsTheTimerAfterARowNotYetShaped)
{
    // The timed row comes first, so row 2 is still the bare a=1 when row 1 is analysed. At the end
    // row 2 has its pair of conditions and the start call behind the action.
    Context context({{1, "门禁", 0, 5, 0, -1, "超时>10@b=1"}, {2, "门禁", 0, 0, 5, -1, "a=1"}}, 0, true);
    ASSERT_TRUE(context.Run()) << context.Errors();
    const std::string id = std::to_string(context.store.GetVariableByName("超时_门禁")->GetId());
    EXPECT_EQ(context.Text(1), "[[(1),(1)]@[[a=1];StartTimer(0," + id + ",10)]]");
}

// The new root is in the statements even when a later step fails, so the
// owner of the statements frees the whole tree.
TEST(ContextSemanticAnalyzer, KeepsTheNewRootWhenALaterStepFails)
{
    Context context({{1, "T", 0, 0, 0, -1, "开灯(),a=2"}}, 0);
    // Kept to compare addresses after Run: the parsed tree itself has to become the action side of
    // the new "@", not a copy of it. The parallel actions then fail because of the assignment a=2.
    ISyntaxTreeNode* written = context.statements[0];
    EXPECT_FALSE(context.Run());
    EXPECT_EQ(context.statements[0]->GetToken()->GetText(), "@");
    EXPECT_EQ(context.statements[0]->GetChildren()[1], written);
    EXPECT_EQ(MessagesAt(*context.store.GetLanguageDebug(), ErrorLevel).at(0).msgCode, 5470);
}

}  // namespace
