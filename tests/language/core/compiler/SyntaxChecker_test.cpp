/*
 * Checks the rules SyntaxChecker applies to the operators of a parsed statement: their position,
 * their number of operands and the half they may appear in. Statements are written as
 * blank-separated words and parsed into trees, since the parser also builds trees for the faulty
 * ones. The tests then compare the answer of Check with the errors logged in the store.
 */
#include <gtest/gtest.h>

#include "HandTokens.h"
#include "compiler/SyntaxChecker.h"
#include "model/MessageCodeTable.h"

namespace {

using namespace hand;

struct CheckCase {
    const char* statement;
    int32_t code;  // 0: passes
    // Index of the reported operator among the words, from 0: in "a @ b > 1" the ">" is at 3. Not
    // compared for rows that pass.
    int32_t pos;
    const char* text;
};

class SyntaxCheckTest : public testing::TestWithParam<CheckCase> {};

TEST_P(SyntaxCheckTest, ReportsTheFirstBrokenRule)
{
    const CheckCase& c = GetParam();
    QuietStore store;
    const Tree root = Parse(&store, c.statement);
    ASSERT_NE(root, nullptr);
    SyntaxChecker checker(&store);
    EXPECT_EQ(checker.Check(root.get()), c.code == 0);
    if (c.code == 0) {
        EXPECT_TRUE(store.Errors().empty());
        return;
    }
    // Stops the test unless there is exactly one error, since front() on an empty list is
    // undefined.
    ASSERT_EQ(store.Errors().size(), 1u);
    const CompileMessageInfo& message = store.Errors().front();
    EXPECT_EQ(message.msgCode, c.code);
    EXPECT_EQ(message.rowNo, 1);
    EXPECT_EQ(message.pos, c.pos);
    EXPECT_EQ(message.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, SyntaxCheckTest,
    testing::Values(CheckCase{"a > 1 @ b = 2", 0, 0, ""}, CheckCase{"a + b @ c = 1", 0, 0, ""},
                    CheckCase{"a , b > 1 @ c = 1 , d = 2", 0, 0, ""}, CheckCase{"a = 1 @ b = 1", 0, 0, ""},
                    CheckCase{"a != 1 @ b = 1 ; c = 2 : d = 3", 0, 0, ""}, CheckCase{"a + b ; c : d", 0, 0, ""},
                    // Operators inside a call's arguments are not examined.
                    CheckCase{"f ( a @ b ) @ c = 1", 0, 0, ""},
                    CheckCase{"a > 1 @ b = 2 @ c = 3", 5384, 3, "@运算符在语句中位置错误！"},
                    CheckCase{"a > 1 @ b = 1 : c = 2 : d = 3", 5384, 11, ":运算符在语句中位置错误！"},
                    CheckCase{"a @ b = 1 + c = 2", 5384, 5, "语法检查器：运算符{+}不应出现在结果中"},
                    CheckCase{"a @ b > 1", 5384, 3, "语法检查器：运算符{>}不应出现在结果中"},
                    CheckCase{"a ; b @ c = 1", 5384, 1, "语法检查器：运算符{;}不应出现在条件中"},
                    CheckCase{"a : b @ c = 1", 5384, 1, "语法检查器：运算符{:}不应出现在条件中"},
                    CheckCase{"== 1", 5385, 0, "运算符{==}目数不正确！"},
                    CheckCase{"a @", 5385, 1, "运算符{@}目数不正确！"}));

// The root "@" at index 3 is in order, but three operators below it are not, and one run reports
// them all.
TEST(SyntaxCheckerTest, ExaminesEveryOperatorChildrenFirst)
{
    QuietStore store;
    // The inner "@", then the "+" in the result, then the ">" there.
    const Tree root = Parse(&store, "a @ b @ c = 1 + d > 1");
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(SyntaxChecker(&store).Check(root.get()));
    ASSERT_EQ(store.Errors().size(), 3u);
    EXPECT_EQ(store.Errors()[0].pos, 1);
    EXPECT_EQ(store.Errors()[1].pos, 9);
    EXPECT_EQ(store.Errors()[1].text, "语法检查器：运算符{>}不应出现在结果中");
    // The "+" joins "c = 1" and "d > 1", so it is the parent of the ">" and is reported after it,
    // although 7 comes before 9.
    EXPECT_EQ(store.Errors()[2].pos, 7);
}

TEST(SyntaxCheckerTest, AnOperatorMissingFromTheTableIsAnInternalError)
{
    QuietStore store;
    const Tree root = Parse(&store, "a == 1 @ b = 2");
    // Renames the "==" of the condition after parsing, so the tree keeps its shape and only the
    // operator lookup fails.
    root->GetChildren()[0]->GetToken()->SetText("~~");
    EXPECT_FALSE(SyntaxChecker(&store).Check(root.get()));
    ASSERT_EQ(store.Errors().size(), 1u);
    EXPECT_EQ(store.Errors()[0].msgCode, 10000);
    EXPECT_EQ(store.Errors()[0].text, "~~运算符在运算符表里找不到！");
}

TEST(SyntaxCheckerTest, AnOperatorWithoutOperandsIsExaminedItself)
{
    QuietStore store;
    TokenList colon(":");
    // The node gets a clone, a token separate from the one the list holds.
    const Tree lone(newSyntaxTreeNode(colon.tokens[0]->Clone(), nullptr));
    EXPECT_FALSE(SyntaxChecker(&store).Check(lone.get()));
    ASSERT_EQ(store.Errors().size(), 1u);
    EXPECT_EQ(store.Errors()[0].text, "运算符{:}目数不正确！");
}

TEST(SyntaxCheckerTest, AnEarlierErrorMakesTheAnswerFalse)
{
    QuietStore store;
    const Tree root = Parse(&store, "a > 1 @ b = 2");
    // The statement itself is valid, so the false answer comes from this logged error alone, and
    // the count stays at 1.
    store.GetLanguageDebug()->Report(MessageRow::SyntaxError, "earlier", 3);
    EXPECT_FALSE(SyntaxChecker(&store).Check(root.get()));
    EXPECT_EQ(store.Errors().size(), 1u);
    // Leaves and words are not examined.
    QuietStore clean;
    // Needs a store of its own, because the error logged above would turn this answer false too.
    const Tree leaf = Parse(&clean, "a");
    EXPECT_TRUE(SyntaxChecker(&clean).Check(leaf.get()));
}

// With a null store there is no log to consult, so the answer has to come from the rules
// themselves.
TEST(SyntaxCheckerTest, WithoutLogABrokenRuleStillFails)
{
    const Tree root = Parse(nullptr, "a @ b > 1");
    EXPECT_FALSE(SyntaxChecker(nullptr).Check(root.get()));
    const Tree good = Parse(nullptr, "a @ b = 1");
    EXPECT_TRUE(SyntaxChecker(nullptr).Check(good.get()));
}

}  // namespace
