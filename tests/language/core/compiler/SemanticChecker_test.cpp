#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "CheckProject.h"
#include "Messages.h"
#include "SemanticProject.h"
#include "TreeBuilder.h"
#include "compiler/SemanticChecker.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "model/MessageCodeTable.h"

namespace {

// The check project with a statement parsed into a tree and the check run
// on it.
struct Checked {
    explicit Checked(const std::string& statement) : root(project.Parse(statement))
    {
        EXPECT_NE(root, nullptr) << statement;
    }

    // The node of the first token whose current text is `text`, pre-order.
    ISyntaxTreeNode* Find(const std::string& text) const
    {
        for (ISyntaxTreeNode* node : SyntaxTreeVistor(nullptr).GetPreOrderNodes(root.get())) {
            if (node->GetToken()->GetText() == text)
                return node;
        }
        ADD_FAILURE() << "no node " << text;
        return nullptr;
    }

    bool Run() { return SemanticChecker(project.store.get()).Check({root.get()}); }

    const LanguageDebug& Log() const { return *project.store->GetLanguageDebug(); }

    semantic::Project project{check::Builder()};
    tree::Owned root;
};

struct CheckCase {
    const char* statement;
    ExpectedMessage message;
};

TEST(SemanticChecker, ReportsTheFirstFaultOfAStatement)
{
    const CheckCase cases[] = {
        // An unclassified word, also an enumeration name before its variable.
        {"abc==1@counter=1",
         {5570, "语义检查器：不完整的业务处理，使得当前业务“abc”无法被处理", {{"tokenValue", "abc"}}, 1, 0}},
        {"away==mode@counter=1",
         {5570, "语义检查器：不完整的业务处理，使得当前业务“away”无法被处理", {{"tokenValue", "away"}}, 1, 0}},
        // Value descriptions: compared on either side, assigned, an unknown name.
        {"x>3@counter=1",
         {5411, "语义检查：{3}的值不在变量{x}的值描述范围[0,2]内", {{"tokenValue", "3"}, {"variableName", "x"}}, 1, 2}},
        {"3<x@counter=1",
         {5411, "语义检查：{3}的值不在变量{x}的值描述范围[0,2]内", {{"tokenValue", "3"}, {"variableName", "x"}}, 1, 0}},
        {"flag==1@x=5",
         {5411,
          "语义检查：{5}的值不在变量{x}的值描述范围[0,2]内",
          {{"tokenValue", "5"}, {"variableName", "x"}},
          1,
          10}},
        // The name of a constant that no analyzer took is unknown, not out of
        // a description.
        {"x==LIMIT@counter=1",
         {5570, "语义检查器：不完整的业务处理，使得当前业务“LIMIT”无法被处理", {{"tokenValue", "LIMIT"}}, 1, 3}},
        // A word that no variable lists as a value name, against a list of
        // value names, is outside the list, which the text names.
        {"mode==gone@counter=1",
         {5411,
          "语义检查：{gone}的值不在变量{mode}的值描述范围[home=0,away=1]内",
          {{"tokenValue", "gone"}, {"variableName", "mode"}},
          1,
          6}},
        // Logical operands.
        {"ping(),flag==1@counter=1",
         {5500, "语义检查器：空型数据（或函数）：{ping}参与了逻辑运算", {{"tokenValue", "ping"}}, 1, 6}},
        {"flag==1,title()@counter=1",
         {5500, "语义检查器：字符串型数据（或函数）：{title}参与了逻辑运算", {{"tokenValue", "title"}}, 1, 7}},
        // Relational operands.
        {"ping()==1@counter=1",
         {5501, "语义检查器：空型数据（或函数）：{ping}参与了关系运算", {{"tokenValue", "ping"}}, 1, 6}},
        {"name==5@counter=1",
         {5502,
          "语义检查器：关系运算符左右的数据（或函数）：“name(string)”，“5(uint8)”无法进行比较",
          {{"operator", "=="}, {"tokenValueLeft", "name"}, {"tokenValueRight", "5"}},
          1,
          4}},
        {"flag==counter@counter=1",
         {5502,
          "语义检查器：关系运算符左右的数据（或函数）：“flag(bool)”，“counter(int32)”无法进行比较",
          {{"operator", "=="}, {"tokenValueLeft", "flag"}, {"tokenValueRight", "counter"}},
          1,
          4}},
        {"name>title()@counter=1",
         {5502,
          "语义检查器：“name{string}”，“title{string}”不支持关系运算符{>}”",
          {{"operator", ">"}, {"tokenValueLeft", "name"}, {"tokenValueRight", "title"}},
          1,
          4}},
        // Operators of condition and result.
        {"flag==1;counter==1@counter=1", {10000, "语义检查器：未知错误，出现了非法的运算符{;}", {}, 1, 7}},
        {"flag==1@counter>1", {5383, "语义检查器：运算符{>}不应出现在结果中", {{"tokenValue", ">"}}, 1, 15}},
        // Anything but a variable on the left of "=", reported at that word.
        {"flag==1@\"abc\"=counter",
         {5503, "语义检查器：赋值运算符左侧为非变量词素{\"abc\"}", {{"tokenValue", "\"abc\""}}, 1, 8}},
        {"flag==1@\"abc\"=1",
         {5503, "语义检查器：赋值运算符左侧为非变量词素{\"abc\"}", {{"tokenValue", "\"abc\""}}, 1, 8}},
        {"flag==1@1=counter", {5503, "语义检查器：赋值运算符左侧为非变量词素{1}", {{"tokenValue", "1"}}, 1, 8}},
        {"flag==1@ping()=1", {5503, "语义检查器：赋值运算符左侧为非变量词素{ping}", {{"tokenValue", "ping"}}, 1, 8}},
        {"flag==1@ready()=flag",
         {5503, "语义检查器：赋值运算符左侧为非变量词素{ready}", {{"tokenValue", "ready"}}, 1, 8}},
        {"flag==1@flag=counter",
         {5504,
          "语义检查器：bool型数据无法被{int32}型数据赋值",
          {{"tokenValueLeft", "flag"}, {"tokenValueRight", "counter"}},
          1,
          12}},
        // A statement without "@" passes the first pass and fails the second.
        {"ping()", {5505, "语义检查器：语句不存在@操作符", {}, 1, -1}},
        // Constants that no data type holds are never passed on as text.
        {"0x1FFFFFFFFFFFFFFFFF,flag==1@counter=1",
         {5571,
          "语义检查器：常量{0x1FFFFFFFFFFFFFFFFF}超出了所有数据类型的取值范围",
          {{"tokenValue", "0x1FFFFFFFFFFFFFFFFF"}},
          1,
          0}},
        {"flag==1@dim(0x10000000000000000)",
         {5571,
          "语义检查器：常量{0x10000000000000000}超出了所有数据类型的取值范围",
          {{"tokenValue", "0x10000000000000000"}},
          1,
          12}},
        {"counter==18446744073709551616@counter=1",
         {5571,
          "语义检查器：常量{18446744073709551616}超出了所有数据类型的取值范围",
          {{"tokenValue", "18446744073709551616"}},
          1,
          9}},
        // Every decimal is packed as a 4-byte float: one it cannot hold is
        // refused, naming the range.
        {"counter>1000000000000000000000000000000000000000.0@counter=1",
         {5571,
          "语义检查器：常量{1000000000000000000000000000000000000000.0}超出了4字节浮点数的范围{0或绝对值1."
          "1754943508222875e-38~3.4028234663852886e+38}",
          {{"tokenValue", "1000000000000000000000000000000000000000.0"}},
          1,
          8}},
        {"flag==1@dim(-0.0000000000000000000000000000000000000001)",
         {5571,
          "语义检查器：常量{-0.0000000000000000000000000000000000000001}超出了4字节浮点数的范围{0或绝对值1."
          "1754943508222875e-38~3.4028234663852886e+38}",
          {{"tokenValue", "-0.0000000000000000000000000000000000000001"}},
          1,
          12}},
    };
    for (const CheckCase& test : cases) {
        SCOPED_TRACE(test.statement);
        Checked checked(test.statement);
        EXPECT_FALSE(checked.Run());
        ExpectOnlyError(checked.Log(), test.message);
    }
}

TEST(SemanticChecker, PassesWellTypedStatements)
{
    for (const char* statement :
         {"flag==1,counter>=5@counter=1;x=2", "name!=title()@level=1",
          "flag==ready()+level<counter@dim(5,300):pick(level)", "0xFF==level@counter=0x7FFFFFFF",
          "flag==1@counter=scale(level)", "counter==18446744073709551615@counter=1"}) {
        SCOPED_TRACE(statement);
        Checked checked(statement);
        EXPECT_TRUE(checked.Run());
        EXPECT_EQ(ErrorSummary(checked.Log()), "");
    }
}

// null, as the constant generator leaves it, compares with anything but void.
TEST(SemanticChecker, PassesComparisonsWithNull)
{
    for (const char* statement : {"name==null@name=\"a\"", "null!=counter@counter=1", "title()==null@counter=1"}) {
        SCOPED_TRACE(statement);
        Checked checked(statement);
        ISyntaxTreeNode* null = checked.Find("null");
        null->GetToken()->SetKind(TokenConstant);
        null->SetDataType(DataTypeNull);
        EXPECT_TRUE(checked.Run()) << ErrorSummary(checked.Log());
        EXPECT_EQ(null->GetDataType(), DataTypeNull);
    }
}

TEST(SemanticChecker, TypesOperandsAndCallsByTheirOverloads)
{
    Checked checked("flag==1,counter>300@dim(5,300);counter=scale(7)");
    ASSERT_TRUE(checked.Run()) << ErrorSummary(checked.Log());
    EXPECT_EQ(checked.Find("flag")->GetDataType(), DataTypeBool);
    EXPECT_EQ(checked.Find("counter")->GetDataType(), DataTypeInt32);
    // A constant compared with a bool takes bool; any other its literal's type.
    const std::vector<ISyntaxTreeNode*> condition = checked.root->GetChildren()[0]->GetChildren();
    EXPECT_EQ(condition[0]->GetChildren()[1]->GetDataType(), DataTypeBool);
    EXPECT_EQ(condition[1]->GetChildren()[1]->GetDataType(), DataTypeUInt16);
    // Arguments take the parameter types of the overload chosen.
    ISyntaxTreeNode* dim = checked.Find("dim");
    EXPECT_EQ(dim->GetDataType(), DataTypeVoid);
    EXPECT_EQ(dim->GetChildren()[0]->GetDataType(), DataTypeUInt8);
    EXPECT_EQ(dim->GetChildren()[1]->GetDataType(), DataTypeUInt16);
    ISyntaxTreeNode* scale = checked.Find("scale");
    EXPECT_EQ(scale->GetDataType(), DataTypeInt32);
    EXPECT_EQ(scale->GetChildren()[0]->GetDataType(), DataTypeInt32);
}

TEST(SemanticChecker, EnumerationNamesAfterTheirVariableBecomeTheirValues)
{
    Checked checked("mode==away@mode=home");
    ASSERT_TRUE(checked.Run()) << ErrorSummary(checked.Log());
    ISyntaxTreeNode* compared = checked.root->GetChildren()[0]->GetChildren()[1];
    EXPECT_EQ(compared->GetToken()->GetText(), "1");
    EXPECT_EQ(compared->GetToken()->GetLexedText(), "away");
    EXPECT_EQ(compared->GetToken()->GetKind(), TokenConstant);
    ISyntaxTreeNode* assigned = checked.root->GetChildren()[1]->GetChildren()[1];
    EXPECT_EQ(assigned->GetToken()->GetText(), "0");
    EXPECT_EQ(assigned->GetToken()->GetKind(), TokenConstant);
}

// A word that names a fixed value, as a named value or as a constant,
// becomes the value: its text, kind constant and its type.
TEST(SemanticChecker, FixedValuesBecomeTheirValue)
{
    for (const int32_t kind : {TokenNamedValue, TokenConstant}) {
        Checked checked("counter==LIMIT@counter=1");
        IToken* word = checked.Find("LIMIT")->GetToken();
        word->SetKind(kind);
        ASSERT_TRUE(checked.Run()) << ErrorSummary(checked.Log());
        EXPECT_EQ(word->GetText(), "100");
        EXPECT_EQ(word->GetKind(), TokenConstant);
    }
    // As a named value it becomes its literal, typed as that literal is.
    Checked named("counter==LIMIT@counter=1");
    named.Find("LIMIT")->GetToken()->SetKind(TokenNamedValue);
    ASSERT_TRUE(named.Run());
    EXPECT_EQ(named.Find("100")->GetDataType(), DataTypeUInt8);
}

TEST(SemanticChecker, ReportsANamedValueMissingFromTheStore)
{
    Checked checked("counter==1@counter=1");
    checked.Find("counter")->GetToken()->SetText("gone");
    EXPECT_FALSE(checked.Run());
    ExpectOnlyError(checked.Log(), {5412, "语义检查器：变量表中找不到变量{counter}", {}, 1, 0});
}

struct ConversionCase {
    const char* statement;
    const char* argument;
    int32_t target;
    ExpectedMessage message;
};

// A conversion that the argument cannot take is reported, and no overload is
// looked up for the call.
TEST(SemanticChecker, ReportsArgumentsThatCannotTakeTheirConversion)
{
    const ConversionCase cases[] = {
        {"flag==1@dim(300)",
         "300",
         DataTypeInt8,
         {5571, "常量{300}类型转换为{int8}失败！", {{"desDataType", "int8"}, {"tokenValue", "300"}}, 1, 12}},
        {"flag==1@dim(counter)",
         "counter",
         DataTypeBool,
         {5571, "变量{counter}类型转换为{bool}失败！", {{"desDataType", "bool"}, {"tokenValue", "counter"}}, 1, 12}},
        {"flag==1@dim(scale(1))",
         "scale",
         DataTypeBool,
         {5571,
          "函数{ [bool]scale( 1)}类型转换为{bool}失败！",
          {{"desDataType", "bool"}, {"tokenValue", "scale"}},
          1,
          12}},
    };
    for (const ConversionCase& test : cases) {
        SCOPED_TRACE(test.statement);
        Checked checked(test.statement);
        tree::Converted(test.target, checked.Find(test.argument));
        EXPECT_FALSE(checked.Run());
        ExpectOnlyError(checked.Log(), test.message);
    }
}

// The overload query sees the converted type; the call's own argument keeps
// its type.
TEST(SemanticChecker, ConvertsArgumentsOnlyForTheOverloadQuery)
{
    Checked checked("flag==1@pick(level)");
    ISyntaxTreeNode* level = tree::Converted(DataTypeInt32, checked.Find("level"));
    ASSERT_TRUE(checked.Run()) << ErrorSummary(checked.Log());
    EXPECT_EQ(level->GetDataType(), DataTypeUInt8);
    EXPECT_EQ(checked.Find("pick")->GetDataType(), DataTypeVoid);
}

TEST(SemanticChecker, ReportsCallsWithoutAFittingOverloadAfterTheStore)
{
    Checked checked("flag==1@dim(\"x\")");
    EXPECT_FALSE(checked.Run());
    const std::vector<CompileMessageInfo>& errors = MessagesAt(checked.Log(), ErrorLevel);
    ASSERT_EQ(errors.size(), 2u) << ErrorSummary(checked.Log());
    EXPECT_EQ(errors[0].msgCode, 5420);
    ExpectMessage(
        errors[1],
        {5420, "语义检查：该函数{dim}不存在，或当前参数列表无法兼容任一已存在的重载", {{"functionName", "dim"}}, 1, 8});
}

TEST(SemanticChecker, ReportsACallWhoseOverloadReturnsNoType)
{
    semantic::Project project(check::Builder());
    auto odd = std::make_unique<CFunction>("odd", 99, DataTypeUnknow, std::vector<CField>{});
    odd->fullName = "odd";
    ASSERT_TRUE(project.store->AddFunction(std::move(odd)));
    tree::Owned root(project.Parse("flag==1@odd()"));
    EXPECT_FALSE(SemanticChecker(project.store.get()).Check({root.get()}));
    ExpectOnlyError(*project.store->GetLanguageDebug(),
                    {5422, "语义检查：该函数返回类型不正确", {{"functionName", "odd"}}, 1, 8});
}

// The first pass ends at the first error, for all statements; the second
// does not run then.
TEST(SemanticChecker, StopsAtTheFirstErrorOfAllStatements)
{
    semantic::Project project(check::Builder());
    tree::Owned first(project.Parse("abc==1@counter=1", 1));
    tree::Owned second(project.Parse("ping()", 2));
    EXPECT_FALSE(SemanticChecker(project.store.get()).Check({first.get(), nullptr, second.get()}));
    ASSERT_EQ(project.Errors().size(), 1u);
    EXPECT_EQ(project.Errors()[0].msgCode, 5570);
}

TEST(SemanticChecker, AddsNothingWhenTheLogAlreadyHoldsAnError)
{
    Checked checked("abc==1@counter=1");
    checked.project.store->GetLanguageDebug()->Report(MessageRow::BadMacro, "earlier", ErrorLevel);
    EXPECT_FALSE(checked.Run());
    EXPECT_EQ(ErrorSummary(checked.Log()), "5451 earlier\n");
}

// A node whose children cannot be read.
class ThrowingNode : public SyntaxTreeNode {
public:
    ThrowingNode() : SyntaxTreeNode(new Token("@", 0, 1, 1, TokenOperator), nullptr) {}
    std::vector<ISyntaxTreeNode*>& GetChildren() override { throw std::runtime_error("broken"); }
};

TEST(SemanticChecker, TurnsAnExceptionIntoAnInternalError)
{
    semantic::Project project(check::Builder());
    ThrowingNode broken;
    EXPECT_FALSE(SemanticChecker(project.store.get()).Check({&broken}));
    ExpectOnlyError(*project.store->GetLanguageDebug(),
                    {10000, "编译器内部错误：SemanticChecker::Check！", {}, -1, -1});
}

}  // namespace
