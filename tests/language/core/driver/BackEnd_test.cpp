#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../compiler/SemanticProject.h"
#include "Messages.h"
#include "ProjectFiles.h"
#include "compiler/SyntaxTreeNode.h"
#include "driver/BackEnd.h"
#include "model/GlobalServices.h"
#include "model/ICFunction.h"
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
StatementList RunWithoutErrors(Data& data, std::size_t delayed = 0)
{
    LanguageDebug* log = data.GetLanguageDebug();
    log->SetOutputCallback(nullptr);
    EXPECT_FALSE(log->HasError());
    StatementList trees = RunBackEnd(&data);
    EXPECT_EQ(ErrorSummary(*log), "");
    EXPECT_EQ(trees.size(), data.GetLogics().size() + delayed);
    return trees;
}

// The debug texts that are one of the phases, in log order.
std::vector<std::string> PhasesIn(const LanguageDebug& log, const std::vector<std::string>& phases)
{
    std::vector<std::string> seen;
    for (const std::string& text : TextsAt(log, DebugLevel)) {
        if (std::find(phases.begin(), phases.end(), text) != phases.end())
            seen.push_back(text);
    }
    return seen;
}

// The debug texts that begin with the prefix, in log order.
std::vector<std::string> LinesStartingWith(const LanguageDebug& log, const std::string& prefix)
{
    std::vector<std::string> lines;
    for (const std::string& text : TextsAt(log, DebugLevel)) {
        if (text.rfind(prefix, 0) == 0)
            lines.push_back(text);
    }
    return lines;
}

const std::vector<std::string> BackEndPhases = {"开始预编译!",   "开始词法分析!",        "开始语法分析!",
                                                "开始语法检查!", "LibSemanticAnalyzer:", "开始语义分析!",
                                                "语义分析结束!", "开始语义检查!",        "开始生成目标代码!",
                                                "开始优化代码!"};

