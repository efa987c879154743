/*
 * Checks the parser on hand-made token lists: the tree it builds, the message it gives when it
 * refuses a statement, who owns the tokens, and its limits on depth. Table-driven cases run
 * through ParseIn twice, once copying the tokens and once taking them, and must give the same
 * outcome both ways. Trees are compared through their text form, errors through the quiet store,
 * which is made anew for each parse there so that messages cannot mix.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "HandTokens.h"
#include "TreeText.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/DataTypeFunctions.h"

namespace {

using namespace hand;

// The tree of a spaced statement, holding copies of the tokens or, `taking`,
// the tokens themselves taken out of the list. A tree that takes them holds
// each token that left the list once, and no other; the tokens of a refused
// statement are freed with the list or the dropped subtrees (the sanitizers
// report a leak or a second delete).
Tree ParseIn(IData* store, const std::string& spaced, bool taking)
{
    TokenList list(spaced);
    Parser parser(store);
    if (!taking) {
        return Tree(parser.Parse(list.tokens));
    }
    // ParseTaking sets the slots of the tokens it takes to null, so the pointers are saved first
    // to compare them slot by slot.
    const std::vector<IToken*> before = list.tokens;
    Tree root(parser.ParseTaking(list.tokens));
    if (root) {
        std::vector<IToken*> held;
        for (ISyntaxTreeNode* node : SyntaxTreeVistor(nullptr).BreadthFirstNodes(root.get())) {
            held.push_back(node->GetToken());
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            // An emptied slot must match exactly one node, and a slot still filled must match
            // none, as its token stays with the list.
            const auto inTree = std::count(held.begin(), held.end(), before[i]);
            EXPECT_EQ(inTree, list.tokens[i] == nullptr ? 1 : 0) << "token " << i;
        }
        // Each emptied slot accounts for one node by now, so equal totals mean that no node holds
        // a token from outside the list.
        EXPECT_EQ(static_cast<std::size_t>(std::count(list.tokens.begin(), list.tokens.end(), nullptr)), held.size());
    }
    return root;
}

// A statement with blanks between its tokens and the expected tree text. Square brackets enclose
// an operator with its two operands, round ones a group or the arguments of a call.
struct ShapeCase {
    const char* statement;
    const char* shape;
};

class ParserShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ParserShapeTest, BuildsTheTreeWithoutMessage)
{
    for (const bool taking : {false, true}) {
        SCOPED_TRACE(taking ? "taking" : "copying");
        QuietStore store;
        const Tree root = ParseIn(&store, GetParam().statement, taking);
        EXPECT_EQ(TreeText(root.get()), GetParam().shape);
        EXPECT_TRUE(store.Errors().empty());
    }
}

// The shapes fix the binding order. In the third case "," binds tighter than "+", and "+" tighter
// than "@"; ":" lies between "@" and "=", and ">=" binds tighter than "==". Equal operators group
// from the left. An operator short of an operand is accepted with one child, as in "==(1)" and
// "@(a)".
INSTANTIATE_TEST_SUITE_P(
    Statements, ParserShapeTest,
    testing::Values(ShapeCase{"a == 1 @ b = 2", "[[a==1]@[b=2]]"},
                    ShapeCase{"a == 1 @ b = 2 : b = 3", "[[a==1]@[[b=2]:[b=3]]]"},
                    ShapeCase{"a == 1 , b == 2 + c == 3 @ x = 1", "[[[[a==1],[b==2]]+[c==3]]@[x=1]]"},
                    ShapeCase{"a ; b , c", "[a;[b,c]]"}, ShapeCase{"a == b == c", "[[a==b]==c]"},
                    ShapeCase{"a , b , c", "[[a,b],c]"}, ShapeCase{"a >= 1 == b < 2", "[[a>=1]==[b<2]]"},
                    ShapeCase{"( a + b ) , c", "[([a+b]),c]"}, ShapeCase{"( ( a ) )", "(a)"},
                    ShapeCase{"f ( 1 , g ( 2 , 3 ) )", "f(1,g(2,3))"}, ShapeCase{"f ( )", "f()"},
                    ShapeCase{"f ( a , ( b , c ) ) > 1", "[f(a,([b,c]))>1]"},
                    ShapeCase{"f ( ( a + b ) ) , g ( x )", "[f(([a+b])),g(x)]"},
                    ShapeCase{"?周一 @ x = 1", "[周一@[x=1]]"}, ShapeCase{"== 1", "==(1)"}, ShapeCase{"a @", "@(a)"}));

// The position counts characters from zero without the blanks, not tokens: in "a == 1 )" the "=="
// takes two, so the ")" is at 4 although it is the fourth token.
struct MessageCase {
    const char* statement;
    int32_t code;
    int32_t pos;
    const char* text;
};

class ParserMessageTest : public testing::TestWithParam<MessageCase> {};

TEST_P(ParserMessageTest, RefusesTheStatementWithOneMessage)
{
    const MessageCase& c = GetParam();
    for (const bool taking : {false, true}) {
        SCOPED_TRACE(taking ? "taking" : "copying");
        QuietStore store;
        const Tree root = ParseIn(&store, c.statement, taking);
        EXPECT_EQ(root, nullptr);
        // Stops the test here when the log is empty, since front() below needs an element.
        ASSERT_EQ(store.Errors().size(), 1u);
        const CompileMessageInfo& message = store.Errors().front();
        EXPECT_EQ(message.msgCode, c.code);
        EXPECT_EQ(message.rowNo, 1);
        EXPECT_EQ(message.pos, c.pos);
        EXPECT_EQ(message.text, c.text);
    }
}

// The code depends on what is left open: 5301 for a call, 5380 for a group. With several groups
// open the innermost is named, so "a , ( b + ( c" reports 5, not 2.
INSTANTIATE_TEST_SUITE_P(Statements, ParserMessageTest,
                         testing::Values(
                             // Empty arguments are reported where the split stopped, an unclosed
                             // call or group at its "(".
                             MessageCase{"f ( a , )", 5301, 4, "空参数"}, MessageCase{"f ( , a )", 5301, 2, "空参数"},
                             MessageCase{"x = 1 @ f ( a", 5301, 5, "(多了"}, MessageCase{"( a", 5380, 0, "缺少右括号"},
                             MessageCase{"( )", 5380, 0, "缺少右括号"},
                             MessageCase{"a , ( b + ( c", 5380, 5, "缺少右括号"},
                             MessageCase{"a == 1 )", 5300, 4, "第{4}个字符附近有语法错误"},
                             MessageCase{"f", 5300, 0, "第{0}个字符附近有语法错误"},
                             MessageCase{"a @ b = 1 ( c )", 5300, 5, "第{5}个字符附近有语法错误"},
                             // The first error ends the parse: the "(" after it is not read as a
                             // second, unclosed group.
                             MessageCase{"a @ b , f ( , ( c", 5301, 6, "空参数"},
                             MessageCase{"a @ b , ( c , f ( , ) )", 5301, 9, "空参数"},
                             MessageCase{"( ( f ( , a ) ) )", 5301, 4, "空参数"}));

TEST(ParserTest, ConstantLeavesCarryTheirDataType)
{
    QuietStore store;
    const Tree root = Parse(&store, "x = 1.5 , y = \"t\" , z = 7");
    // The child indexes below rely on this shape: the left child of the root holds x and y, the
    // right one z.
    ASSERT_EQ(TreeText(root.get()), "[[[x=1.5],[y=\"t\"]],[z=7]]");
    ISyntaxTreeNode* first = root->GetChildren()[0];
    EXPECT_EQ(first->GetChildren()[0]->GetChildren()[1]->GetDataType(), GetConstantDataType("1.5"));
    EXPECT_EQ(first->GetChildren()[1]->GetChildren()[1]->GetDataType(), DataTypeString);
    EXPECT_EQ(root->GetChildren()[1]->GetChildren()[1]->GetDataType(), GetConstantDataType("7"));
    // A name, unlike a constant, leaves the parser with data type 0.
    EXPECT_EQ(root->GetChildren()[1]->GetChildren()[0]->GetDataType(), 0);
}

TEST(ParserTest, NodesOwnClonesAndTheInputStaysTheCallers)
{
    QuietStore store;
    TokenList list("a == 1 @ b = 2");
    // Makes the text differ from the lexed text before parsing, so the checks below show that a
    // clone carries both.
    list.tokens[4]->SetText("c");
    Parser parser(&store);
    const Tree root(parser.Parse(list.tokens));
    ISyntaxTreeNode* c = root->GetChildren()[1]->GetChildren()[0];
    EXPECT_NE(c->GetToken(), list.tokens[4]);
    EXPECT_EQ(c->GetToken()->GetText(), "c");
    EXPECT_EQ(c->GetToken()->GetLexedText(), "b");
    // "a==1@" takes the five characters 0 to 4, so b stands at 5.
    EXPECT_EQ(c->GetToken()->GetPos(), 5);
    EXPECT_EQ(root->GetParent(), nullptr);
    EXPECT_EQ(c->GetParent(), root->GetChildren()[1]);
    EXPECT_EQ(list.tokens[4]->GetText(), "c");
}

TEST(ParserTest, OneParserParsesListAfterList)
{
    QuietStore store;
    Parser parser(&store);
    // An empty list gives no tree and no message either, as the check of the log at the end covers
    // this call too.
    EXPECT_EQ(parser.Parse({}), nullptr);
    // The second statement goes through the same parser, so nothing left from the first may show
    // in its tree.
    for (const char* statement : {"a @ b = 1", "f ( a , b ) @ c = 2"}) {
        TokenList list(statement);
        const Tree root(parser.Parse(list.tokens));
        EXPECT_EQ(SyntaxTreeVistor(nullptr).ToInfixString(root.get()),
                  statement[0] == 'a' ? " a @ b = 1" : " f( a, b) @ c = 2");
    }
    EXPECT_TRUE(store.Errors().empty());
}

TEST(ParserTest, ANullTokenIsAnInternalError)
{
    QuietStore store;
    TokenList list("a @ b = 1");
    // The null goes into a copy of the pointers, so the list keeps all its tokens and can still
    // free them.
    std::vector<IToken*> tokens = list.tokens;
    tokens[2] = nullptr;
    EXPECT_EQ(Parser(&store).Parse(tokens), nullptr);
    ASSERT_EQ(store.Errors().size(), 1u);
    EXPECT_EQ(store.Errors()[0].msgCode, 10000);
    EXPECT_EQ(store.Errors()[0].text, "编译器内部错误：Parser::Parse！");
}

TEST(ParserTest, ParsesWithoutStoreAndWithoutMessages)
{
    // With a store an unclosed group is refused with code 5380. With none the parse goes on, and
    // the tree comes out without the group.
    TokenList list("( a + b , c");
    Parser parser(nullptr);
    const Tree root(parser.Parse(list.tokens));
    EXPECT_EQ(TreeText(root.get()), "[a+[b,c]]");
}

// Spaced text of `count` items joined by `separator`.
std::string Repeat(const std::string& item, const std::string& separator, int count)
{
    // Begins with one item, so a count of 3 adds two separators, and a count below 1 still gives
    // one item.
    std::string text = item;
    for (int i = 1; i < count; ++i) {
        text += separator + item;
    }
    return text;
}

TEST(ParserTest, RefusesStatementsNestedTooDeeply)
{
    // One level more than allowed. Each "(" is one character, so the first one too many is at
    // MaxNesting; "f(" takes two, so the name of the first call too many is at twice that.
    const int deep = Parser::MaxNesting + 1;
    // For the tall trees the position is that of the operator that passes the bound. With
    // "a,a,..." the kth comma is at 2k - 1 and makes the tree k + 1 high, so k = MaxTreeHeight is
    // one too many. With "x=1@..." the kth "@" is at 4k - 1 and makes it k + 2 high, so k =
    // MaxTreeHeight - 1 already fails.
    struct Case {
        std::string statement;
        int32_t pos;
        int32_t code;
    };
    // Too deep a nesting is a syntax error; too tall a tree passes a limit of
    // the compiler, and the message names it.
    const Case cases[] = {{Repeat("(", " ", deep) + " a " + Repeat(")", " ", deep), Parser::MaxNesting, 5300},
                          {Repeat("f (", " ", deep) + " a " + Repeat(")", " ", deep), 2 * Parser::MaxNesting, 5300},
                          {Repeat("a", " , ", Parser::MaxTreeHeight + 1), 2 * Parser::MaxTreeHeight - 1, 10001},
                          // "x=1" is two levels high, so the (MaxTreeHeight - 1)th "@" passes the bound.
                          {Repeat("x = 1", " @ ", Parser::MaxTreeHeight), 4 * (Parser::MaxTreeHeight - 1) - 1, 10001}};
    for (const bool taking : {false, true}) {
        SCOPED_TRACE(taking ? "taking" : "copying");
        for (const Case& c : cases) {
            QuietStore store;
            EXPECT_EQ(ParseIn(&store, c.statement, taking), nullptr);
            ASSERT_EQ(store.Errors().size(), 1u);
            EXPECT_EQ(store.Errors().front().msgCode, c.code);
            EXPECT_EQ(store.Errors().front().pos, c.pos);
            // Only the height message is checked for its limit, which it shows in braces.
            if (c.code == 10001) {
                EXPECT_NE(store.Errors().front().text.find("{" + std::to_string(Parser::MaxTreeHeight) + "}"),
                          std::string::npos)
                    << store.Errors().front().text;
            }
            // Without a log the statement is refused all the same.
            EXPECT_EQ(ParseIn(nullptr, c.statement, taking), nullptr);
        }
        // The other side of both bounds: MaxTreeHeight items need one comma fewer and are exactly
        // MaxTreeHeight high, and MaxNesting groups are still accepted. One store serves both
        // parses, so a message from either fails the last check.
        QuietStore store;
        const Tree widest = ParseIn(&store, Repeat("a", " , ", Parser::MaxTreeHeight), taking);
        EXPECT_NE(widest, nullptr);
        const Tree deepest = ParseIn(
            &store, Repeat("(", " ", Parser::MaxNesting) + " a " + Repeat(")", " ", Parser::MaxNesting), taking);
        EXPECT_NE(deepest, nullptr);
        EXPECT_TRUE(store.Errors().empty());
    }
}

}  // namespace
