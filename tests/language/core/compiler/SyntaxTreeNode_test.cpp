/*
 * Checks how syntax tree nodes are edited, queried, copied and compared, on trees the tests build
 * with helpers such as Op, Var, Const and Call. An Owned holder deletes a whole tree, so pointers
 * taken out of it are borrowed, and a node that a parent has accepted must not be deleted
 * separately. The edit tests look at both links, the child list and the parent pointer, because
 * one can change without the other. The position tests compare what a node finds by climbing to
 * its root with what walks from the top work out.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "TreeBuilder.h"
#include "compiler/NodeQueries.h"
#include "compiler/SyntaxTreeVistor.h"

namespace {

using namespace tree;

// The node has to supply a placeholder for a null token, so that callers can read the token
// without a null check.
TEST(SyntaxTreeNodeTest, NodeWithoutTokenGetsAnEmptyToken)
{
    Owned parent(Var("p"));
    // Deleting the parent would not reach this node, since the constructor does not list it as a
    // child, so it needs a holder of its own.
    Owned node(newSyntaxTreeNode(nullptr, parent.get()));
    const IToken* token = node->GetToken();
    // This check is fatal because the lines below dereference the token.
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(token->GetText(), "");
    EXPECT_EQ(token->GetKind(), 255);
    EXPECT_EQ(token->GetRowNo(), -1);
    EXPECT_EQ(token->GetPos(), -1);
    EXPECT_EQ(token->GetLogicNo(), -1);
    EXPECT_EQ(node->GetDataType(), 0);
    EXPECT_FALSE(node->IsParenthesized());
    EXPECT_FALSE(node->GetTypeConvFlag()->GetFlag());
    EXPECT_EQ(node->GetTypeConvFlag()->GetDataType(), 0);
    // The parent is recorded, but the node is not among its children.
    EXPECT_EQ(node->GetParent(), parent.get());
    EXPECT_TRUE(parent->GetChildren().empty());
}

TEST(SyntaxTreeNodeTest, AddChildAppendsAndSetsTheParent)
{
    Owned parent(Var("p"));
    // Both nodes stay raw pointers because AddChild hands them to the parent, whose holder then
    // deletes them with the tree.
    ISyntaxTreeNode* a = Var("a");
    ISyntaxTreeNode* b = Var("b");
    EXPECT_TRUE(parent->AddChild(a));
    EXPECT_TRUE(parent->AddChild(b));
    EXPECT_EQ(parent->GetChildren(), (std::vector<ISyntaxTreeNode*>{a, b}));
    EXPECT_EQ(a->GetParent(), parent.get());
    EXPECT_TRUE(a->IsFirstChild());
    EXPECT_FALSE(b->IsFirstChild());
    EXPECT_FALSE(parent->IsLeaf());
    EXPECT_TRUE(a->IsLeaf());
}

// Requests that would corrupt the tree are refused and change nothing.
TEST(SyntaxTreeNodeTest, AddChildRefusesNullPresentChildSelfAndAncestors)
{
    Owned root(Op(",", Var("a"), Op("==", Var("b"), Const("1"))));
    ISyntaxTreeNode* a = root->GetChildren()[0];
    ISyntaxTreeNode* comparison = root->GetChildren()[1];
    // The text shows a changed shape or order but no parent pointers, so the child count and the
    // root's parent are checked separately at the end.
    const std::string before = root->ToString();

    EXPECT_FALSE(root->AddChild(nullptr));
    EXPECT_FALSE(root->AddChild(a));
    EXPECT_FALSE(root->AddChild(root.get()));
    // The root is an ancestor of the comparison, so accepting it here would close a cycle that
    // climbs and recursive deletion could not leave.
    EXPECT_FALSE(comparison->AddChild(root.get()));
    EXPECT_FALSE(comparison->GetChildren()[0]->AddChild(comparison));
    EXPECT_FALSE(root->InsertChild(0, a));
    EXPECT_FALSE(comparison->InsertChild(0, root.get()));

    EXPECT_EQ(root->ToString(), before);
    EXPECT_EQ(root->GetChildren().size(), 2u);
    // A refused call must not set the parent first: the root was offered to its own descendant
    // above and has to remain a root.
    EXPECT_EQ(root->GetParent(), nullptr);
}

// A node that moves to a new parent leaves the old one; deleting both trees
// then deletes it once (the sanitizers catch a second delete).
TEST(SyntaxTreeNodeTest, AddingAChildOfAnotherParentMovesIt)
{
    Owned first(Op(",", Var("a"), Var("b")));
    Owned second(Var("p"));
    ISyntaxTreeNode* a = first->GetChildren()[0];

    EXPECT_TRUE(second->AddChild(a));
    EXPECT_EQ(a->GetParent(), second.get());
    EXPECT_EQ(second->GetChildren(), std::vector<ISyntaxTreeNode*>{a});
    EXPECT_EQ(Texts(first->GetChildren()), "b");

    ISyntaxTreeNode* b = first->GetChildren()[0];
    // InsertChild moves a node just as AddChild does; index 0 puts b in front of the a that moved
    // earlier, which gives "b a".
    EXPECT_TRUE(second->InsertChild(0, b));
    EXPECT_EQ(Texts(second->GetChildren()), "b a");
    EXPECT_TRUE(first->GetChildren().empty());
}

TEST(SyntaxTreeNodeTest, MovingAChildWithinTheSameParentIsRefused)
{
    Owned root(Op(",", Var("a"), Var("b")));
    // Index 2 is a valid end position for two children, so the refusal comes from the node already
    // being a child and not from the index.
    EXPECT_FALSE(root->InsertChild(2, root->GetChildren()[0]));
    EXPECT_EQ(Texts(root->GetChildren()), "a b");
}

TEST(SyntaxTreeNodeTest, AdoptingANodeThatOnlyPointsAtItsParent)
{
    Owned parent(Var("p"));
    // The parent pointer is set but the child list is empty, so AddChild must look for duplicates
    // in the list; judging by the pointer would refuse this node and leave it without an owner.
    ISyntaxTreeNode* child = newSyntaxTreeNode(new Token("c", 0, 1, 1), parent.get());
    EXPECT_TRUE(parent->AddChild(child));
    EXPECT_EQ(parent->GetChildren(), std::vector<ISyntaxTreeNode*>{child});
}

// The replaced node comes back owned and without a parent; the sanitizers
// catch a node deleted twice or never.
TEST(SyntaxTreeNodeTest, ReplaceNodeHandsBackTheNodeItReplaced)
{
    Owned root(Op(",", Var("a"), Op("==", Var("b"), Const("1"))));
    ISyntaxTreeNode* comparison = root->GetChildren()[1];
    ISyntaxTreeNode* b = comparison->GetChildren()[0];

    // The holder keeps the replacement until the call is known to have succeeded, because after a
    // refusal it would still belong to the caller.
    Owned fresh(Var("f"));
    const std::unique_ptr<ISyntaxTreeNode> a = ReplaceNode(root->GetChildren()[0], fresh.get());
    ASSERT_NE(a, nullptr);
    // The root now owns the replacement, so the holder has to let go or the node would be deleted
    // twice.
    ISyntaxTreeNode* f = fresh.release();
    EXPECT_EQ(a->GetToken()->GetText(), "a");
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(f->GetParent(), root.get());
    EXPECT_EQ(Texts(root->GetChildren()), "f ==");

    // A replacement that hangs elsewhere moves, here from below the node.
    const std::unique_ptr<ISyntaxTreeNode> old = ReplaceNode(comparison, b);
    EXPECT_EQ(old.get(), comparison);
    EXPECT_EQ(Texts(root->GetChildren()), "f b");
    EXPECT_EQ(b->GetParent(), root.get());
    // Moving b out leaves the replaced comparison with the constant alone, and that remainder is
    // deleted through the returned pointer.
    EXPECT_EQ(Texts(comparison->GetChildren()), "1");
}

// A null result means that nothing was replaced and the caller still owns the replacement. The
// four refusals are a node without a parent, an ancestor as the replacement, a sibling that is
// already a child, and null.
TEST(SyntaxTreeNodeTest, ReplaceNodeRefusesARootAndWhatTheParentRefuses)
{
    Owned root(Op(",", Var("a"), Var("b")));
    ISyntaxTreeNode* a = root->GetChildren()[0];
    const std::string before = root->ToString();
    Owned other(Var("o"));
    EXPECT_EQ(ReplaceNode(root.get(), other.get()), nullptr);
    EXPECT_EQ(ReplaceNode(a, root.get()), nullptr);
    EXPECT_EQ(ReplaceNode(a, root->GetChildren()[1]), nullptr);
    EXPECT_EQ(ReplaceNode(a, nullptr), nullptr);
    EXPECT_EQ(root->ToString(), before);
    EXPECT_EQ(a->GetParent(), root.get());
    EXPECT_EQ(other->GetParent(), nullptr);
}

// The subtree is passed as a unique_ptr, so ownership moves with the call and the test keeps
// nothing to delete. Null is answered with false and adds no entry.
TEST(SyntaxTreeNodeTest, AttachChildGivesTheSubtreeToTheParent)
{
    Owned root(Var("p"));
    EXPECT_TRUE(AttachChild(root.get(), std::unique_ptr<ISyntaxTreeNode>(Op(",", Var("a"), Var("b")))));
    EXPECT_FALSE(AttachChild(root.get(), nullptr));
    EXPECT_EQ(Texts(root->GetChildren()), ",");
    EXPECT_EQ(root->GetChildren()[0]->GetParent(), root.get());
}

// One insertion of x into f(a, b), with the child texts expected afterwards whether it was
// accepted or refused.
struct InsertCase {
    const char* name;
    int32_t index;
    bool accepted;
    const char* children;  // afterwards
};

// Each case builds its own tree, so an insertion cannot influence the next case.
class InsertChildTest : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertChildTest, AcceptsEveryIndexFromZeroToTheNumberOfChildren)
{
    const InsertCase& c = GetParam();
    Owned root(Node("f", TokenFunction, {Var("a"), Var("b")}));
    ISyntaxTreeNode* x = Var("x");
    EXPECT_EQ(root->InsertChild(c.index, x), c.accepted);
    EXPECT_EQ(Texts(root->GetChildren()), c.children);
    if (c.accepted) {
        EXPECT_EQ(x->GetParent(), root.get());
    } else {
        // A refused node was not taken over by the root, so it is still the test's to delete.
        delete x;
    }
}

// With two children the valid indexes are 0, 1 and 2, where 2 appends; 3 and -1 lie just outside
// on either side. The case names become part of the test names, so they must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Indexes, InsertChildTest,
                         testing::Values(InsertCase{"front", 0, true, "x a b"}, InsertCase{"middle", 1, true, "a x b"},
                                         InsertCase{"end", 2, true, "a b x"},
                                         InsertCase{"past_the_end", 3, false, "a b"},
                                         InsertCase{"negative", -1, false, "a b"}),
                         [](const testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

TEST(SyntaxTreeNodeTest, RemoveChildRemovesTheFirstOccurrenceOnly)
{
    Owned root(Node("f", TokenFunction, {Var("a"), Var("b"), Var("c")}));
    // This is a reference to the live list, so the insert below bypasses AddChild, which would
    // refuse a node that is already present.
    std::vector<ISyntaxTreeNode*>& children = root->GetChildren();
    ISyntaxTreeNode* b = children[1];
    children.insert(children.begin(), b);  // b a b c

    // Only the copy at the front goes, turning b a b c into a b c. This also leaves each node
    // listed once again before the root is destroyed.
    EXPECT_TRUE(root->RemoveChild(b));
    EXPECT_EQ(Texts(children), "a b c");
    // The parent pointer stays as it was, which suits a node that is still listed once.
    EXPECT_EQ(b->GetParent(), root.get());
    EXPECT_FALSE(root->RemoveChild(nullptr));

    Owned stranger(Var("s"));
    EXPECT_FALSE(root->RemoveChild(stranger.get()));
    EXPECT_EQ(Texts(children), "a b c");
}

TEST(SyntaxTreeNodeTest, RemovedChildIsNeitherDeletedNorReparented)
{
    Owned root(Op(",", Var("a"), Var("b")));
    // The root still lists this node, so for a moment it has two owners; the removal on the next
    // line must succeed before either holder goes out of scope.
    Owned a(root->GetChildren()[0]);
    EXPECT_TRUE(root->RemoveChild(a.get()));
    EXPECT_EQ(a->GetParent(), root.get());
    // RemoveChild leaves the old parent pointer in place, so a caller that keeps the node has to
    // clear it.
    a->SetParent(nullptr);
    EXPECT_EQ(a->GetToken()->GetText(), "a");
}

// Statement x>1,y=2 @ z=3 : w=4 with the condition's "=" a comparison.
ISyntaxTreeNode* PositionStatement()
{
    return Op("@", Op(",", Op(">", Var("x"), Const("1")), Op("=", Var("y"), Const("2"))),
              Op(":", Op("=", Var("z"), Const("3")), Op("=", Var("w"), Const("4"))));
}

// Names a node of the statement and the answers it should give to the three position queries.
struct PositionCase {
    const char* name;
    // The tree is built inside the test body, so a case cannot store a node and stores the path
    // from the root to it instead.
    std::function<ISyntaxTreeNode*(ISyntaxTreeNode*)> pick;
    bool inCondition;
    bool comparison;
    bool assignment;
};

class NodePositionTest : public testing::TestWithParam<PositionCase> {};

// The same "=" operator is a comparison below the root's first child and an assignment elsewhere.
// The root itself is on neither side of that rule and answers false to all three queries, and a
// leaf in the condition is neither a comparison nor an assignment.
TEST_P(NodePositionTest, ConditionSideIsTheRootsFirstChild)
{
    const PositionCase& c = GetParam();
    Owned root(PositionStatement());
    ISyntaxTreeNode* node = c.pick(root.get());
    EXPECT_EQ(node->IsInCondition(), c.inCondition);
    EXPECT_EQ(node->IsComparison(), c.comparison);
    EXPECT_EQ(node->IsAssignment(), c.assignment);
}

// The index must be below the number of children, as the vector access does not check it.
ISyntaxTreeNode* Child(ISyntaxTreeNode* node, std::size_t index) { return node->GetChildren()[index]; }

// The paths read from the inside out: deep_leaf goes from the root to the ",", then to y=2, then
// to the constant 2.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodePositionTest,
    testing::Values(
        PositionCase{"root", [](ISyntaxTreeNode* r) { return r; }, false, false, false},
        PositionCase{"condition", [](ISyntaxTreeNode* r) { return Child(r, 0); }, true, false, false},
        PositionCase{"comparison", [](ISyntaxTreeNode* r) { return Child(Child(r, 0), 0); }, true, true, false},
        PositionCase{"equality", [](ISyntaxTreeNode* r) { return Child(Child(r, 0), 1); }, true, true, false},
        PositionCase{"deep_leaf", [](ISyntaxTreeNode* r) { return Child(Child(Child(r, 0), 1), 1); }, true, false,
                     false},
        PositionCase{"result", [](ISyntaxTreeNode* r) { return Child(r, 1); }, false, false, false},
        PositionCase{"true_assignment", [](ISyntaxTreeNode* r) { return Child(Child(r, 1), 0); }, false, false, true},
        PositionCase{"false_assignment", [](ISyntaxTreeNode* r) { return Child(Child(r, 1), 1); }, false, false, true}),
    [](const testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

// The root here is "," and not "@", yet its first child still counts as the condition: a=1 is a
// comparison and b=2 an assignment.
TEST(SyntaxTreeNodeTest, PositionRuleIgnoresTheRootsText)
{
    Owned root(Op(",", Op("=", Var("a"), Const("1")), Op("=", Var("b"), Const("2"))));
    EXPECT_TRUE(Child(root.get(), 0)->IsComparison());
    EXPECT_TRUE(Child(root.get(), 1)->IsAssignment());
    EXPECT_FALSE(Child(Child(root.get(), 1), 0)->IsInCondition());
}

// `count` operations name1 first 1, name2 next 2, ... joined by `joiner` as
// the parser joins them, the first deepest.
ISyntaxTreeNode* Chain(const std::string& joiner, const std::string& first, const std::string& next,
                       const std::string& name, int count)
{
    // With joiner ",", first "=", next ">", name "c" and count 3 the result is ((c1=1,c2>2),c3>3).
    // A count below 2 gives the first operation alone.
    ISyntaxTreeNode* chain = Op(first, Var(name + "1"), Const("1"));
    for (int n = 2; n <= count; ++n) {
        const std::string number = std::to_string(n);
        // The chain so far becomes the left operand, so the tree grows one level per operation,
        // and 3000 operations make a left spine of about that depth.
        chain = Op(joiner, chain, Op(next, Var(name + number), Const(number)));
    }
    return chain;
}

// Actions a1=1;a2=2;...
ISyntaxTreeNode* ActionChain(int actions) { return Chain(";", "=", "=", "a", actions); }

// A condition of a chain of comparisons, c1=1,c2>2,c3>3,...
ISyntaxTreeNode* ConditionChain(int comparisons) { return Chain(",", "=", ">", "c", comparisons); }

// The walks that know each node's side from the top answer as the node does
// when it climbs: for the nodes of every subtree walked, on each edge, and of
// comparisons and assignments.
void ExpectSidesAsClimbed(ISyntaxTreeNode* root, const std::vector<ISyntaxTreeNode*>& starts)
{
    // Holds the climbed answer for each node below the root and serves as the reference for the
    // checks that follow.
    std::unordered_map<ISyntaxTreeNode*, bool> climbed;
    for (ISyntaxTreeNode* node : SyntaxTreeVistor(nullptr).GetPostOrderNodes(root)) {
        const bool inCondition = node->IsInCondition();
        climbed[node] = inCondition;
        // ComparesOrAssigns is told the side instead of climbing for it, and it must agree with
        // the two queries of the node combined.
        ASSERT_EQ(ComparesOrAssigns(node, inCondition), node->IsComparison() || node->IsAssignment()) << TextOf(node);
    }
    for (ISyntaxTreeNode* start : starts) {
        const std::vector<ISyntaxTreeNode*> nodes = SyntaxTreeVistor(nullptr).GetPostOrderNodes(start);
        // Post-order visits the root's first child before the rest, so the condition nodes form a
        // prefix and a single count describes them. For x>1,y=2 @ z=3 : w=4 the walk has 15 nodes,
        // and the first 7 are the condition.
        const std::size_t conditionNodes = CountConditionNodes(start, nodes);
        for (std::size_t at = 0; at < nodes.size(); ++at) {
            ASSERT_EQ(at < conditionNodes, climbed.at(nodes[at]))
                << "walk from " << TextOf(start) << ", node " << at << " " << TextOf(nodes[at]);
        }
    }
    // Each edge is checked in both directions, the child's side from its parent's and the parent's
    // side from its child's. The side changes on one edge, from the root to its first child.
    for (const auto& [node, inCondition] : climbed) {
        for (ISyntaxTreeNode* child : node->GetChildren()) {
            ASSERT_EQ(IsChildInCondition(node, inCondition, child), climbed.at(child)) << TextOf(child);
            ASSERT_EQ(IsParentInCondition(node, climbed.at(child)), inCondition) << TextOf(node);
        }
    }
}

// The root, its sides, and the nodes a few levels down each side.
std::vector<ISyntaxTreeNode*> WalkStarts(ISyntaxTreeNode* root)
{
    std::vector<ISyntaxTreeNode*> starts{root};
    for (ISyntaxTreeNode* side : root->GetChildren()) {
        // Each start costs a walk of its whole subtree, so the list is kept short. The size is
        // tested before a step and a step adds one or two nodes, so a list of 15 can end at 17.
        for (ISyntaxTreeNode* node = side; node != nullptr && starts.size() < 16;
             node = node->GetChildren().empty() ? nullptr : node->GetChildren().front()) {
            starts.push_back(node);
            if (node->GetChildren().size() > 1)
                starts.push_back(node->GetChildren().back());
        }
    }
    return starts;
}

TEST(SyntaxTreeNodeTest, AWalkKnowsEachSideAsTheNodesClimbIt)
{
    // The cases hold builders instead of trees, so the large trees exist one at a time and each is
    // deleted at the end of its round.
    const struct {
        const char* name;
        std::function<ISyntaxTreeNode*()> build;
    } cases[] = {
        {"statement", [] { return PositionStatement(); }},
        {"thousands_of_actions", [] { return Op("@", Op("=", Var("x"), Const("1")), ActionChain(3000)); }},
        {"thousands_of_comparisons",
         [] { return Op("@", ConditionChain(3000), Op(":", ActionChain(3), Op("=", Var("w"), Const("4")))); }},
        {"both_sides_deep", [] { return Op("@", ConditionChain(1500), ActionChain(1500)); }},
        // A delayed statement: its condition and actions as the arguments of
        // a call among the actions.
        {"delay_call",
         [] {
             // The side depends on the root alone, so the condition chain inside the call counts
             // as part of the actions because the call hangs below the root's second child.
             return Op("@", Op("=", Var("x"), Const("1")),
                       Op(";", ActionChain(50),
                          Call("Delay", {Const("5"), Const("1"), ConditionChain(20), ActionChain(20), Const("\"\"")})));
         }},
        {"no_condition_operator", [] { return ActionChain(200); }},
        {"lone_word", [] { return Var("a"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Owned root(c.build());
        ExpectSidesAsClimbed(root.get(), WalkStarts(root.get()));
    }
}

TEST(SyntaxTreeNodeTest, AWalkKnowsTheSidesAfterARewriteMovesSubtrees)
{
    Owned root(Op("@", ConditionChain(500), ActionChain(500)));
    // The deepest comparison takes the place of the deepest action, and the
    // last action moves into the condition: each now answers for its new side.
    ISyntaxTreeNode* comparison = Child(root.get(), 0)->GetLeftmostLeaf()->GetParent();
    // The leftmost leaf of the actions is a1, so its parent is the operation a1=1.
    ISyntaxTreeNode* action = Child(root.get(), 1)->GetLeftmostLeaf()->GetParent();
    // This pointer is taken before the moves, because afterwards the top ";" has a single child
    // left and index 1 would be out of range.
    ISyntaxTreeNode* lastAction = Child(Child(root.get(), 1), 1);
    const std::unique_ptr<ISyntaxTreeNode> movedAction = ReplaceNode(action, comparison);
    ASSERT_NE(movedAction, nullptr);
    // The top "," of the condition gets a500=500 as a third child, so the walks also have to cope
    // with an operator that has more than two operands.
    ASSERT_TRUE(Child(root.get(), 0)->AddChild(lastAction));
    EXPECT_FALSE(comparison->IsInCondition());
    EXPECT_TRUE(lastAction->IsInCondition());
    ExpectSidesAsClimbed(root.get(), WalkStarts(root.get()));
    // A copy of the actions, under a root of its own, is a statement whose
    // first action is its condition.
    Owned copy(Child(root.get(), 1)->DeepCopy());
    ExpectSidesAsClimbed(copy.get(), WalkStarts(copy.get()));
}

// Both lists use the same token kind, so the text decides. The symbols "," and "+" are accepted,
// while the word "与" is not.
TEST(SyntaxTreeNodeTest, LogicalOperatorsAreAndAndOr)
{
    for (const char* text : {",", "+"}) {
        EXPECT_TRUE(Owned(Node(text, TokenOperator))->IsLogicalOperator()) << text;
    }
    for (const char* text : {"@", ";", "==", "与"}) {
        EXPECT_FALSE(Owned(Node(text, TokenOperator))->IsLogicalOperator()) << text;
    }
}

TEST(SyntaxTreeNodeTest, RootAndLeftmostLeaf)
{
    Owned root(PositionStatement());
    // The path leads over the ":" and w=4 to the constant 4, a leaf three levels below the root.
    ISyntaxTreeNode* deep = Child(Child(Child(root.get(), 1), 1), 1);
    EXPECT_EQ(deep->GetRoot(), root.get());
    EXPECT_EQ(root->GetRoot(), root.get());
    EXPECT_EQ(root->GetLeftmostLeaf()->GetToken()->GetText(), "x");
    EXPECT_EQ(deep->GetLeftmostLeaf(), deep);
    EXPECT_EQ(Child(root.get(), 1)->GetLeftmostLeaf()->GetToken()->GetText(), "z");
}

// Every field of every node, parents included, in pre-order.
std::string Describe(ISyntaxTreeNode* root)
{
    std::string text;
    for (ISyntaxTreeNode* node : SyntaxTreeVistor(nullptr).GetPreOrderNodes(root)) {
        const IToken* token = node->GetToken();
        const ISyntaxTreeNode* parent = node->GetParent();
        // The parent is written by its text, since addresses would differ between a tree and its
        // copy. Pre-order together with the number of children of each node fixes the shape, so
        // equal descriptions mean equal trees.
        text += token->GetLexedText() + "|" + token->GetText() + "|" + std::to_string(token->GetKind()) + "|" +
                std::to_string(token->GetRowNo()) + "|" + std::to_string(token->GetPos()) + "|" +
                std::to_string(token->GetLogicNo()) + "|" + std::to_string(node->GetDataType()) + "|" +
                std::to_string(node->IsParenthesized()) + "|" + std::to_string(node->GetTypeConvFlag()->GetFlag()) +
                "|" + std::to_string(node->GetTypeConvFlag()->GetDataType()) + "|" +
                std::to_string(node->GetChildren().size()) + "|" + (parent ? parent->GetToken()->GetText() : "-") +
                "\n";
    }
    return text;
}

ISyntaxTreeNode* RichStatement()
{
    ISyntaxTreeNode* root = Op("@", Paren(Op("+", Var("a"), Var("b"))),
                               Call("f", {Converted(DataTypeInt8, Const("5")), Const("\"t\"")}));
    // The following values are set after building, so that a copy which merely repeats the
    // construction would be noticed: the constant's text changes from 5 to 6, and b gets the logic
    // number 42.
    ISyntaxTreeNode* constant = Child(Child(root, 1), 0);
    constant->SetDataType(DataTypeInt8);
    constant->GetToken()->SetText("6");
    Child(Child(root, 0), 1)->GetToken()->SetLogicNo(42);
    return root;
}

TEST(SyntaxTreeNodeTest, DeepCopyReproducesEveryFieldAndSharesNothing)
{
    Owned root(RichStatement());
    Owned copy(root->DeepCopy());
    EXPECT_EQ(Describe(copy.get()), Describe(root.get()));
    EXPECT_EQ(copy->GetParent(), nullptr);

    const auto sources = SyntaxTreeVistor(nullptr).BreadthFirstNodes(root.get());
    const auto copies = SyntaxTreeVistor(nullptr).BreadthFirstNodes(copy.get());
    // Fatal because the loop below indexes both lists with one counter.
    ASSERT_EQ(sources.size(), copies.size());
    for (std::size_t i = 0; i < sources.size(); ++i) {
        EXPECT_NE(sources[i], copies[i]);
        EXPECT_NE(sources[i]->GetToken(), copies[i]->GetToken());
        EXPECT_NE(sources[i]->GetTypeConvFlag(), copies[i]->GetTypeConvFlag());
    }
    // The last node in breadth-first order is the string argument of the call. Changing it in the
    // copy must leave the source text as it was.
    copies.back()->GetToken()->SetText("changed");
    EXPECT_EQ(sources.back()->GetToken()->GetText(), "\"t\"");
}

TEST(SyntaxTreeNodeTest, DeepCopyOfASubtreeHasNoParent)
{
    Owned root(RichStatement());
    Owned copy(Child(root.get(), 1)->DeepCopy());
    EXPECT_EQ(copy->GetParent(), nullptr);
    // The expected text shows the changed constant 6 and its int8 conversion, so the copy takes
    // the current state of the nodes.
    EXPECT_EQ(copy->ToString(), " f( [int8]6, \"t\")");
    Owned leafCopy(Child(copy.get(), 1)->DeepCopy());
    EXPECT_TRUE(leafCopy->IsLeaf());
    EXPECT_EQ(leafCopy->GetToken()->GetText(), "\"t\"");
}

// CopyNode drops the children and the parent, which lets a rewrite reuse an operator and then
// attach new operands to it.
TEST(SyntaxTreeNodeTest, CopyNodeCopiesTheNodeAlone)
{
    Owned root(RichStatement());
    ISyntaxTreeNode* call = Child(root.get(), 1);
    Owned copy(call->CopyNode());
    EXPECT_TRUE(copy->IsLeaf());
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetToken()->GetText(), "f");
    EXPECT_EQ(copy->GetToken()->GetKind(), TokenFunction);
}

// Describes a second tree, and whether it should equal the one from SameTreeStatement.
struct SameTreeCase {
    const char* name;
    std::function<ISyntaxTreeNode*()> other;
    bool same;
};

class IsSameTreeTest : public testing::TestWithParam<SameTreeCase> {};

// a,b@x=f(1)
ISyntaxTreeNode* SameTreeStatement()
{
    return Op("@", Op(",", Var("a"), Var("b")), Op("=", Var("x"), Call("f", {Const("1")})));
}

TEST_P(IsSameTreeTest, ComparesCurrentTextsAndShapesBreadthFirst)
{
    Owned root(SameTreeStatement());
    Owned other(GetParam().other());
    EXPECT_EQ(root->IsSameTree(other.get()), GetParam().same);
    // Null is allowed as the argument but cannot be the object of the call, so the reverse
    // comparison is left out for it.
    if (other) {
        EXPECT_EQ(other->IsSameTree(root.get()), GetParam().same);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, IsSameTreeTest,
    testing::Values(
        SameTreeCase{"deep_copy", [] { return Owned(SameTreeStatement())->DeepCopy(); }, true},
        SameTreeCase{"other_kinds_and_flags",
                     [] {
                         // The added brackets and the different token kinds do not count, because
                         // the comparison looks at texts and shape.
                         return Op("@", Paren(Op(",", Const("a"), Var("b"))),
                                   Op("=", Node("x", TokenUnknown), Call("f", {Const("1")})));
                     },
                     true},
        SameTreeCase{"leaf_differs",
                     [] { return Op("@", Op(",", Var("a"), Var("b")), Op("=", Var("x"), Call("f", {Const("2")}))); },
                     false},
        SameTreeCase{"current_text_differs",
                     [] {
                         // The text is changed after building, so the comparison has to read the
                         // current text and not the one the token started with.
                         ISyntaxTreeNode* root = SameTreeStatement();
                         Child(Child(root, 0), 1)->GetToken()->SetText("c");
                         return root;
                     },
                     false},
        SameTreeCase{"shape_differs_same_texts",
                     [] {
                         // Both trees read @ , = a b x f 1 in breadth-first order. Here the 1
                         // hangs from the "=" instead of the call, so the number of children of
                         // each node has to be compared as well.
                         return Op("@", Op(",", Var("a"), Var("b")),
                                   Node("=", TokenOperator, {Var("x"), Node("f", TokenFunction), Const("1")}));
                     },
                     false},
        SameTreeCase{
            "extra_argument",
            [] {
                return Op("@", Op(",", Var("a"), Var("b")), Op("=", Var("x"), Call("f", {Const("1"), Const("1")})));
            },
            false},
        SameTreeCase{"null", [] { return nullptr; }, false}),
    [](const testing::TestParamInfo<SameTreeCase>& info) { return info.param.name; });

// The brackets come from the flag on the "+" node, as the tree has no separate node for them.
TEST(SyntaxTreeNodeTest, ToStringIsTheInfixForm)
{
    Owned root(Op("@", Paren(Op("+", Var("a"), Var("b"))), Op("=", Var("x"), Const("1"))));
    EXPECT_EQ(root->ToString(), "( a + b ) @ x = 1");
    EXPECT_EQ(root->ToString(), SyntaxTreeVistor(nullptr).ToInfixString(root.get()));
}

TEST(StatementListTest, DeleteEachDeletesEveryTreeAndEmptiesTheList)
{
    // The sanitizers report a tree that is not deleted.
    std::vector<ISyntaxTreeNode*> statements{SameTreeStatement(), nullptr, Var("a")};
    // A null entry is skipped, and the list is emptied so that no pointer to a deleted tree
    // remains in it.
    DeleteEach(statements);
    EXPECT_TRUE(statements.empty());
}

}  // namespace
