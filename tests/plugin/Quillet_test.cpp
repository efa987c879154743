/*
 * Tests how the analyser rewrites syntax trees that are built by hand instead of parsed.
 * Statements and their logic items are filed in the fixture's data, FinishAnalyze runs on the
 * list, and the result is compared as rendered text, token numbers, items and log entries. An
 * or-condition is split into one statement per alternative: the first stays in place, the others
 * go to the end of the list. The remaining tests cover the registration order of the recognisers,
 * the factory function, region-qualified names and the turning of exceptions into logged errors.
 * The fixture owns the statement list, so it also deletes the trees that a split adds.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "ConfigStore.h"
#include "DeviceActionBusinessNode.h"
#include "EExceptBusinessNode.h"
#include "ELightOnOffBusinessNode.h"
#include "EScenariosBusinessNode.h"
#include "ExceptBusinessNode.h"
#include "HolidayBusinessNode.h"
#include "LightOnOffBusinessNode.h"
#include "Quillet.h"
#include "ScenariosBusinessNode.h"
#include "TreeText.h"
#include "UserElementNode.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeVistor.h"
#include "language/core/compiler/TreeBuilder.h"
#include "model/BasicData.h"
#include "model/Logic.h"
#include "model/Token.h"

// C linkage keeps the symbol unmangled, so this declaration has to match the plug-in's definition
// by name; parameter types are not checked at link time.
extern "C" void* createObject(void* data);

namespace {

using config::AppVariableRow;
using config::RegionRow;
using project::Json;

// Trees of statement `row`: every token carries it as row and logic number.
class StatementTrees {
public:
    explicit StatementTrees(int32_t row) : row(row) {}

    // Children are attached in the order given, so the first is the left operand. The caller
    // receives a raw pointer and must hang the node into a tree or delete it as a root.
    ISyntaxTreeNode* Node(const std::string& text, int32_t kind, std::vector<ISyntaxTreeNode*> children = {}) const
    {
        ISyntaxTreeNode* node = newSyntaxTreeNode(new Token(text, 0, row, row, kind), nullptr);
        for (ISyntaxTreeNode* child : children)
            node->AddChild(child);
        return node;
    }
    ISyntaxTreeNode* Op(const std::string& symbol, ISyntaxTreeNode* left, ISyntaxTreeNode* right) const
    {
        return Node(symbol, TokenOperator, {left, right});
    }
    // name==1
    ISyntaxTreeNode* Test(const std::string& name) const
    {
        return Op("==", Node(name, TokenNamedValue), Node("1", TokenConstant));
    }
    // Parentheses are a flag on the node, not a node of their own. The same pointer comes back so
    // that calls can be nested; TreeText shows the flag as "(...)".
    ISyntaxTreeNode* Paren(ISyntaxTreeNode* node) const
    {
        node->SetParenthesized(true);
        return node;
    }
    // The shape the context step gives a statement: "@" over "," of the
    // parenthesised condition and the constant 1, and the action y=row.
    ISyntaxTreeNode* Statement(ISyntaxTreeNode* condition) const
    {
        // For row 4 and the condition x==1 this renders as "[[([x==1]),1]@[y=4]]".
        return Op("@", Op(",", Paren(condition), Node("1", TokenConstant)),
                  Op("=", Node("y", TokenNamedValue), Node(std::to_string(row), TokenConstant)));
    }

private:
    int32_t row;
};

// Statements of an event-execution file, which the plug-in splits.
class QuilletTest : public ConfigStoreTest {
protected:
    explicit QuilletTest(int32_t fileType = VmFileTypes::EventExecution) { FileType(fileType); }
    ~QuilletTest() override
    {
        // FinishAnalyze appends to this list, so the loop also covers statements the test did not
        // push itself. Only roots belong in the list.
        for (ISyntaxTreeNode* statement : statements)
            delete statement;
    }

    // Logic items 1 to `count`: table 7 "T7", status n, next statuses n+1
    // and -1, sequences and statement text filled.
    void Logics(int32_t count)
    {
        for (int32_t no = 1; no <= count; ++no) {
            // The sequences and the description are deliberately not empty: a split-off item is
            // expected to have them empty, which would prove nothing if the source item lacked
            // them too.
            ILogic* logic = newLogic(no, 0, 7, no, no + 1, -1, "s", "f");
            logic->SetTableName("T7");
            logic->SetLogicDes("statement");
            data.GetLogics()[no] = logic;
        }
    }

    void Finish()
    {
        Quillet quillet(&data);
        quillet.FinishAnalyze(statements);
    }

    std::vector<std::string> Rendered() const
    {
        std::vector<std::string> texts;
        for (ISyntaxTreeNode* statement : statements)
            texts.push_back(TreeText(statement));
        return texts;
    }

    // Logic numbers of the statement's tokens, which all must agree.
    int32_t LogicNo(ISyntaxTreeNode* statement)
    {
        // The root's number is the reference. Each token below it is then compared, so a
        // renumbering that stops at the root is noticed, with the text of the token it missed.
        const int32_t number = statement->GetToken()->GetLogicNo();
        for (ISyntaxTreeNode* node : SyntaxTreeVistor(nullptr).GetPreOrderNodes(statement))
            EXPECT_EQ(node->GetToken()->GetLogicNo(), number) << node->GetToken()->GetText();
        return number;
    }

    // Both input and output of FinishAnalyze: after Finish() it may hold more entries than were
    // pushed.
    std::vector<ISyntaxTreeNode*> statements;
};

TEST_F(QuilletTest, AnnouncesItsVersionInTheDebugLog)
{
    Quillet quillet(&data);
    EXPECT_EQ(TextsAt(log(), DebugLevel), (std::vector<std::string>{"家居语义分析器版本：V3.01.00.00"}));
}

TEST_F(QuilletTest, RegistersTheRecognisersOfTheConfiguredLanguageAfterTheCoresOwn)
{
    const struct {
        const char* languageType;  // null: no setting
        bool english;
    } cases[] = {{"1", true}, {"0", false}, {"2", false}, {nullptr, false}};
    for (const auto& languageCase : cases) {
        // A store per case keeps one case's language setting from reaching the next.
        Data store;
        store.GetLanguageDebug()->SetOutputCallback(nullptr);
        // The null case files no parameter group at all and expects the same recognisers as "0"
        // and "2": only "1" selects the English ones.
        if (languageCase.languageType != nullptr) {
            ParameterDataParent group;
            ASSERT_TRUE(
                group.FromJsonString(Json::EmptyObject()
                                         .Set(ParameterKeys::CompileConfigure,
                                              project::Configuration({{"LanguageType", languageCase.languageType}}))
                                         .Text()));
            store.AddParameterObjects(group, ParameterKeys::SystemParameterDataLc);
        }
        auto quillet = std::make_unique<Quillet>(&store);
        // Stands for an entry already in the list. It must remain at index 0, and it stays owned
        // by this pointer.
        auto core = std::make_unique<HolidayBusinessNode>(&store, nullptr);
        std::vector<ISemanticGenerator*> list{core.get()};
        quillet->RegisterGenerators(list);
        ASSERT_EQ(list.size(), 7u);
        // Starts at index 1 because `core` already owns entry 0; taking that one as well would
        // delete it twice. The size of 7 is this entry plus the six registered ones.
        std::vector<std::unique_ptr<ISemanticGenerator>> registered(list.begin() + 1, list.end());
        // The analyser goes first, so the queries below run on recognisers that have outlived it.
        quillet.reset();

        EXPECT_EQ(list[0], core.get());
        const std::vector<const std::type_info*> expected =
            languageCase.english
                ? std::vector<const std::type_info*>{&typeid(EExceptBusinessNode), &typeid(ELightOnOffBusinessNode),
                                                     &typeid(EScenariosBusinessNode)}
                : std::vector<const std::type_info*>{&typeid(ExceptBusinessNode), &typeid(LightOnOffBusinessNode),
                                                     &typeid(ScenariosBusinessNode)};
        const std::vector<const std::type_info*> shared = {&typeid(DeviceActionBusinessNode), &typeid(UserElementNode),
                                                           &typeid(HolidayBusinessNode)};
        // The first three depend on the language, the last three do not: at 4, for instance,
        // shared[1] is expected, UserElementNode.
        for (std::size_t at = 0; at < 6; ++at) {
            const std::type_info& type = at < 3 ? *expected[at] : *shared[at - 3];
            // typeid of the dereferenced pointer gives the dynamic type, and the comparison is
            // exact, so a class derived from the expected one would fail.
            EXPECT_TRUE(typeid(*registered[at]) == type)
                << (languageCase.languageType ? languageCase.languageType : "none") << " at " << at;
            EXPECT_FALSE(registered[at]->QueryFlag());
            EXPECT_TRUE(registered[at]->NeedReparse());
        }
    }
}

// The core deletes the analyser before the recognisers it registered, which
// hold its configuration without owning it.
TEST_F(QuilletTest, TheFactoryMakesAnAnalyserThatGoesBeforeItsRecognisers)
{
    Tables(Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("L1", 1)})));
    // The cast to IData* comes before the conversion to void*. A void* keeps only an address, and
    // a base subobject may lie at a different one than the whole object, so both sides must agree
    // on the interface type.
    auto* analyzer = static_cast<ISemanticAnalyzer*>(createObject(static_cast<IData*>(&data)));
    ASSERT_NE(analyzer, nullptr);
    std::vector<ISemanticGenerator*> generators;
    analyzer->RegisterGenerators(generators);
    ASSERT_EQ(generators.size(), 6u);

    tree::Owned root(tree::Op("@", tree::Var("x"), tree::Node("全部灯亮", TokenUnknown)));
    ISyntaxTreeNode* word = root->GetChildren()[1];
    // With no language setting, the entry at 0 is ExceptBusinessNode, which declines the word, and
    // the entry at 1 is LightOnOffBusinessNode, which takes it and replaces its text. The order of
    // registration therefore matters here.
    EXPECT_FALSE(generators[0]->Generate(word, nullptr));
    EXPECT_TRUE(generators[1]->Generate(word, nullptr));
    EXPECT_EQ(word->GetToken()->GetText(), "L1=1");

    delete analyzer;
    for (ISemanticGenerator* generator : generators)
        delete generator;
    EXPECT_EQ(ErrorSummary(log()), "");
}

TEST_F(QuilletTest, ResolvesNamesQualifiedByTheirRegion)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("灯1", 2, 3, 100)}))
               .Set("regionConfig",
                    Json::List({RegionRow(1, "一楼", 0), RegionRow(2, "客厅", 1), RegionRow(3, "卧室", 1)})));
    Quillet quillet(&data);
    const StatementTrees trees(1);
    const std::vector<std::string> leaves = {"一楼.客厅.灯1", "客厅.灯1", "卧室.灯1", "一楼.灯1", "灯1", "x.y"};
    std::vector<ISyntaxTreeNode*> nodes;
    for (const std::string& leaf : leaves)
        nodes.push_back(trees.Node(leaf, TokenUnknown));
    // The first four leaves lie three levels below the root's own level and the last two lie two
    // below, so the names are found only by walking the whole tree.
    tree::Owned root(trees.Op(",", trees.Op(",", trees.Op(",", nodes[0], nodes[1]), trees.Op(",", nodes[2], nodes[3])),
                              trees.Op(",", nodes[4], nodes[5])));
    quillet.PreAnalyze(root.get());
    // A null root must be accepted without a crash or a logged error.
    quillet.PreAnalyze(nullptr);

    const struct {
        std::string text;
        // The variable lies in region 2, so only that region's full path or short name qualifies
        // it; the token then keeps the bare name and becomes a named value. A sibling region, the
        // parent region alone and an unknown name leave the token untouched. So does the bare
        // name: although the variable exists, this step handles qualified names only.
        int32_t kind;
    } expected[] = {{"灯1", TokenNamedValue},   {"灯1", TokenNamedValue}, {"卧室.灯1", TokenUnknown},
                    {"一楼.灯1", TokenUnknown}, {"灯1", TokenUnknown},    {"x.y", TokenUnknown}};
    for (std::size_t at = 0; at < nodes.size(); ++at) {
        EXPECT_EQ(nodes[at]->GetToken()->GetText(), expected[at].text) << leaves[at];
        EXPECT_EQ(nodes[at]->GetToken()->GetKind(), expected[at].kind) << leaves[at];
    }
    EXPECT_EQ(ErrorSummary(log()), "");
}

TEST_F(QuilletTest, SplitsAnOrConditionIntoNumberedStatementsWithItemsOfTheirOwn)
{
    // Items 1 to 10 exist, so the first fresh number is 11.
    Logics(10);
    for (int32_t row = 1; row <= 10; ++row) {
        const StatementTrees trees(row);
        statements.push_back(
            row == 4 ? trees.Statement(trees.Op("+", trees.Op("+", trees.Test("a"), trees.Test("b")), trees.Test("c")))
                     : trees.Statement(trees.Test("x")));
    }
    Finish();

    // Row 4 has three alternatives, (a+b)+c. The first keeps index 3 and number 4; b and c are
    // appended at indexes 10 and 11 with numbers 11 and 12, giving 10 + 2 statements.
    ASSERT_EQ(statements.size(), 12u);
    EXPECT_EQ(TreeText(statements[3]), "[[([a==1]),1]@[y=4]]");
    EXPECT_EQ(TreeText(statements[10]), "[[([b==1]),1]@[y=4]]");
    EXPECT_EQ(TreeText(statements[11]), "[[([c==1]),1]@[y=4]]");
    EXPECT_EQ(LogicNo(statements[3]), 4);
    EXPECT_EQ(LogicNo(statements[10]), 11);
    EXPECT_EQ(LogicNo(statements[11]), 12);
    // Only the logic number is new; the row remains that of the statement it was split from.
    EXPECT_EQ(statements[11]->GetToken()->GetRowNo(), 4);
    for (int32_t no : {11, 12}) {
        ASSERT_EQ(data.GetLogics().count(no), 1u);
        // Table, status and next statuses are taken over from item 4 (status 4, next 5 and -1),
        // while sequences and description start empty.
        const ILogic& logic = *data.GetLogics().at(no);
        EXPECT_EQ(logic.GetNo(), no);
        EXPECT_EQ(logic.GetTableNo(), 7);
        EXPECT_EQ(logic.GetTableName(), "T7");
        EXPECT_EQ(logic.GetStatus(), 4);
        EXPECT_EQ(logic.GetTrueNextStatus(), 5);
        EXPECT_EQ(logic.GetFalseNextStatus(), -1);
        EXPECT_EQ(logic.GetTrueSequence(), "");
        EXPECT_EQ(logic.GetFalseSequence(), "");
        EXPECT_EQ(logic.GetLogicDes(), "");
    }
    EXPECT_EQ(data.GetLogics().size(), 12u);
    EXPECT_EQ(ErrorSummary(log()), "");
}

TEST_F(QuilletTest, AnAndOverAnOrSplitsIntoOneAndPerAlternative)
{
    Logics(2);
    const StatementTrees first(1);
    const StatementTrees second(2);
    // (A+B),X and, unparenthesised after the context step, C+D.
    statements.push_back(
        first.Statement(first.Op(",", first.Paren(first.Op("+", first.Test("A"), first.Test("B"))), first.Test("X"))));
    // Here the condition lacks the parenthesis flag and the action is a single word, so the split
    // may rely on neither.
    statements.push_back(second.Op(
        "@", second.Op(",", second.Op("+", second.Test("C"), second.Test("D")), second.Node("1", TokenConstant)),
        second.Node("go", TokenUnknown)));
    Finish();

    // Split-off statements follow all the original ones, in the order of their sources: A, C, then
    // B, D. X==1 and y=1 occur in both halves of the first statement, and each half needs its own
    // nodes, since the fixture deletes every tree separately.
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"[[([[A==1],[X==1]]),1]@[y=1]]", "[[[C==1],1]@go]",
                                                    "[[([[B==1],[X==1]]),1]@[y=1]]", "[[[D==1],1]@go]"}));
}

TEST_F(QuilletTest, StatementsWithoutAnOrOrWithoutAConditionPairStayAsTheyAre)
{
    Logics(3);
    const StatementTrees trees(1);
    statements.push_back(trees.Statement(trees.Op(",", trees.Test("a"), trees.Test("b"))));
    // The left side of "@" is a plain test instead of a "," pair, and the next statement has no
    // children at all; both must pass through without an access to operands they lack.
    statements.push_back(StatementTrees(2).Op("@", StatementTrees(2).Test("a"), StatementTrees(2).Test("b")));
    statements.push_back(StatementTrees(3).Node("@", TokenOperator));
    Finish();
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"[[([[a==1],[b==1]]),1]@[y=1]]", "[[a==1]@[b==1]]", "@"}));
    EXPECT_EQ(data.GetLogics().size(), 3u);

    std::vector<ISyntaxTreeNode*> none;
    Quillet(&data).FinishAnalyze(none);
    EXPECT_TRUE(none.empty());
}

// A delayed statement runs after its delay only as a whole.
TEST_F(QuilletTest, ADelayedStatementIsNeverSplit)
{
    Logics(1);
    const StatementTrees trees(1);
    statements.push_back(trees.Statement(trees.Test("a")));
    statements.push_back(trees.Statement(trees.Op("+", trees.Test("b"), trees.Test("c"))));
    // Without this entry b+c would be split like the or-conditions in the other event-execution
    // tests. release() gives up the pointer at the hand-over, so the test must not delete the
    // object afterwards.
    auto index = std::make_unique<BasicData>();
    index->SetUInt32(1);
    data.AddCustomObject(DelayCustomMapKey, "1_x", index.release());
    Finish();
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"[[([a==1]),1]@[y=1]]", "[[([[b==1]+[c==1]]),1]@[y=1]]"}));
    EXPECT_EQ(data.GetLogics().size(), 1u);
}

// A statement whose number has no logic item still gets fresh numbers for
// what it splits off, each with an item, so no two statements share one.
TEST_F(QuilletTest, StatementsSplitOffAStatementWithoutItemGetFreshNumbersAndItems)
{
    Logics(3);
    const StatementTrees trees(20);
    statements.push_back(
        trees.Statement(trees.Op("+", trees.Op("+", trees.Test("a"), trees.Test("b")), trees.Test("c"))));
    Finish();
    ASSERT_EQ(statements.size(), 3u);
    EXPECT_EQ(LogicNo(statements[0]), 20);
    // Fresh numbers continue from the highest item, 3, and not from the statement's own 20, which
    // has no item.
    EXPECT_EQ(LogicNo(statements[1]), 4);
    EXPECT_EQ(LogicNo(statements[2]), 5);
    for (int32_t no : {4, 5}) {
        ASSERT_EQ(data.GetLogics().count(no), 1u);
        EXPECT_EQ(data.GetLogics().at(no)->GetNo(), no);
        // There is no source item to copy from, so the table name stays empty.
        EXPECT_EQ(data.GetLogics().at(no)->GetTableName(), "");
    }
    EXPECT_EQ(ErrorSummary(log()), "");
}

TEST_F(QuilletTest, RunningOutOfNumbersIsReported)
{
    Logics(1);
    // Numbers continue after the highest one in use, so gaps are not filled: 2 is free here, yet
    // nothing can follow INT_MAX.
    data.GetLogics()[INT_MAX] = newLogic(INT_MAX, 0, 7, 0, 0, -1, "", "");
    const StatementTrees trees(1);
    statements.push_back(trees.Statement(trees.Op("+", trees.Test("a"), trees.Test("b"))));
    Finish();
    // The first alternative stays because it keeps number 1. The one for b==1 would need a new
    // number and is dropped, which is why the error has to be logged.
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"[[([a==1]),1]@[y=1]]"}));
    ExpectOnlyError(log(), {1101, "逻辑编号已用到上限{2147483647}，拆分出的语句无编号可用！", {}, 1, -1});
}

// A state-machine row is named by its number in jumps and has its own state,
// next states and sequences: in either flavour of the file no row is split,
// and no logic item is added.
class QuilletStateMachineTest : public QuilletTest, public testing::WithParamInterface<int32_t> {
protected:
    // GetParam() is static, so it can be called here although the parameter base is constructed
    // only after QuilletTest.
    QuilletStateMachineTest() : QuilletTest(GetParam()) {}
};

TEST_P(QuilletStateMachineTest, NoRowIsSplit)
{
    Logics(2);
    const StatementTrees trees(1);
    // The same or-condition is split in an event-execution file, so an unchanged result here comes
    // from the file type alone.
    statements.push_back(trees.Statement(trees.Op("+", trees.Test("a"), trees.Test("b"))));
    Finish();
    EXPECT_EQ(Rendered(), (std::vector<std::string>{"[[([[a==1]+[b==1]]),1]@[y=1]]"}));
    EXPECT_EQ(data.GetLogics().size(), 2u);
    EXPECT_EQ(ErrorSummary(log()), "");
}

INSTANTIATE_TEST_SUITE_P(BothFlavours, QuilletStateMachineTest,
                         testing::Values(VmFileTypes::StateMachine, VmFileTypes::StateMachineJson));

// A node that fails as a broken core would.
class FailingNode : public SyntaxTreeNode {
public:
    using SyntaxTreeNode::SyntaxTreeNode;
    // Any step that asks for the children throws. Deleting the node is still possible: while the
    // base destructor runs, virtual calls no longer reach this override.
    std::vector<ISyntaxTreeNode*>& GetChildren() override { throw std::runtime_error("broken"); }
};

TEST_F(QuilletTest, FailuresEndAsInternalErrorsInsteadOfExceptions)
{
    Quillet quillet(&data);
    const tree::Owned root(new FailingNode(new Token("@", 0, 6, 6, TokenOperator), nullptr));
    EXPECT_NO_THROW(quillet.PreAnalyze(root.get()));
    // The fixture takes over this node, while the first one belongs to `root`.
    statements.push_back(new FailingNode(new Token("@", 0, 6, 6, TokenOperator), nullptr));
    EXPECT_NO_THROW(quillet.FinishAnalyze(statements));
    // One error per entry point, each naming the method that caught the exception.
    EXPECT_EQ(ErrorSummary(log()), "10000 编译器内部错误：Quillet::PreAnalyze！\n"
                                   "10000 编译器内部错误：Quillet::FinishAnalyze！\n");
    // Row 6 comes from the root's token, so the message can still be placed although the tree
    // could not be walked.
    EXPECT_EQ(MessagesAt(log(), ErrorLevel)[0].rowNo, 6);
}

}  // namespace
