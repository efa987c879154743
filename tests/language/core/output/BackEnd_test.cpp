#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../compiler/SemanticProject.h"
#include "Messages.h"
#include "ProjectFiles.h"
#include "model/GlobalServices.h"
#include "output/BackEnd.h"
#include "store/Data.h"

namespace {

// The analysis project with a verbose log and the word generators.
project::ProjectBuilder VerboseProject()
{
    return semantic::Builder()
        .Configure("DebugMessage", "true")
        .Configure("SemanticAnalyzer", "ConstSemanticAnalyzer,VariableSemanticAnalyzer");
}

// Runs the back end with the console quiet and expects no error from it,
// and a tree per statement and per delayed statement.
std::vector<ISyntaxTreeNode*> RunWithoutErrors(Data& data, std::size_t delayed = 0)
{
    LanguageDebug* log = data.GetLanguageDebug();
    log->SetOutputCallback(nullptr);
    EXPECT_FALSE(log->HasError());
    std::vector<ISyntaxTreeNode*> trees = RunBackEnd(&data);
    EXPECT_EQ(ErrorSummary(*log), "");
    EXPECT_EQ(trees.size(), data.GetLogics().size() + delayed);
    return trees;
}

TEST(BackEnd, AnalysesTheStatementsAfterTheFrontEnd)
{
    Data data(VerboseProject().Text());
    std::vector<ISyntaxTreeNode*> trees = RunWithoutErrors(data);

    // The phases in order, each announced once.
    const std::vector<std::string> phases = {"开始预编译!", "开始词法分析!", "开始语法分析!",
                                             "开始语法检查!", "LibSemanticAnalyzer:",
                                             "开始语义分析!", "语义分析结束!"};
    std::vector<std::string> seen;
    std::size_t listed = 0;
    for (const std::string& text : TextsAt(*data.GetLanguageDebug(), DebugLevel)) {
        for (const std::string& phase : phases) {
            if (text == phase)
                seen.push_back(phase);
        }
        if (text.rfind("语义分析后: 表名=", 0) == 0)
            ++listed;
    }
    EXPECT_EQ(seen, phases);
    EXPECT_EQ(listed, trees.size());
    ASSERT_EQ(trees.size(), 5u);
    EXPECT_EQ(trees[3]->ToString(), "( counter == 1 ) ,( 1 ) @ counter = 2");
    EXPECT_EQ(data.GetCustomObjects().count("systemParameterDataLc"), 0u);
    for (ISyntaxTreeNode* tree : trees)
        delete tree;
}

TEST(BackEnd, StopsBeforeTheAnalysisAfterAFrontEndError)
{
    Data data(VerboseProject().Restate(4, "counter==1@@x").Text());
    data.GetLanguageDebug()->SetOutputCallback(nullptr);
    ASSERT_FALSE(data.GetLanguageDebug()->HasError());
    EXPECT_TRUE(RunBackEnd(&data).empty());
    EXPECT_TRUE(data.GetLanguageDebug()->HasError());
    const std::vector<std::string> texts = TextsAt(*data.GetLanguageDebug(), DebugLevel);
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts)
        EXPECT_NE(text, "开始语义分析!");
}

// The example project's calendar words become the machine's tests, its
// delay phrases delay calls with their three delayed statements, and its
// parallel actions are bracketed, without any error.
TEST(BackEnd, RewritesTheCalendarWordsAndParallelActionsOfTheExample)
{
    Data data(GlobalCodeConvert->Utf8ToAnsi(ExampleProject()));
    std::vector<ISyntaxTreeNode*> trees = RunWithoutErrors(data, 3);
    EXPECT_EQ(data.GetCustomObjects()["DelayCustomMapKey"].size(), 3u);

    std::string all;
    for (ISyntaxTreeNode* tree : trees) {
        all += tree->ToString() + "\n";
        delete tree;
    }
    for (const char* word : {"工作日", "双休日", "星期", "阴历", "阳历", "07:00:00", "延时"})
        EXPECT_EQ(all.find(word), std::string::npos) << word;
    for (const char* test : {"WeekDay(31)", "WeekDay(96)", "WeekDay(32)", "TimeRange(-1,-1,-1,25200,-1,-1,-1,28800)",
                             "TimeRange(26,12,24,0,26,12,26,0)", "LunarTime(8,15)",
                             "TimeRange(-1,1,1,0,-1,1,1,86399)", "StartParallel", "EndParallel",
                             "Delay( 1, 10,", "Delay( 2, 1800,", "Delay( 3, 90,", "CancelDelay( 3)"})
        EXPECT_NE(all.find(test), std::string::npos) << test;
}

} // namespace
