#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../compiler/SemanticProject.h"
#include "Messages.h"
#include "driver/BackEnd.h"
#include "store/Data.h"

namespace {

// The analysis project with a verbose log, file version "2.0" and a
// statement of two or-terms.
std::string OptimizedProject()
{
    return semantic::Builder()
        .Configure("CompilerSysFileVersion", "2.0")
        .Configure("DebugMessage", "true")
        .Configure("SemanticAnalyzer", "ConstSemanticAnalyzer")
        .Restate(3, "sensor.motion==0+counter==5@lamp1.on=0")
        .Text();
}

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
    StatementList trees = RunBackEnd(&data);
    EXPECT_FALSE(log->HasError());
    ASSERT_EQ(trees.size(), data.GetLogics().size() + 1);
    for (std::size_t i = 0; i < trees.size(); ++i) {
        EXPECT_EQ(trees[i]->GetToken()->GetText(), "@");
        EXPECT_EQ(trees[i]->GetToken()->GetLogicNo(), static_cast<int32_t>(i));
        EXPECT_FALSE(HasOr(trees[i]->GetChildren()[0])) << i;
    }
    EXPECT_EQ(trees[2]->ToString(), " sensor.motion == 0 ,( 1 ) @ lamp1.on = 0");
    EXPECT_EQ(trees[3]->ToString(), " counter == 5 ,( 1 ) @ lamp1.on = 0");
    // Checked first, then optimised instead of compiled.
    const std::vector<std::string> texts = TextsAt(*log, DebugLevel);
    const auto checked = std::find(texts.begin(), texts.end(), "开始语义检查!");
    const auto optimised = std::find(texts.begin(), texts.end(), "开始优化代码!");
    EXPECT_LT(checked, optimised);
    EXPECT_NE(optimised, texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "开始生成目标代码!"), texts.end());
}

}  // namespace
