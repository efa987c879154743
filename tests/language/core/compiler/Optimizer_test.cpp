/*
 * Checks that optimizing a list of parsed statements splits each condition at its OR ("+") into
 * separate statements, drops those without a condition and renumbers the rest. A fixture lexes and
 * parses the inputs, runs the optimizer on its tree vector in place and frees whatever trees
 * remain. Expected values take the same lexer and parser without the optimizer, so both sides are
 * compared as infix texts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "TreeText.h"
#include "compiler/Lexer.h"
#include "compiler/Optimizer.h"
#include "compiler/Parser.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/Token.h"
#include "store/Data.h"

namespace {

class Statements {
public:
    explicit Statements(const std::vector<std::string>& texts) : visitor(&store)
    {
        store.GetLanguageDebug()->SetOutputCallback(nullptr);
        Lexer lexer(&store);
        lexer.logTokens = false;
        Parser parser(&store);
        // Starts at 10 so that renumbering shows: Texts expects 0, 1, ..., and a node that kept
        // its input number would fail.
        int32_t number = 10;
        for (const std::string& text : texts) {
            TokenList tokens;
            lexer.LexStatement(text, number, number, std::nullopt, tokens, nullptr);
            ++number;
            trees.push_back(parser.Parse(tokens));
            // Parse gives the nodes clones of the tokens, so the lexed ones are still owned here.
            DeleteEach(tokens);
        }
    }
    ~Statements()
    {
        for (ISyntaxTreeNode* tree : trees)
            delete tree;
    }

    void Optimize()
    {
        Optimizer optimizer(&store);
        optimizer.Optimize(trees);
    }

    // The tagged form of each statement, and every node carries its
    // statement's new number.
    std::vector<std::string> Texts()
    {
        const std::vector<std::string> texts = InfixTexts(trees);
        for (std::size_t i = 0; i < trees.size(); ++i) {
            for (ISyntaxTreeNode* node : visitor.BreadthFirstNodes(trees[i]))
                EXPECT_EQ(node->GetToken()->GetLogicNo(), static_cast<int32_t>(i)) << texts[i];
        }
        return texts;
    }

    // Declared before the visitor, which is built with its address, so the store also outlives it.
    Data store;
    SyntaxTreeVistor visitor;
    std::vector<ISyntaxTreeNode*> trees;
};

std::vector<std::string> Infix(const std::vector<std::string>& texts) { return InfixTexts(Statements(texts).trees); }

TEST(Optimizer, SplitsEveryStatementIntoItsOrTerms)
{
    Statements statements({"(a==1+b==2),c==3@x=1"});
    statements.Optimize();
    EXPECT_EQ(statements.Texts(), Infix({"a==1,c==3@x=1", "b==2,c==3@x=1"}));
}

TEST(Optimizer, KeepsTheOrderOfTheTermsAndOfTheStatements)
{
    // The right operand of the topmost "+" comes out before the split left one: e+f+g parses as
    // [[e+f]+g] and yields g, e, f.
    Statements statements({"(a==1+b==2)+c==3@x=1", "d==4@x=2", "e==5+f==6+g==7@x=3:y=1"});
    statements.Optimize();
    EXPECT_EQ(statements.Texts(),
              Infix({"c==3@x=1", "a==1@x=1", "b==2@x=1", "d==4@x=2", "g==7@x=3:y=1", "e==5@x=3:y=1", "f==6@x=3:y=1"}));
}

TEST(Optimizer, DropsStatementsWithoutCondition)
{
    Statements statements({"x=1", "a==1@x=2"});
    statements.Optimize();
    EXPECT_EQ(statements.Texts(), Infix({"a==1@x=2"}));

    Statements empty({});
    empty.Optimize();
    EXPECT_TRUE(empty.trees.empty());
}

TEST(Optimizer, WritesEachStatementToAVerboseLog)
{
    Statements statements({"a==1+b==2@x=1"});
    // Switched on only after the constructor has lexed and parsed, so that work is not done with
    // verbose logging.
    statements.store.GetLanguageDebug()->SetVerbose(true);
    statements.Optimize();
    const LanguageDebug& log = *statements.store.GetLanguageDebug();
    ASSERT_EQ(log.GetMessages().count(DebugLevel), 1u);
    const std::vector<std::string> texts = statements.Texts();
    EXPECT_EQ(TextsAt(log, DebugLevel), (std::vector<std::string>{"优化代码:" + texts[0], "优化代码:" + texts[1]}));
}

}  // namespace
