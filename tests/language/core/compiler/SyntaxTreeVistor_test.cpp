/*
 * Builds small syntax trees by hand and checks the strings and node lists that SyntaxTreeVistor
 * derives from them: infix and tagged text, prefix and postfix text, depth-first, breadth-first
 * and leaf lists, and a level-by-level drawing. Two parameterised suites hold the expected results
 * in tables, and the plain tests cover a single leaf, a wide tree, appending and the null tree.
 * The test bodies keep the root in an Owned while the visitor walks it, because the returned lists
 * hold plain pointers into that tree. The visitors are made with a null argument, so these walks
 * depend on the tree alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "TreeBuilder.h"
#include "compiler/SyntaxTreeVistor.h"

namespace {

using namespace tree;

// The index is not checked, so the caller must know the shape of the tree.
ISyntaxTreeNode* Child(ISyntaxTreeNode* node, std::size_t index) { return node->GetChildren()[index]; }

// One tree with both of its renderings. The tagged form has no blanks and puts V before a
// variable, C before a constant and F before a function; operators and unclassified words get no
// letter.
struct RenderCase {
    const char* name;
    // A builder instead of a finished node: the table is set up when the tests are registered, and
    // the tree comes into being in the test body that owns it.
    std::function<ISyntaxTreeNode*()> build;
    const char* infix;
    const char* tagged;
};

class RenderingTest : public testing::TestWithParam<RenderCase> {};

TEST_P(RenderingTest, InfixAndTaggedForms)
{
    const RenderCase& c = GetParam();
    // The builder may return null, as in the null_tree case, and both renderings must then be
    // empty.
    Owned root(c.build());
    const SyntaxTreeVistor visitor(nullptr);
    EXPECT_EQ(visitor.ToInfixString(root.get()), c.infix);
    EXPECT_EQ(visitor.ToTaggedString(root.get()), c.tagged);
}

// Parentheses come from the parser's mark or from priority. "," binds tighter than "+", so a "+"
// under "," is bracketed while a "," under "+" is not. With equal priority the right operand alone
// is bracketed: (a,b),c prints flat, a,(b,c) keeps its pair. A conversion shows in the infix form
// as [int8] and is dropped from the tagged one.
INSTANTIATE_TEST_SUITE_P(
    Trees, RenderingTest,
    testing::Values(
        // (a+b),c@x=1 with the "+" marked by the parser.
        RenderCase{"marked_parentheses",
                   [] {
                       // The "+" is both marked and looser than the "," above it, yet one pair of
                       // parentheses is expected, not two.
                       return Op("@", Op(",", Paren(Op("+", Var("a"), Var("b"))), Var("c")),
                                 Op("=", Var("x"), Const("1")));
                   },
                   "( a + b ) , c @ x = 1", "(Va+Vb),Vc@Vx=C1"},
        RenderCase{
            "function_call",
            [] {
                // The call has a blank before its name and before its arguments, but none before
                // the commas between them, unlike a "," operator.
                return Op("@", Op(">", Call("f", {Var("a"), Var("b")}), Const("1")), Op("=", Var("x"), Const("1")));
            },
            " f( a, b) > 1 @ x = 1", "Ff(Va,Vb)>C1@Vx=C1"},
        RenderCase{"single_variable", [] { return Var("x"); }, " x", "Vx"},
        RenderCase{"unclassified_word", [] { return Node("周一", TokenUnknown); }, " 周一", "周一"},
        RenderCase{"converted_constant", [] { return Converted(DataTypeInt8, Const("5")); }, " [int8]5", "C5"},
        RenderCase{"conversion_outside_the_names", [] { return Converted(DataTypeNull, Const("5")); }, " [unknow]5",
                   "C5"},
        RenderCase{"converted_argument",
                   [] {
                       // The conversion belongs to the argument, so [double] stands inside the
                       // call's parentheses and the tagged form shows plain C1.5.
                       return Call("f", {Converted(DataTypeDouble, Const("1.5")), Var("a")});
                   },
                   " f( [double]1.5, a)", "Ff(C1.5,Va)"},
        RenderCase{"left_associative_chain", [] { return Op(",", Op(",", Var("a"), Var("b")), Var("c")); },
                   " a , b , c", "Va,Vb,Vc"},
        RenderCase{"right_nested_chain", [] { return Op(",", Var("a"), Op(",", Var("b"), Var("c"))); }, " a ,( b , c )",
                   "Va,(Vb,Vc)"},
        RenderCase{"looser_operand_unmarked", [] { return Op(",", Op("+", Var("a"), Var("b")), Var("c")); },
                   "( a + b ) , c", "(Va+Vb),Vc"},
        RenderCase{"tighter_operand_unmarked", [] { return Op("+", Op(",", Var("a"), Var("b")), Var("c")); },
                   " a , b + c", "Va,Vb+Vc"},
        RenderCase{"comparison_below_and",
                   [] { return Op(",", Op(">=", Var("a"), Const("1")), Op("==", Var("b"), Const("2"))); },
                   " a >= 1 , b == 2", "Va>=C1,Vb==C2"},
        RenderCase{"priority_from_the_lexed_text",
                   [] {
                       // A word rewritten to "," keeps its lexed text, which is no operator.
                       ISyntaxTreeNode* word = Var("b");
                       // If priority were read from the new text, this right operand would be
                       // bracketed like the right-nested chain. The V in the expected "V," shows
                       // that the tag still follows the token kind.
                       word->GetToken()->SetText(",");
                       return Op(",", Var("a"), word);
                   },
                   " a , ,", "Va,V,"},
        RenderCase{"operator_rewritten_to_a_word",
                   [] {
                       ISyntaxTreeNode* plus = Op("+", Var("b"), Var("c"));
                       // The reverse case: the new word is printed, but the lexed "+" still ranks
                       // below "," and so the parentheses stay.
                       plus->GetToken()->SetText("或");
                       return Op(",", Var("a"), plus);
                   },
                   " a ,( b 或 c )", "Va,(Vb或Vc)"},
        RenderCase{"caret_prefix", [] { return Op(",", Var("a"), Node("^", TokenOperator, {Var("b")})); }, " a , ^ b",
                   "Va,^Vb"},
        RenderCase{"parenthesised_call", [] { return Op(",", Paren(Call("f", {Var("a")})), Var("b")); }, "( f( a)) , b",
                   "(Ff(Va)),Vb"},
        RenderCase{"nested_calls",
                   [] {
                       // The inner call gets its own F tag and closes its own parenthesis before
                       // the outer one does.
                       return Call("f", {Var("a"), Call("g", {Var("b")})});
                   },
                   " f( a, g( b))", "Ff(Va,Fg(Vb))"},
        RenderCase{"call_without_arguments", [] { return Call("Now", {}); }, " Now()", "FNow()"},
        RenderCase{"marked_leaf", [] { return Paren(Var("a")); }, "( a )", "(Va)"},
        RenderCase{"null_tree", [] { return nullptr; }, "", ""}),
    [](const testing::TestParamInfo<RenderCase>& info) { return info.param.name; });

// The lambdas bring walks with different results down to one string; node lists go through Texts,
// which joins the words with single blanks.
struct OrderCase {
    const char* name;
    std::function<std::string(const SyntaxTreeVistor&, ISyntaxTreeNode*)> render;
    const char* expected;
};

class WalkTest : public testing::TestWithParam<OrderCase> {};

// a,b@x=f(1,g(c))
ISyntaxTreeNode* WalkStatement()
{
    // The levels are "@", then ", =", then "a b x f", then "1 g", then "c": ten nodes, five of
    // them leaves, with leaves at three different depths.
    return Op("@", Op(",", Var("a"), Var("b")), Op("=", Var("x"), Call("f", {Const("1"), Call("g", {Var("c")})})));
}

TEST_P(WalkTest, VisitsNodesInItsOrder)
{
    Owned root(WalkStatement());
    EXPECT_EQ(GetParam().render(SyntaxTreeVistor(nullptr), root.get()), GetParam().expected);
}

// The prefix and postfix strings list the same order as the pre-order and post-order nodes, but
// with a blank before the first word too.
INSTANTIATE_TEST_SUITE_P(
    Orders, WalkTest,
    testing::Values(
        OrderCase{"prefix", [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) { return v.ToPrefixString(r); },
                  " @ , a b = x f 1 g c"},
        OrderCase{"postfix", [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) { return v.ToPostfixString(r); },
                  " a b , x 1 c g f = @"},
        OrderCase{"breadth_first",
                  [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) { return Texts(v.BreadthFirstNodes(r)); },
                  "@ , = a b x f 1 g c"},
        OrderCase{"leaves_breadth_first",
                  [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) { return Texts(v.LeavesBreadthFirst(r)); },
                  "a b x 1 c"},
        OrderCase{"pre_order",
                  [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) { return Texts(v.GetPreOrderNodes(r)); },
                  "@ , a b = x f 1 g c"},
        OrderCase{"post_order",
                  [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) { return Texts(v.GetPostOrderNodes(r)); },
                  "a b , x 1 c g f = @"},
        OrderCase{"sub_nodes",
                  [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) { return Texts(v.CollectSubNodes(r)); },
                  "a b x 1 c"},
        OrderCase{"sub_nodes_of_a_call",
                  [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) {
                      // Child 1 of the root is "=", and its child 1 is the call f. The inner call
                      // g is left out of the result, since it is no leaf.
                      return Texts(v.CollectSubNodes(Child(Child(r, 1), 1)));
                  },
                  "1 c"},
        OrderCase{"sub_nodes_of_a_leaf",
                  [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) {
                      // This path leads to b, and a leaf counts as its own sub node.
                      return Texts(v.CollectSubNodes(Child(Child(r, 0), 1)));
                  },
                  "b"},
        OrderCase{"draw",
                  [](const SyntaxTreeVistor& v, ISyntaxTreeNode* r) {
                      // The mark is set here so that the drawing shows "(,)". Each word is
                      // followed by three blanks and each level ends in a newline; nothing in a
                      // line tells which parent a node has.
                      Child(r, 0)->SetParenthesized(true);
                      return v.DrawTree(r);
                  },
                  "@   \n(,)   =   \na   b   x   f   \n1   g   \nc   \n"}),
    [](const testing::TestParamInfo<OrderCase>& info) { return info.param.name; });

TEST(SyntaxTreeVistorTest, SingleLeaf)
{
    Owned leaf(Var("x"));
    const SyntaxTreeVistor visitor(nullptr);
    EXPECT_EQ(visitor.ToPrefixString(leaf.get()), " x");
    EXPECT_EQ(visitor.ToPostfixString(leaf.get()), " x");
    EXPECT_EQ(visitor.DrawTree(leaf.get()), "x   \n");
    // Compared by pointer, so the result must be the node itself and not one with equal text.
    EXPECT_EQ(visitor.CollectSubNodes(leaf.get()), std::vector<ISyntaxTreeNode*>{leaf.get()});
}

// Forty comparisons under one call: more nodes than any walk expects, with
// the widest level last.
TEST(SyntaxTreeVistorTest, WideTreesAreWalkedWhole)
{
    std::vector<ISyntaxTreeNode*> arguments;
    std::string comparisons;
    std::string leaves;
    std::string drawnComparisons;
    std::string drawnLeaves;
    for (int i = 0; i < 40; ++i) {
        const std::string left = "a" + std::to_string(i);
        const std::string right = std::to_string(i);
        arguments.push_back(Op("<", Var(left), Const(right)));
        comparisons += " <";
        // The leading blank lets this text follow the comparisons directly; where the leaves stand
        // alone, substr(1) drops it.
        leaves += " " + left + " " + right;
        drawnComparisons += "<   ";
        drawnLeaves += left + "   " + right + "   ";
    }
    Owned root(Call("f", arguments));
    const SyntaxTreeVistor visitor(nullptr);
    EXPECT_EQ(Texts(visitor.BreadthFirstNodes(root.get())), "f" + comparisons + leaves);
    EXPECT_EQ(Texts(visitor.LeavesBreadthFirst(root.get())), leaves.substr(1));
    EXPECT_EQ(Texts(visitor.CollectSubNodes(root.get())), leaves.substr(1));
    EXPECT_EQ(visitor.DrawTree(root.get()), "f   \n" + drawnComparisons + "\n" + drawnLeaves + "\n");
    // One call, 40 comparisons and 80 operands make 121 nodes.
    EXPECT_EQ(visitor.GetPostOrderNodes(root.get()).size(), 121u);
    EXPECT_EQ(visitor.GetPreOrderNodes(root.get()).size(), 121u);
}

TEST(SyntaxTreeVistorTest, CollectingAppendsToTheCallersList)
{
    Owned root(Op(",", Var("a"), Var("b")));
    Owned other(Var("o"));
    const SyntaxTreeVistor visitor(nullptr);
    // The list starts with a node of another tree, which must still be in front after the three
    // calls.
    std::vector<ISyntaxTreeNode*> nodes{other.get()};
    visitor.CollectPreOrder(root.get(), nodes);
    visitor.CollectPostOrder(root.get(), nodes);
    // A null root adds nothing and leaves the collected nodes in place.
    visitor.CollectPreOrder(nullptr, nodes);
    EXPECT_EQ(Texts(nodes), "o , a b a b ,");
}

TEST(SyntaxTreeVistorTest, NullTreeGivesNothing)
{
    const SyntaxTreeVistor visitor(nullptr);
    EXPECT_EQ(visitor.DrawTree(nullptr), "");
    EXPECT_EQ(visitor.ToPrefixString(nullptr), "");
    EXPECT_EQ(visitor.ToPostfixString(nullptr), "");
    EXPECT_TRUE(visitor.BreadthFirstNodes(nullptr).empty());
    EXPECT_TRUE(visitor.LeavesBreadthFirst(nullptr).empty());
    EXPECT_TRUE(visitor.GetPreOrderNodes(nullptr).empty());
    EXPECT_TRUE(visitor.GetPostOrderNodes(nullptr).empty());
    EXPECT_TRUE(visitor.CollectSubNodes(nullptr).empty());
}

TEST(SyntaxTreeVistorTest, ExportMakesAVisitorThroughItsInterface)
{
    // The factory hands over ownership, and the visitor is then used and deleted through the
    // interface pointer.
    std::unique_ptr<ISyntaxTreeVistor> visitor(newSyntaxTreeVistor(nullptr));
    Owned root(Op(",", Op("+", Var("a"), Var("b")), Var("c")));
    EXPECT_EQ(visitor->ToInfixString(root.get()), "( a + b ) , c");
    EXPECT_EQ(Texts(visitor->GetPostOrderNodes(root.get())), "a b + c ,");
}

}  // namespace
