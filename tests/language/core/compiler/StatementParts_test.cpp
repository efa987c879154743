/*
 * Checks how PartsOf splits a statement tree into its condition and action parts, and which root
 * shapes it refuses. Small helpers build the trees, and Render flattens the six resulting pointers
 * into one string, so a single comparison covers both the content of each part and its absence.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TreeBuilder.h"
#include "compiler/StatementParts.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/SharedConstants.h"

namespace {

using namespace tree;
using OperatorSymbols::And;
using OperatorSymbols::Condition;
using OperatorSymbols::Otherwise;

// The parts in infix, "-" for a part the statement has not:
// "conditions | actions | condition | state | true | false".
std::string Render(const StatementParts& parts)
{
    const SyntaxTreeVistor visitor(nullptr);
    std::string text;
    for (ISyntaxTreeNode* part : {parts.conditions, parts.actions, parts.condition, parts.stateCondition,
                                  parts.trueAction, parts.falseAction}) {
        std::string rendered = part == nullptr ? "-" : visitor.ToInfixString(part);
        // Drops the leading blank of the infix text; "-" has none and stays as it is.
        rendered.erase(0, rendered.find_first_not_of(' '));
        text += (text.empty() ? "" : " | ") + rendered;
    }
    return text;
}

ISyntaxTreeNode* Assign(const std::string& name, const std::string& value)
{
    return Op(OperatorSymbols::Assign, Var(name), Const(value));
}

// Builds the pair that PartsOf separates into condition and stateCondition: Paired("c", "1")
// renders as "( c ) ,( 1 )".
ISyntaxTreeNode* Paired(const std::string& condition, const std::string& state)
{
    return Op(And, Paren(Var(condition)), Paren(Const(state)));
}

struct SplitCase {
    const char* what;
    // A raw pointer that the test loop hands to an Owned, which then frees the tree.
    ISyntaxTreeNode* root;
    const char* parts;
};

// Without an Otherwise operator the whole action side is also the true action and the false action
// is null. With a lone exit value such as 2, conditions is set but condition and stateCondition
// are both null.
TEST(StatementParts, SplitsBothSidesOfAStatement)
{
    const SplitCase cases[] = {
        {"one action", Op(Condition, Paired("c", "1"), Assign("a", "1")),
         "( c ) ,( 1 ) | a = 1 | ( c ) | ( 1 ) | a = 1 | -"},
        {"true and false action", Op(Condition, Paired("c", "s"), Op(Otherwise, Assign("a", "1"), Assign("b", "0"))),
         "( c ) ,( s ) | a = 1 : b = 0 | ( c ) | ( s ) | a = 1 | b = 0"},
        // An execution sequence holds its exit value in place of the pair.
        {"exit value", Op(Condition, Const("2"), Assign("a", "1")), "2 | a = 1 | - | - | a = 1 | -"},
        {"exit value with false action", Op(Condition, Const("2"), Op(Otherwise, Assign("a", "1"), Assign("b", "0"))),
         "2 | a = 1 : b = 0 | - | - | a = 1 | b = 0"},
    };
    for (const SplitCase& c : cases) {
        const Owned root(c.root);
        const std::optional<StatementParts> parts = PartsOf(root.get());
        ASSERT_TRUE(parts.has_value()) << c.what;
        EXPECT_EQ(Render(*parts), c.parts) << c.what;
    }
}

TEST(StatementParts, RefusesRootsOfAnotherShape)
{
    const Owned noCondition(Assign("a", "1"));
    const Owned oneSide(Node(Condition, TokenOperator, {Paired("c", "1")}));
    const Owned threeSides(Node(Condition, TokenOperator, {Paired("c", "1"), Assign("a", "1"), Assign("b", "1")}));
    // The root itself has two sides here; the single child of Otherwise is enough to refuse the
    // whole statement.
    const Owned oneSidedOtherwise(Op(Condition, Paired("c", "1"), Node(Otherwise, TokenOperator, {Assign("a", "1")})));
    for (ISyntaxTreeNode* root : {noCondition.get(), oneSide.get(), threeSides.get(), oneSidedOtherwise.get()})
        EXPECT_FALSE(PartsOf(root).has_value()) << SyntaxTreeVistor(nullptr).ToInfixString(root);

    // The lexed text decides, not the current one.
    const Owned renamed(Op(Condition, Paired("c", "1"), Assign("a", "1")));
    // SetText leaves the lexed text alone, so this root still counts as Condition; the next tree
    // is the reverse, lexed as Assign and only renamed to Condition.
    renamed->GetToken()->SetText("=");
    EXPECT_TRUE(PartsOf(renamed.get()).has_value());
    const Owned lexedOther(Op(OperatorSymbols::Assign, Paired("c", "1"), Assign("a", "1")));
    lexedOther->GetToken()->SetText(Condition);
    EXPECT_FALSE(PartsOf(lexedOther.get()).has_value());
}

}  // namespace
