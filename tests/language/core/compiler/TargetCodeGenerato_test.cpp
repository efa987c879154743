#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "CheckProject.h"
#include "Messages.h"
#include "TreeBuilder.h"
#include "TreeText.h"
#include "compiler/TargetCodeGenerato.h"
#include "language/core/output/MakerProject.h"
#include "model/ICFunction.h"
#include "model/ILogic.h"
#include "output/MakeFileMiniCore.h"
#include "store/Data.h"
#include "store/IMidVariable.h"

namespace {

using namespace tree;

// The check project, quiet, with typed trees built as the semantic check
// leaves them.
class TargetCode : public testing::Test {
protected:
    TargetCode() : data(check::Builder().Text()) { Log().SetOutputCallback(nullptr); }

    LanguageDebug& Log() { return *data.GetLanguageDebug(); }

    // A node with its data type.
    static ISyntaxTreeNode* Typed(int32_t type, ISyntaxTreeNode* node)
    {
        node->SetDataType(type);
        return node;
    }

    std::string IdOf(const std::string& variable) { return std::to_string(data.GetVariableByName(variable)->GetId()); }

    std::string IdOf(const std::string& function, std::size_t overload)
    {
        return std::to_string(data.GetFunctions().at(function).at(overload)->GetId());
    }

    // The tree compiled, as TreeText shows it.
    std::string Compiled(ISyntaxTreeNode* tree)
    {
        const Owned owned(tree);
        EXPECT_EQ(TargetCodeGenerato(&data).Generate(owned.get()), owned.get());
        return TreeText(owned.get());
    }

