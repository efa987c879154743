/*
 * Checks which data type a constant gets from its place in a statement, and which error is logged
 * when it cannot take that type. Each table row builds a condition, an action and a pointer to the
 * constant under test. The loop joins the two halves under "@", asks CheckStatementOperandTypes
 * for the type and compares both the answer and the log with the row. Assignment targets are
 * resolved by name, so a row's outcome depends on what OperandStore registers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../compiler/TreeBuilder.h"
#include "Messages.h"
#include "compiler/StatementOperandTypes.h"
#include "model/BasicObject.h"
#include "model/LanguageField.h"
#include "store/Data.h"

namespace {

using tree::Const;
using tree::Op;

// A store with the int32 variable n, the uint8 variable u, the bool variable
// b and the constant K.
class OperandStore {
public:
    OperandStore()
    {
        store.GetLanguageDebug()->SetOutputCallback(nullptr);
        EXPECT_TRUE(store.AddVariable(-1, "n", "k1", 0, DataTypeInt32, "", "0"));
        EXPECT_TRUE(store.AddVariable(-1, "u", "k2", 0, DataTypeUInt8, "", "0"));
        EXPECT_TRUE(store.AddVariable(-1, "b", "k3", 0, DataTypeBool, "", "false"));
        // K goes into the named objects and not in through AddVariable, which sets it apart from
        // the unknown y: assigning to K expects 5503, assigning to y expects 5412.
        auto* constant = new LanguageField(DataTypeInt32);
        constant->SetSecondFlag(1);
        store.GetNamedObjects()["K"] = new BasicObject("K", constant, nullptr);
    }

    Data store;
};

ISyntaxTreeNode* Typed(ISyntaxTreeNode* node, int32_t type)
{
    node->SetDataType(type);
    return node;
}

ISyntaxTreeNode* Var(const std::string& name, int32_t type) { return Typed(tree::Var(name), type); }

// A statement: its condition, its action, and the constant being checked.
struct Statement {
    ISyntaxTreeNode* condition;
    ISyntaxTreeNode* action;
    // Points at a node inside one of the two halves, so it is freed with the tree and must not be
    // deleted separately.
    ISyntaxTreeNode* constant;
};

struct OperandCase {
    const char* name;
    // A function, so that a row's nodes are made only when the loop reaches it and can pass
    // straight to an owner.
    std::function<Statement()> build;
    int32_t type;
    ExpectedMessage message;  // code 0: no message
};

// In the action "x = c" or the condition "l op r" with an always true other half.
Statement Assign(ISyntaxTreeNode* target, ISyntaxTreeNode* constant)
{
    return {Op("==", Var("b", 2), Const("true")), Op("=", target, constant), constant};
}

Statement Compare(const std::string& symbol, ISyntaxTreeNode* left, ISyntaxTreeNode* right, ISyntaxTreeNode* constant)
{
    return {Op(symbol, left, right), Op("=", Var("n", 7), Const("1")), constant};
}

TEST(StatementOperandTypes, TypesAConstantByWhatItMeets)
{
    const OperandCase cases[] = {
        {"assigned to int32", [] { return Assign(tree::Var("n"), Typed(Const("5"), 4)); }, 7, {}},
        {"too large for uint8",
         [] { return Assign(tree::Var("u"), Typed(Const("300"), 6)); },
         4,
         {5504,
          "常量{300}不能转换为变量{u}对应的类型{uint8}",
          {{"tokenValueLeft", "u"}, {"tokenValueRight", "300"}},
          1,
          0}},
        {"assigned to no variable",
         [] { return Assign(tree::Var("y"), Typed(Const("5"), 4)); },
         0,
         {5412, "变量表中未能找到变量{y}！", {{"tokenValue", "y"}}, 1, 0}},
        {"assigned to a constant",
         [] { return Assign(tree::Var("K"), Typed(Const("5"), 4)); },
         0,
         {5503, "语义检查器：赋值运算符左侧为非变量词素{K}", {{"tokenValue", "K"}}, 1, 0}},
        {"bool compared with 2",
         [] {
             // The 2 does not fit bool, so 5502 is expected, yet the returned type is still b's
             // type 2. The 1 in the next row converts without a message.
             ISyntaxTreeNode* c = Typed(Const("2"), 4);
             return Compare("==", Var("b", 2), c, c);
         },
         2,
         {5502,
          "条件中常量{2}不能转换为变量/函数{b}对应的类型{bool}",
          {{"operator", "=="}, {"tokenValueLeft", "b"}, {"tokenValueRight", "2"}},
          1,
          0}},
        {"bool compared with 1",
         [] {
             ISyntaxTreeNode* c = Typed(Const("1"), 4);
             return Compare("==", Var("b", 2), c, c);
         },
         2,
         {}},
        {"true compared with a bool function",
         [] {
             // Here the constant stands on the left, so the other operand has to be found on
             // either side.
             ISyntaxTreeNode* c = Typed(Const("true"), 2);
             return Compare("!=", c, Typed(tree::Call("ready", {}), 2), c);
         },
         2,
         {}},
        {"bool tested with = in the condition",
         [] {
             // Within a condition "=" counts as a comparison: 0 takes the bool type of b.
             ISyntaxTreeNode* c = Typed(Const("0"), 4);
             return Compare("=", Var("b", 2), c, c);
         },
         2,
         {}},
        {"int32 compared with 2",
         [] {
             // Only bool imposes its type in a comparison: 2 stays type 4 beside the int32 n,
             // while the 5 assigned to n in the first row becomes 7.
             ISyntaxTreeNode* c = Typed(Const("2"), 4);
             return Compare("==", Var("n", 7), c, c);
         },
         4,
         {}},
        {"two constants compared",
         [] {
             ISyntaxTreeNode* c = Typed(Const("2"), 4);
             return Compare("<", c, Typed(Const("true"), 2), c);
         },
         4,
         {}},
        {"operand of an arithmetic operator",
         [] {
             // The constant's parent is "+" and not "=", so it keeps type 8 and does not take n's
             // type 7.
             ISyntaxTreeNode* c = Typed(Const("70000"), 8);
             return Statement{Op("==", Var("b", 2), Const("1")), Op("=", tree::Var("n"), Op("+", tree::Var("n"), c)),
                              c};
         },
         8,
         {}},
        {"a string stays a string",
         [] {
             ISyntaxTreeNode* c = Typed(Const("12"), 14);
             return Statement{Op("==", Var("b", 2), Const("1")), Op("=", tree::Var("n"), Op("+", tree::Var("n"), c)),
                              c};
         },
         14,
         {}},
        {"null anywhere", [] { return Assign(tree::Var("u"), Typed(Const("null"), 16)); }, 16, {}},
    };
    for (const OperandCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh store for each row keeps an earlier row's error out of the log, which
        // ExpectOnlyError relies on.
        OperandStore operands;
        const Statement statement = test.build();
        // The halves are joined before the check so that the constant has its place in the whole
        // statement when IsInCondition is asked.
        tree::Owned root(Op("@", statement.condition, statement.action));
        EXPECT_EQ(CheckStatementOperandTypes(statement.constant, statement.constant->IsInCondition(), &operands.store),
                  test.type);
        const LanguageDebug& log = *operands.store.GetLanguageDebug();
        if (test.message.code == 0)
            EXPECT_TRUE(MessagesAt(log, 3).empty());
        else
            ExpectOnlyError(log, test.message);
    }
}

}  // namespace
