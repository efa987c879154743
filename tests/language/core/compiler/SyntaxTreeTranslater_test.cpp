/*
 * Checks the rewrite of a statement's condition into an or of and-terms, and the splitting and
 * comparing of conditions that go with it. Most tests parse a spaced text, run the translater on
 * the condition and compare the bracketed text of the tree with an expected one. The rewrite may
 * put a new node at the top, so the condition is fetched from the statement again afterwards. The
 * translater reports refusals to the store it was given, and a refused tree must stay unchanged. A
 * slow reference rewrite checks the result on random conditions.
 */
#include <gtest/gtest.h>

#include <deque>
#include <random>

#include "HandTokens.h"
#include "TreeBuilder.h"
#include "TreeText.h"
#include "compiler/SyntaxTreeTranslater.h"

namespace {

using hand::Parse;
using hand::QuietStore;
using hand::Tree;

// Reads the slot of the statement on each call, because a rewrite may have replaced the node that
// was there before.
ISyntaxTreeNode* Condition(const Tree& statement) { return statement->GetChildren()[0]; }

// In the expected text square brackets enclose an operator with its operands, and round ones mark
// a node that was bracketed in the source.
struct NormalFormCase {
    const char* condition;
    const char* normalForm;
};

class NormalFormTest : public testing::TestWithParam<NormalFormCase> {};

TEST_P(NormalFormTest, DistributesAndOverOr)
{
    QuietStore store;
    const Tree statement = Parse(&store, std::string(GetParam().condition) + " @ x = 1");
    ASSERT_NE(statement, nullptr);
    SyntaxTreeTranslater(&store).ToNormalForm(Condition(statement));
    EXPECT_EQ(TreeText(Condition(statement)), GetParam().normalForm);
    EXPECT_EQ(TreeText(statement->GetChildren()[1]), "[x=1]");
    // The top may be a new node, so its link back to the statement is checked besides its shape.
    EXPECT_EQ(Condition(statement)->GetParent(), statement.get());
    EXPECT_TRUE(store.Errors().empty());
}

// "," binds tighter than "+", so the first case is already in normal form and stays as it is. In
// the others the new "+" keeps the round brackets of the sum it came from: (a+b),(c+d) first
// splits over a and b, and each half then splits over its own c+d.
INSTANTIATE_TEST_SUITE_P(Conditions, NormalFormTest,
                         testing::Values(NormalFormCase{"a , b + c", "[[a,b]+c]"},
                                         NormalFormCase{"( a + b ) , c", "([[a,c]+[b,c]])"},
                                         NormalFormCase{"c , ( a + b )", "([[c,a]+[c,b]])"},
                                         NormalFormCase{"( a + b ) , ( c + d )", "([([[a,c]+[a,d]])+([[b,c]+[b,d]])])"},
                                         NormalFormCase{"( a + b ) , c , d", "([[[a,c],d]+[[b,c],d]])"},
                                         NormalFormCase{"a , ( b + c ) , d", "([[[a,b],d]+[[a,c],d]])"},
                                         // Operands of calls and comparisons are not rewritten.
                                         NormalFormCase{"f ( a + b ) , c", "[f([a+b]),c]"},
                                         NormalFormCase{"( a + b ) == 1 , c", "[[([a+b])==1],c]"}));

TEST(SyntaxTreeTranslaterTest, CopiesTheSharedOperandForTheSecondTerm)
{
    QuietStore store;
    const Tree statement = Parse(&store, "( a + b ) , f ( c ) @ x = 1");
    SyntaxTreeTranslater(&store).ToNormalForm(Condition(statement));
    ISyntaxTreeNode* normal = Condition(statement);
    ASSERT_EQ(TreeText(normal), "([[a,f(c)]+[b,f(c)]])");
    ISyntaxTreeNode* first = normal->GetChildren()[0]->GetChildren()[1];
    ISyntaxTreeNode* second = normal->GetChildren()[1]->GetChildren()[1];
    // A node has one parent and is deleted once, so the operand f(c) cannot hang below both terms.
    // The copy keeps its kind and its position in the source.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetToken()->GetKind(), TokenFunction);
    EXPECT_EQ(second->GetToken()->GetPos(), first->GetToken()->GetPos());
}

// A spaced condition of `pairs` alternatives joined by ",".
std::string Alternatives(int pairs)
{
    // Each pair doubles the number of or-terms, so n pairs expand to 2^n terms: 256 for 8 and 512
    // for 9.
    std::string text = "( a0 + b0 )";
    for (int i = 1; i < pairs; ++i) {
        text += " , ( a" + std::to_string(i) + " + b" + std::to_string(i) + " )";
    }
    return text;
}

// A condition whose normal form would pass a bound is refused before any
// rewrite, naming the statement, the count and the bound: 2^9 or-terms; 40
// alternatives against an and-chain of 1,500 words, each term of 3,001 nodes.
TEST(SyntaxTreeTranslaterTest, RefusesConditionsThatGrowBeyondTheBound)
{
    std::string chain = "c0";
    for (int i = 1; i < 1500; ++i) {
        chain += " , c" + std::to_string(i);
    }
    std::string wide = "a0";
    for (int i = 1; i < 40; ++i) {
        wide += " + a" + std::to_string(i);
    }
    // Each case passes one bound only. Nine pairs give 512 terms but just 512*17+511 = 9215 nodes;
    // the wide case has 40 terms but 40*3001+39 = 120079 nodes.
    const struct {
        std::string condition;
        std::string text;
    } cases[] = {
        {Alternatives(9), "条件展开后的或项个数{512}超出上限{256}"},
        {"( " + wide + " ) , " + chain, "条件展开后的节点个数{120079}超出上限{20000}"},
    };
    for (const auto& c : cases) {
        QuietStore store;
        const Tree statement = Parse(&store, c.condition + " @ x = 1");
        ASSERT_NE(statement, nullptr);
        // The copy is taken before the call, to show that the refusal came before any change to
        // the tree.
        const Tree before(statement->DeepCopy());
        SyntaxTreeTranslater(&store).ToNormalForm(Condition(statement));
        ASSERT_EQ(store.Errors().size(), 1u);
        EXPECT_EQ(store.Errors()[0].msgCode, 10001);
        EXPECT_EQ(store.Errors()[0].text, c.text);
        EXPECT_EQ(store.Errors()[0].rowNo, 1);
        EXPECT_EQ(store.Errors()[0].keywords.items, (ILanguageDebug::KeywordMap{{"logicNo", "1"}}));
        EXPECT_TRUE(statement->IsSameTree(before.get()));
    }
    QuietStore store;
    const Tree statement = Parse(&store, Alternatives(8) + " @ x = 1");
    SyntaxTreeTranslater translater(&store);
    translater.ToNormalForm(Condition(statement));
    EXPECT_TRUE(store.Errors().empty());
    // Eight pairs give exactly 256 terms, so the bound itself is still accepted.
    EXPECT_EQ(translater.SplitTerms(Condition(statement)).size(), 256u);
}

// Counts the node itself and all nodes below it. It follows each child without a null check, so it
// needs a tree without empty slots.
std::size_t CountNodes(ISyntaxTreeNode* node)
{
    std::size_t count = 1;
    for (ISyntaxTreeNode* child : node->GetChildren())
        count += CountNodes(child);
    return count;
}

// The node bound counts the normal form exactly: (a+b) and k words joined by
// "," (in parenthesised groups of 50, for a tree of modest height) make two
// terms of 2k+1 nodes joined by "+", 4k+3 nodes in all.
TEST(SyntaxTreeTranslaterTest, TheNodeBoundCountsTheNormalFormExactly)
{
    // The two sizes lie on either side of the bound: 4*4999+3 = 19999 nodes pass, while 4*5000+3 =
    // 20003 are refused.
    for (const int words : {4999, 5000}) {
        SCOPED_TRACE(words);
        std::string chain;
        for (int i = 0; i < words; ++i) {
            const bool opens = i % 50 == 0;
            // The second condition closes a group that is not full: with 4999 words the last index
            // is 4998, the 49th word of its group.
            const bool closes = i % 50 == 49 || i == words - 1;
            chain += std::string(i == 0 ? "" : " , ") + (opens ? "( " : "") + "c" + std::to_string(i) +
                     (closes ? " )" : "");
        }
        QuietStore store;
        const Tree statement = Parse(&store, "( a + b ) , " + chain + " @ x = 1");
        ASSERT_NE(statement, nullptr);
        SyntaxTreeTranslater(&store).ToNormalForm(Condition(statement));
        const std::size_t nodes = 4 * static_cast<std::size_t>(words) + 3;
        if (nodes <= SyntaxTreeTranslater::MaxNormalFormNodes) {
            EXPECT_TRUE(store.Errors().empty());
            EXPECT_EQ(CountNodes(Condition(statement)), nodes);
        } else {
            ASSERT_EQ(store.Errors().size(), 1u);
            EXPECT_EQ(store.Errors()[0].text, "条件展开后的节点个数{" + std::to_string(nodes) + "}超出上限{20000}");
        }
    }
}

// The rewrite as first written, one step at a time: the first node that can
// be distributed, breadth-first from the top, is rewritten, and the walk
// starts again. Its time grows with the square of the form it writes.
void StepwiseNormalForm(ISyntaxTreeNode* top)
{
    // The walk stops at calls, named values, constants and "==", so sums inside their operands are
    // left alone.
    const auto walked = [](ISyntaxTreeNode* node) {
        const int32_t kind = node->GetToken()->GetKind();
        return kind != TokenFunction && kind != TokenNamedValue && kind != TokenConstant &&
               node->GetToken()->GetText() != "==";
    };
    const auto twoOperands = [](ISyntaxTreeNode* node, const char* text) {
        const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
        return node->GetToken()->GetText() == text && children.size() == 2 && children[0] && children[1];
    };
    for (;;) {
        ISyntaxTreeNode* x = nullptr;
        std::deque<ISyntaxTreeNode*> pending{top};
        while (!pending.empty() && !x) {
            ISyntaxTreeNode* node = pending.front();
            pending.pop_front();
            // The top is skipped because its parent lies outside the condition. Any other node was
            // reached through its parent, so that pointer is not null.
            if (node != top && twoOperands(node, "+") && twoOperands(node->GetParent(), ",")) {
                x = node;
                continue;
            }
            for (ISyntaxTreeNode* child : node->GetChildren()) {
                if (child && walked(child))
                    pending.push_back(child);
            }
        }
        if (!x)
            return;
        ISyntaxTreeNode* w = x->GetParent();
        ISyntaxTreeNode* l = w->GetChildren()[0];
        ISyntaxTreeNode* r = w->GetChildren()[1];
        // The join is a copy of the "+" node and so keeps its brackets; the two products below are
        // copies of the "," for the same reason.
        ISyntaxTreeNode* join = x->CopyNode();
        // The old "," now belongs to this pointer and is deleted at the end of the round, together
        // with the emptied "+" below it. The operands have to move out before then.
        const std::unique_ptr<ISyntaxTreeNode> replaced = ReplaceNode(w, join);
        ASSERT_TRUE(replaced);
        // The old top is about to be deleted, so the next search has to start from its
        // replacement.
        if (w == top)
            top = join;
        ISyntaxTreeNode* f = w->CopyNode();
        ISyntaxTreeNode* g = w->CopyNode();
        // Both operands are read before either moves, because taking the first out of the "+"
        // would shift the second to index 0.
        ISyntaxTreeNode* a1 = x->GetChildren()[0];
        ISyntaxTreeNode* a2 = x->GetChildren()[1];
        // For (a1+a2),r this builds a1,r and a2,r, with r itself in the first product and a copy
        // in the second. The other branch mirrors it and keeps l on the left, so the order of the
        // words is preserved.
        if (x == l) {
            f->AddChild(a1);
            f->AddChild(r);
            g->AddChild(a2);
            g->AddChild(r->DeepCopy());
        } else {
            f->AddChild(l);
            f->AddChild(a1);
            g->AddChild(l->DeepCopy());
            g->AddChild(a2);
        }
        join->AddChild(f);
        join->AddChild(g);
    }
}

// A spaced condition of about `atoms` words: alternatives and conjunctions
// nested at random, some in brackets, some inside a call or a comparison.
std::string RandomCondition(std::mt19937& random, int atoms)
{
    if (atoms <= 1) {
        switch (random() % 8) {
        case 0:
            return "f ( a" + std::to_string(random() % 4) + " + b )";
        case 1:
            return "( c + d ) == 1";
        default:
            return "a" + std::to_string(random() % 10);
        }
    }
    // Leaves at least one word for each side: 5 words split into 1 to 4 on the left and the rest
    // on the right. The modulus is at least 1, as smaller counts returned above.
    const int left = 1 + static_cast<int>(random() % (atoms - 1));
    const std::string text = RandomCondition(random, left) + (random() % 2 ? " , " : " + ") +
                             RandomCondition(random, atoms - left);
    return random() % 3 == 0 ? "( " + text + " )" : text;
}

// The normal form is the one the step-by-step rewrite makes: the same terms
// in the same order, the same shapes, the same brackets.
TEST(SyntaxTreeTranslaterTest, NormalFormIsTheStepwiseRewrite)
{
    std::mt19937 random(20261214);
    for (int round = 0; round < 3000; ++round) {
        // The sizes run from 2 to 12 words, and the fixed seed lets a failing round be repeated.
        const std::string condition = RandomCondition(random, 2 + round % 11);
        SCOPED_TRACE(condition);
        QuietStore store;
        const Tree statement = Parse(&store, condition + " @ x = 1");
        ASSERT_NE(statement, nullptr);
        const Tree expected(statement->DeepCopy());
        StepwiseNormalForm(Condition(expected));
        SyntaxTreeTranslater(&store).ToNormalForm(Condition(statement));
        // The reference rewrite knows no bounds, so a condition the translater refuses cannot be
        // compared and is skipped.
        if (!store.Errors().empty()) {
            EXPECT_EQ(store.Errors()[0].msgCode, 10001);
            continue;
        }
        // The text also shows the brackets, which IsSameTree ignores.
        ASSERT_EQ(TreeText(statement.get()), TreeText(expected.get()));
        ASSERT_TRUE(statement->IsSameTree(expected.get()));
    }
}

// The new top has to take the old one's place in a parent, so a condition without a parent is
// reported as an error and left as it was.
TEST(SyntaxTreeTranslaterTest, ATopWithoutParentIsNotReplaced)
{
    QuietStore store;
    const Tree statement = Parse(&store, "( a + b ) , c @ x = 1");
    const Tree condition(Condition(statement)->DeepCopy());
    SyntaxTreeTranslater(&store).ToNormalForm(condition.get());
    ASSERT_EQ(store.Errors().size(), 1u);
    EXPECT_EQ(store.Errors()[0].text, "编译器内部错误：ToNormalForm！");
    EXPECT_EQ(TreeText(condition.get()), "[([a+b]),c]");
}

TEST(SyntaxTreeTranslaterTest, PushesCaretsDownBeforeDistributing)
{
    using namespace tree;
    QuietStore store;
    SyntaxTreeTranslater translater(&store);
    // "^" over (a+b), c: the caret splits over the "+", then "," is distributed.
    Owned holder(
        Node("@", TokenOperator, {Op(",", Node("^", TokenOperator, {Op("+", Var("a"), Var("b"))}), Var("c"))}));
    translater.DistributeOperators(holder->GetChildren()[0], "+", ",");
    EXPECT_EQ(TreeText(holder->GetChildren()[0]), "[[^(a),c]+[^(b),c]]");
    // A double caret disappears.
    Owned twice(Node("@", TokenOperator, {Node("^", TokenOperator, {Node("^", TokenOperator, {Var("k")})})}));
    translater.DistributeOperators(twice->GetChildren()[0], "+", ",");
    // Both carets are gone and k hangs directly from the holder, so its parent link is checked
    // too.
    EXPECT_EQ(TreeText(twice.get()), "@(k)");
    EXPECT_EQ(twice->GetChildren()[0]->GetParent(), twice.get());
    EXPECT_TRUE(store.Errors().empty());
}

TEST(SyntaxTreeTranslaterTest, DistributesOtherOperatorsButNoneOverItself)
{
    QuietStore store;
    SyntaxTreeTranslater translater(&store);
    const Tree statement = Parse(&store, "( a + b ) ; c @ x = 1");
    translater.DistributeOperators(Condition(statement), "+", ";");
    EXPECT_EQ(TreeText(Condition(statement)), "([[a;c]+[b;c]])");
    // Distributing an operator over itself has to change nothing, as the terms would otherwise be
    // regrouped without need.
    translater.DistributeOperators(Condition(statement), "+", "+");
    EXPECT_EQ(TreeText(Condition(statement)), "([[a;c]+[b;c]])");
    EXPECT_TRUE(store.Errors().empty());
}

TEST(SyntaxTreeTranslaterTest, LeavesOperatorsWithMissingOperandsAlone)
{
    using namespace tree;
    QuietStore store;
    SyntaxTreeTranslater translater(&store);
    Owned holder(
        Node("@", TokenOperator,
             {Op(",", Op("+", Var("a"), Var("b")), Var("c")), Node("^", TokenOperator, {Node("^", TokenOperator)})}));
    ISyntaxTreeNode* condition = holder->GetChildren()[0];
    ISyntaxTreeNode* sum = condition->GetChildren()[0];
    delete condition->GetChildren()[1];
    // The slot stays in the list as null, so the "," still has two entries but one operand.
    // Clearing it also keeps the holder from deleting the node a second time.
    condition->GetChildren()[1] = nullptr;
    translater.ToNormalForm(condition);
    translater.DistributeOperators(holder->GetChildren()[1], "+", ",");
    EXPECT_EQ(TreeText(holder.get()), "[[[a+b],null]@^(^)]");
    // The same node is still in place, so the sum was neither copied nor moved.
    EXPECT_EQ(condition->GetChildren()[0], sum);
}

TEST(SyntaxTreeTranslaterTest, SplitsAStatementPerOrTermBreadthFirst)
{
    QuietStore store;
    SyntaxTreeTranslater translater(&store);
    const Tree statement = Parse(&store, "( a + b ) + c , d @ x = 1 : y = 2");
    const Tree before(statement->DeepCopy());
    std::vector<ISyntaxTreeNode*> split = translater.SplitStatement(statement.get());
    std::vector<std::string> shapes;
    for (ISyntaxTreeNode* one : split) {
        shapes.push_back(TreeText(one));
    }
    // The condition parses as (a+b)+(c,d). The term c,d lies one level below the top and a and b
    // lie two, so breadth-first order puts c,d first.
    EXPECT_EQ(shapes, (std::vector<std::string>{"[[c,d]@[[x=1]:[y=2]]]", "[a@[[x=1]:[y=2]]]", "[b@[[x=1]:[y=2]]]"}));
    ASSERT_EQ(split.size(), 3u);
    // Each statement has its own copy of the result, so the trees can be deleted independently.
    EXPECT_NE(split[0]->GetChildren()[1], split[1]->GetChildren()[1]);
    EXPECT_EQ(split[0]->GetParent(), nullptr);
    EXPECT_TRUE(statement->IsSameTree(before.get()));
    DeleteEach(split);

    // A text without "@" has no condition to split, so the list is empty, as it is for null.
    const Tree noCondition = Parse(&store, "a + b");
    EXPECT_TRUE(translater.SplitStatement(noCondition.get()).empty());
    EXPECT_TRUE(translater.SplitStatement(nullptr).empty());
}

TEST(SyntaxTreeTranslaterTest, SplitsTermsBelowTheOrLevel)
{
    QuietStore store;
    SyntaxTreeTranslater translater(&store);
    const Tree single = Parse(&store, "a , b");
    // The terms are nodes of the tree itself and not copies as in SplitStatement, so the caller
    // must not delete them.
    EXPECT_EQ(translater.SplitTerms(single.get()), std::vector<ISyntaxTreeNode*>{single.get()});
    const Tree chain = Parse(&store, "a + b + c");
    EXPECT_EQ(tree::Texts(translater.SplitTerms(chain.get())), "c a b");
    EXPECT_TRUE(translater.SplitTerms(nullptr).empty());
}

TEST(SyntaxTreeTranslaterTest, ComparesConditionsUpToTheOrderOfTheirTerms)
{
    QuietStore store;
    SyntaxTreeTranslater translater(&store);
    const Tree ab = Parse(&store, "a + b");
    const Tree ba = Parse(&store, "b + a");
    const Tree abb = Parse(&store, "a + b + b");
    const Tree aa = Parse(&store, "a + a");
    EXPECT_TRUE(translater.IsSameCondition(ab.get(), ba.get(), "+"));
    // The number of occurrences counts: a+b+b has b twice and therefore differs from a+b.
    EXPECT_FALSE(translater.IsSameCondition(ab.get(), abb.get(), "+"));
    EXPECT_FALSE(translater.IsSameCondition(ab.get(), aa.get(), "+"));
    // Neither tree has a "," to split at, and as whole trees a+b and b+a differ.
    EXPECT_FALSE(translater.IsSameCondition(ab.get(), ba.get(), ","));
    EXPECT_TRUE(translater.IsSameTreeSet({}, {}));
    EXPECT_TRUE(translater.IsSameTreeSet({ab.get(), aa.get()}, {aa.get(), ab.get()}));
    // The first tree may be matched once only; otherwise both entries on the left would find it
    // and the sets would wrongly agree.
    EXPECT_FALSE(translater.IsSameTreeSet({ab.get(), ab.get()}, {ab.get(), ba.get()}));
}

TEST(SyntaxTreeTranslaterTest, IndexOfFindsTheFirstOccurrence)
{
    QuietStore store;
    const Tree statement = Parse(&store, "a @ b = 1");
    ISyntaxTreeNode* a = statement->GetChildren()[0];
    ISyntaxTreeNode* result = statement->GetChildren()[1];
    SyntaxTreeTranslater translater(&store);
    // The node stands at indexes 1 and 2, and the lower one is returned; a missing node gives -1.
    EXPECT_EQ(translater.IndexOf({result, a, a}, a), 1);
    EXPECT_EQ(translater.IndexOf({result}, a), -1);
    // The factory returns an object the caller owns, so it is deleted through the interface below.
    ISyntaxTreeTranslater* exported = newSyntaxTreeTranslater(&store);
    EXPECT_EQ(exported->IndexOf(statement->GetChildren(), result), 1);
    delete exported;
}

}  // namespace