TEST(BackEnd, AnalysesChecksAndCompilesTheStatementsAfterTheFrontEnd)
{
    Data data(VerboseProject().Text());
    StatementList trees = RunWithoutErrors(data);
    const LanguageDebug& log = *data.GetLanguageDebug();

    // The phases in order, each announced once; the plug-in loads, and
    // checks its tables, before any statement is read.
    EXPECT_EQ(PhasesIn(log, BackEndPhases),
              (std::vector<std::string>{"LibSemanticAnalyzer:", "开始预编译!", "开始词法分析!", "开始语法分析!",
                                        "开始语法检查!", "开始语义分析!", "语义分析结束!", "开始语义检查!",
                                        "开始生成目标代码!"}));
    EXPECT_EQ(LinesStartingWith(log, "语义分析后: 表名=").size(), trees.size());
    ASSERT_EQ(trees.size(), 5u);
    const std::string counter = std::to_string(data.GetVariableByName("counter")->GetId());
    EXPECT_EQ(LinesStartingWith(log, "目标代码:: 表名=").at(3),
              "目标代码:: 表名=T1，逻辑编号=4   ( " + counter + " == 1 ) ,( 1 ) @ " + counter + " = 2");
    EXPECT_EQ(trees[3]->ToString(), "( " + counter + " == 1 ) ,( 1 ) @ " + counter + " = 2");
    EXPECT_EQ(data.GetCustomObjects().count("systemParameterDataLc"), 0u);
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

// The check runs after an error of the analysis, or of its own, and the
// statements are then neither compiled nor returned.
TEST(BackEnd, ChecksButDoesNotCompileAfterAnError)
{
    struct Case {
        const char* statement;
        int code;
    };
    for (const Case& test :
         {Case{R"(sensor.motion==1@ResetVar(\"nosuch\",\"1\"))", 5840}, Case{"counter==1@counter=nosuch", 5570}}) {
        SCOPED_TRACE(test.statement);
        Data data(VerboseProject().Restate(4, test.statement).Text());
        const LanguageDebug& log = *data.GetLanguageDebug();
        data.GetLanguageDebug()->SetOutputCallback(nullptr);
        EXPECT_TRUE(RunBackEnd(&data).empty());
        const std::vector<CompileMessageInfo>& errors = MessagesAt(log, ErrorLevel);
        ASSERT_EQ(errors.size(), 1u) << ErrorSummary(log);
        EXPECT_EQ(errors[0].msgCode, test.code);
        EXPECT_EQ(errors[0].rowNo, 4);
        const std::vector<std::string> phases = PhasesIn(log, BackEndPhases);
        ASSERT_FALSE(phases.empty());
        EXPECT_EQ(phases.back(), "开始语义检查!");
        EXPECT_TRUE(LinesStartingWith(log, "目标代码::").empty());
    }
}

// The example project's calendar words become calls of the machine's tests,
// its delay phrases delay calls with their three delayed statements, its
// parallel actions are bracketed, and every statement is compiled without an
// error.
TEST(BackEnd, CompilesTheExampleThroughTargetCode)
{
    Data data(GlobalCodeConvert->Utf8ToAnsi(VerboseExampleProject()));
    StatementList trees = RunWithoutErrors(data, 3);
    const LanguageDebug& log = *data.GetLanguageDebug();
    EXPECT_EQ(data.GetCustomObjects()["DelayCustomMapKey"].size(), 3u);

    std::string analysed;
    for (const std::string& line : LinesStartingWith(log, "语义分析后:"))
        analysed += line + "\n";
    for (const char* word : {"工作日", "双休日", "星期", "阴历", "阳历", "07:00:00", "延时"})
        EXPECT_EQ(analysed.find(word), std::string::npos) << word;
    for (const char* test :
         {"WeekDay( 31)", "WeekDay( 96)", "WeekDay( 32)", "TimeRange( -1, -1, -1, 25200, -1, -1, -1, 28800)",
          "TimeRange( 26, 12, 24, 0, 26, 12, 26, 0)", "LunarTime( 8, 15)", "TimeRange( -1, 1, 1, 0, -1, 1, 1, 86399)",
          "StartParallel()", "EndParallel()", "Go( 1, -1, -1)", "Delay( 1, 10,", "Delay( 2, 1800,", "Delay( 3, 90,",
          "CancelDelay( 3)"})
        EXPECT_NE(analysed.find(test), std::string::npos) << test;

    // Compiled: variables, named values and calls as ids.
    const auto id = [&data](const char* function) {
        return std::to_string(data.GetFunctions().at(function).at(0)->GetId());
    };
    const auto variable = [&data](const char* name) { return std::to_string(data.GetVariableByName(name)->GetId()); };
    ASSERT_EQ(trees.size(), 27u);
    EXPECT_EQ(trees[4]->ToString(), "( " + id("WeekDay") + "( 31) , " + id("TimeRange") +
                                        "( -1, -1, -1, 25200, -1, -1, -1, 28800) , " + variable("hallSensor.motion") +
                                        " == 1 ) ,( 1 ) @ " + variable("livingLight.switch") + " = 1 ; " +
                                        id("livingLight.dim") + "( 60)");
    EXPECT_EQ(trees[14]->ToString(), "( " + variable("frontDoor.state") + " == 0 , " + variable("hallSensor.motion") +
                                         " == 0 ) ,( 1 ) @ " + variable("frontDoor.state") + " = 2 : " + id("Beep") +
                                         "( 1)");
    EXPECT_EQ(trees[19]->ToString(), "( " + variable("hallSensor.motion") + " == 1 , " + variable("homeMode") +
                                         " == 2 ) ,( 1 ) @ " + id("Go") + "( 1, -1, -1)");
    const std::vector<std::string> listed = LinesStartingWith(log, "目标代码:: 表名=");
    ASSERT_EQ(listed.size(), trees.size());
    EXPECT_EQ(listed[0].rfind("目标代码:: 表名=主控，逻辑编号=1   ", 0), 0u);
    EXPECT_EQ(listed[21].rfind("目标代码:: 表名=夜间模式，逻辑编号=22   ", 0), 0u);
}

}  // namespace
