/*
 * Runs the back end over a project whose file version is changed to 2.0 and checks that a
 * statement with two or-terms comes out as two trees. OptimizedProject prepares the text, Data
 * loads it, and RunBackEnd returns the trees, which the test deletes at the end. Each tree has to
 * keep "@" at its root, be numbered by its position and have no "+" left in its condition.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../compiler/SemanticProject.h"
#include "output/BackEnd.h"
#include "store/Data.h"

namespace {

// Changes the first occurrence only. The assertion ends just this function, so a missing text is
// recorded as a failure and the string stays as it was.
void Replace(std::string& text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

// The analysis project with a verbose log, file version "2.0" and a
// statement of two or-terms.
std::string OptimizedProject()
{
    std::string text = semantic::ProjectText(semantic::ConfigRow("DebugMessage", "true") +
                                             semantic::ConfigRow("SemanticAnalyzer", "ConstSemanticAnalyzer"));
    Replace(text, R"("CompilerSysFileVersion","description":"1.0")", R"("CompilerSysFileVersion","description":"2.0")");
    Replace(text, "sensor.motion==0@lamp1.on=0", "sensor.motion==0+counter==5@lamp1.on=0");
    return text;
}

// Searches depth first and stops at the first "+" token, including one at the node it is given.
bool HasOr(ISyntaxTreeNode* node)
{
    if (node->GetToken()->GetText() == "+")
        return true;
    for (ISyntaxTreeNode* child : node->GetChildren()) {
        if (HasOr(child))
            return true;
    }
    return false;
}

TEST(OptimizedBackEnd, SplitsTheStatementsOfFileVersionTwo)
{
    Data data(OptimizedProject());
    LanguageDebug* log = data.GetLanguageDebug();
    log->SetOutputCallback(nullptr);
    ASSERT_FALSE(log->HasError());
    std::vector<ISyntaxTreeNode*> trees = RunBackEnd(&data);
    EXPECT_FALSE(log->HasError());
    // One statement is split in two, hence one tree more than there are logics. The size has to
    // hold before trees 2 and 3 are indexed below.
    ASSERT_EQ(trees.size(), data.GetLogics().size() + 1);
    for (std::size_t i = 0; i < trees.size(); ++i) {
        EXPECT_EQ(trees[i]->GetToken()->GetText(), "@");
        EXPECT_EQ(trees[i]->GetToken()->GetLogicNo(), static_cast<int32_t>(i));
        // Child 0 is the condition side of "@"; the action side is not searched.
        EXPECT_FALSE(HasOr(trees[i]->GetChildren()[0])) << i;
    }
    // Both halves carry the full action, so either term alone still leads to lamp1.on = 0.
    EXPECT_EQ(trees[2]->ToString(), " sensor.motion == 0 ,( 1 ) @ lamp1.on = 0");
    EXPECT_EQ(trees[3]->ToString(), " counter == 5 ,( 1 ) @ lamp1.on = 0");
    bool announced = false;
    for (const CompileMessageInfo& message : log->GetMessages().at(0).items)
        announced = announced || message.text == "开始优化代码!";
    EXPECT_TRUE(announced);
    for (ISyntaxTreeNode* tree : trees)
        delete tree;
}

} // namespace