    Data data;
};

TEST_F(TargetCode, WritesVariablesAsTheirIds)
{
    EXPECT_EQ(Compiled(Op("@", Op("==", Typed(DataTypeInt32, Var("counter")), Const("1")),
                          Op("=", Typed(DataTypeUInt8, Var("level")), Typed(DataTypeInt32, Var("counter"))))),
              "[[" + IdOf("counter") + "==1]@[" + IdOf("level") + "=" + IdOf("counter") + "]]");
    // A word that names no value object keeps its text; operators and
    // unclassified words stay.
    EXPECT_EQ(Compiled(Op("@", Op("==", Var("gone"), Node("away", TokenUnknown)), Const("1"))), "[[gone==away]@1]");
}

TEST_F(TargetCode, WritesTheWordsForTrueAndFalseAsOneAndZero)
{
    const std::pair<const char*, const char*> cases[] = {
        {"TRUE", "1"}, {"False", "0"},           {"true", "1"},    {"1", "1"},    {"0", "0"},
        {"5", "5"},    {"\"true\"", "\"true\""}, {"null", "null"}, {"yes", "yes"}};
    for (const auto& [constant, compiled] : cases) {
        EXPECT_EQ(Compiled(Op("@", Const("1"), Op("=", Typed(DataTypeBool, Var("flag")), Const(constant)))),
                  "[1@[" + IdOf("flag") + "=" + compiled + "]]")
            << constant;
    }
    // Only constants: a word "true" of another kind stays.
    EXPECT_EQ(Compiled(Op("@", Node("true", TokenUnknown), Const("true"))), "[true@1]");
}

// A call becomes the id of the overload that its argument types fit; an
// explicit conversion counts with its target type, not the argument's type.
TEST_F(TargetCode, WritesCallsAsTheIdOfTheOverloadTheirArgumentTypesChoose)
{
    struct Case {
        ISyntaxTreeNode* call;
        std::string compiled;
    };
    const Case cases[] = {
        {Call("dim", {Typed(DataTypeUInt8, Const("5"))}), IdOf("dim", 0) + "(5)"},
        {Call("dim", {Typed(DataTypeUInt8, Const("5")), Typed(DataTypeUInt16, Const("300"))}),
         IdOf("dim", 1) + "(5,300)"},
        {Call("pick", {Typed(DataTypeUInt8, Var("level"))}), IdOf("pick", 0) + "(" + IdOf("level") + ")"},
        {Call("pick", {Converted(DataTypeInt32, Typed(DataTypeUInt8, Var("level")))}),
         IdOf("pick", 1) + "(" + IdOf("level") + ")"},
        {Call("pick", {Typed(DataTypeInt32, Call("scale", {Typed(DataTypeInt32, Const("7"))}))}),
         IdOf("pick", 1) + "(" + IdOf("scale", 0) + "(7))"},
        {Call("ping", {}), IdOf("ping", 0) + "()"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(Compiled(Op("@", Const("1"), test.call)), "[1@" + test.compiled + "]");
    EXPECT_EQ(ErrorSummary(Log()), "");
}

TEST_F(TargetCode, KeepsDataTypesKindsAndShape)
{
    const Owned root(Op("@", Op("==", Typed(DataTypeInt32, Var("counter")), Typed(DataTypeUInt8, Const("TRUE"))),
                        Call("dim", {Converted(DataTypeUInt8, Typed(DataTypeInt32, Var("counter")))})));
    TargetCodeGenerato(&data).Generate(root.get());
    ISyntaxTreeNode* compared = root->GetChildren()[0]->GetChildren()[0];
    EXPECT_EQ(compared->GetToken()->GetKind(), TokenNamedValue);
    EXPECT_EQ(compared->GetToken()->GetLexedText(), "counter");
    EXPECT_EQ(compared->GetDataType(), DataTypeInt32);
    EXPECT_EQ(root->GetChildren()[0]->GetChildren()[1]->GetDataType(), DataTypeUInt8);
    ISyntaxTreeNode* argument = root->GetChildren()[1]->GetChildren()[0];
    EXPECT_TRUE(argument->GetTypeConvFlag()->GetFlag());
    EXPECT_EQ(argument->GetTypeConvFlag()->GetDataType(), DataTypeUInt8);
    EXPECT_EQ(root->GetChildren()[1]->GetToken()->GetKind(), TokenFunction);
}

TEST_F(TargetCode, ListsEachCompiledStatementInTheDebugLog)
{
    Log().SetVerbose(true);
    Compiled(Op("@", Op("==", Typed(DataTypeBool, Var("flag")), Const("true")), Call("ping", {})));
    const std::string table = data.GetLogics().at(1)->GetTableName();
    EXPECT_EQ(TextsAt(Log(), DebugLevel), std::vector<std::string>{"目标代码:: 表名=" + table + "，逻辑编号=1    " +
                                                                   IdOf("flag") + " == 1 @ " + IdOf("ping", 0) + "()"});

    // A statement number without a logic row lists an empty table name.
    const Owned other(newSyntaxTreeNode(new Token("@", 0, 7, 7, TokenOperator), nullptr));
    other->AddChild(Const("1"));
    other->AddChild(Const("1"));
    TargetCodeGenerato(&data).Generate(other.get());
    EXPECT_EQ(TextsAt(Log(), DebugLevel).back(), "目标代码:: 表名=，逻辑编号=7    1 @ 1");
}

// A call without a fitting overload leaves the look-up's message; the
// translation ends there and the tree is not listed.
TEST_F(TargetCode, StopsAtTheFirstNodeThatLeavesAnError)
{
    Log().SetVerbose(true);
    const Owned root(Op("@", Op("==", Typed(DataTypeBool, Var("flag")), Const("true")),
                        Call("dim", {Typed(DataTypeString, Const("\"x\""))})));
    EXPECT_EQ(TargetCodeGenerato(&data).Generate(root.get()), root.get());
    // Breadth-first: "@", "==", the call, then the operands of "==".
    EXPECT_EQ(TreeText(root.get()), "[[flag==true]@dim(\"x\")]");
    const std::vector<CompileMessageInfo>& errors = MessagesAt(Log(), ErrorLevel);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msgCode, 5420);
    EXPECT_TRUE(TextsAt(Log(), DebugLevel).empty());
}

// A node whose children cannot be read.
class ThrowingNode : public SyntaxTreeNode {
public:
    ThrowingNode() : SyntaxTreeNode(new Token("@", 0, 1, 1, TokenOperator), nullptr) {}
    std::vector<ISyntaxTreeNode*>& GetChildren() override { throw std::runtime_error("broken"); }
};

TEST_F(TargetCode, TurnsAnExceptionIntoAnInternalError)
{
    ThrowingNode broken;
    EXPECT_EQ(TargetCodeGenerato(&data).Generate(&broken), &broken);
    ExpectOnlyError(Log(), {10000, "编译器内部错误：TargetCodeGenerato::Generate！", {}, -1, -1});
}

// Records the nodes it is offered; answers false for operators.
class RecordingHandler : public INodeHandler {
public:
    explicit RecordingHandler(bool passOperators) : passOperators(passOperators) {}
    bool HandleNode(ISyntaxTreeNode* node) override
    {
        seen += node->GetToken()->GetText() + " ";
        return passOperators || node->GetToken()->GetKind() != TokenOperator;
    }

    bool passOperators;
    std::string seen;
};

TEST_F(TargetCode, OffersEveryNodeToTheHandlersWhileTheyLetItPass)
{
    RecordingHandler first(false);
    RecordingHandler second(true);
    TargetCodeGenerato generator(&data, {&first, &second});
    EXPECT_EQ(generator.GetNodeHandlers(), (std::vector<INodeHandler*>{&first, &second}));
    EXPECT_TRUE(TargetCodeGenerato(&data).GetNodeHandlers().empty());

    const Owned root(Op("@", Op("==", Var("a"), Const("1")), Call("f", {Const("2")})));
    EXPECT_EQ(generator.ApplyNodeHandlers(root.get()), root.get());
    EXPECT_EQ(first.seen, "@ == f a 1 2 ");
    EXPECT_EQ(second.seen, "f a 1 2 ");
    // Nothing is compiled.
    EXPECT_EQ(TreeText(root.get()), "[[a==1]@f(2)]");
}

// The compiled code names variables and functions by 16-bit ids and counts
// a call's arguments in a signed byte: a micro-kernel project whose keys give
// larger ids, or a call of more arguments, is refused at its first such word,
// once. The statement is not compiled half: the maker gets the statements
// before it and finds nothing more to report.
TEST(TargetCodeLimits, IdsAndArgumentCountsBeyondTheCodeAreReported)
{
    using namespace project;
    std::vector<Json> variables = maker::Variables(false);
    variables[0].Set("variableKey", "70000");
    std::vector<Json> parameters(128, ParamRow("uint8"));
    ProjectBuilder builder = maker::MiniCoreBuilder();
    builder.Variables(variables)
        .Function(FunctionRow(-1, "-1", "wide", "30", "void", parameters))
        .Function(FunctionRow(-1, "-1", "far", "65300"));
    std::string arguments = "1";
    for (int i = 1; i < 128; ++i)
        arguments += ",1";
    const struct {
        std::string action;
        ExpectedMessage expected;
    } cases[] = {
        {"lamp1.on=1", {5685, "变量{lamp1.on}的编号{70000}超出上限{65535}", {{"tokenValue", "lamp1.on"}}, 1, 17}},
        {"far()", {5685, "函数{far}的编号{65556}超出上限{65535}", {{"tokenValue", "far"}}, 1, 17}},
        {"wide(" + arguments + ")", {5685, "函数{wide}的参数个数{128}超出上限{127}", {{"tokenValue", "wide"}}, 1, 17}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ProjectBuilder project = builder;
        Data store(project.Statement(1, "sensor.motion==1@" + c.action)
                       .Statement(2, "sensor.motion==0@" + c.action)
                       .Statement(0, "sensor.motion==1@lamp2.on=1")
                       .Text());
        store.GetLanguageDebug()->SetOutputCallback(nullptr);
        ASSERT_EQ(ErrorSummary(*store.GetLanguageDebug()), "");
        StatementList trees = RunBackEnd(&store);
        ASSERT_EQ(trees.size(), 1u);
        EXPECT_EQ(trees[0]->GetToken()->GetLogicNo(), 0);
        std::vector<unsigned char> bytes;
        LanguageV3::MakeFileMiniCore(&store).MakeFile(&trees, bytes);
        ExpectOnlyError(*store.GetLanguageDebug(), c.expected);
    }
}

}  // namespace
