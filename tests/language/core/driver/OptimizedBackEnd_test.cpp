#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../compiler/SemanticProject.h"
#include "Messages.h"
#include "driver/BackEnd.h"
#include "driver/LC.h"
#include "language/core/output/MakerProject.h"
#include "model/GlobalServices.h"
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

// What the host gets back from a compile: whether a file was made, and
// code, row, place and text of each error.
struct Outcome {
    bool file = false;
    std::vector<std::string> errors;
};

Outcome CompileAs(const std::string& version, project::ProjectBuilder builder)
{
    // The builder's text is GBK, as the store reads it; a host hands over UTF-8.
    const std::string project = builder.Configure("CompilerSysFileVersion", version).Text();
    std::string result;
    LC().Compile(GlobalCodeConvert->AnsiToUtf8(project), result);
    rapidjson::Document document;
    EXPECT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    Outcome outcome;
    outcome.file = document["binBase64File"].GetStringLength() > 0;
    for (const rapidjson::Value& level : document["log"].GetArray()) {
        if (std::string(level["type"].GetString()) != "error")
            continue;
        for (const rapidjson::Value& message : level["message"].GetArray()) {
            outcome.errors.push_back(std::to_string(message["msgCode"].GetInt()) + " row " +
                                     std::to_string(message["rowNo"].GetInt()) + " pos " +
                                     std::to_string(message["pos"].GetInt()) + " " + message["text"].GetString());
        }
    }
    return outcome;
}

// A condition of that many pairs of alternatives, joined by ",": its normal
// form has 2 to the power of `pairs` or-terms.
std::string Alternatives(int pairs)
{
    std::string condition;
    for (int i = 0; i < pairs; ++i)
        condition += (i == 0 ? "(" : ",(") + std::string("sensor.temp==") + std::to_string(i) + "+sensor.motion==1)";
    return condition;
}

// A project compiles under "2.0" as under "1.0", delays and all, and its
// faults are reported alike; only "1.0" makes a file.
TEST(OptimizedBackEnd, FileVersionTwoReportsWhatVersionOneReports)
{
    using maker::DelayPhrase;
    const std::string motion = "sensor.motion==1@";
    const struct {
        std::vector<std::string> statements;
        const char* firstError;  // code and row of the first error; empty when none
    } cases[] = {
        {{motion + DelayPhrase(10, "lamp1.on=0")}, ""},
        {{motion + DelayPhrase(10, "lamp1.on=0;" + DelayPhrase(5, "lamp2.on=1", true))}, ""},
        {{motion + DelayPhrase(60, "sensor.motion==0@lamp1.on=0:lamp2.on=1")}, ""},
        {{motion + "Delay(1,10,\\\"\\\",\\\"counter=1\\\",\\\"\\\")"}, ""},
        // A fault past a statement with a delay.
        {{motion + DelayPhrase(10, "lamp1.on=0"), motion + "nothing=1"}, "5570 row 2"},
        // A fault inside a delay.
        {{motion + DelayPhrase(10, "lamp1.on=")}, "5385 row 1"},
        {{motion + DelayPhrase(10, "sensor.motion==0@lamp1.on=0:")}, "5385 row 1"},
        // The file makers take conditions up to a number of nodes in their
        // normal form, however many or-terms it has.
        {{Alternatives(9) + "@lamp1.on=1"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statements.back());
        const Outcome one = CompileAs("1.0", maker::WithStatements(c.statements));
        const Outcome two = CompileAs("2.0", maker::WithStatements(c.statements));
        EXPECT_EQ(two.errors, one.errors);
        EXPECT_FALSE(two.file);
        EXPECT_EQ(one.file, one.errors.empty());
        if (std::string(c.firstError).empty()) {
            EXPECT_TRUE(one.errors.empty());
        } else {
            ASSERT_FALSE(one.errors.empty());
            EXPECT_EQ(one.errors[0].compare(0, std::string(c.firstError).size(), c.firstError), 0) << one.errors[0];
        }
    }
}

// The optimiser copies a statement for each alternative of its condition,
// and the copies count toward the bound of the project's rewrites: one
// statement of 256 alternatives and about 1,800 characters of actions
// compiles, three would copy about 1.5 million characters and the third is
// refused, naming it and the alternative that passes the bound.
TEST(OptimizedBackEnd, TheCopiesOfSplitStatementsCountTowardTheProjectsBound)
{
    std::string actions = "lamp1.on=1";
    while (actions.size() < 1750)
        actions += ";lamp1.on=1";
    const std::string statement = Alternatives(8) + "@" + actions;
    EXPECT_TRUE(CompileAs("2.0", maker::WithStatements({statement})).errors.empty());
    const Outcome refused = CompileAs("2.0", maker::WithStatements({statement, statement, statement}));
    ASSERT_EQ(refused.errors.size(), 1u);
    EXPECT_EQ(refused.errors[0].rfind("10001 row 3 ", 0), 0u) << refused.errors[0];
    EXPECT_NE(refused.errors[0].find(u8"工程的改写共写出超过1048576个字符"), std::string::npos) << refused.errors[0];
    const std::size_t word = refused.errors[0].find(u8"的{");
    const std::size_t end = refused.errors[0].find(u8"}使之超出");
    ASSERT_LT(word, end) << refused.errors[0];
    const std::string alternative = refused.errors[0].substr(word, end - word);
    EXPECT_NE(alternative.find("sensor.temp"), std::string::npos) << alternative;
    EXPECT_EQ(alternative.find('+'), std::string::npos) << alternative;
}

}  // namespace
