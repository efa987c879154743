#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/GlobalServices.h"
#include "output/BackEnd.h"
#include "store/Data.h"

namespace {

// The example project (UTF-8) with a verbose log, in GBK.
std::string VerboseExample()
{
    std::ifstream file(std::string(FIXTURE_DIR) + "/../../examples/home.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t at = text.find("\"false\"", text.find("\"DebugMessage\""));
    EXPECT_NE(at, std::string::npos);
    if (at != std::string::npos)
        text.replace(at, 7, "\"true\"");
    return GlobalCodeConvert->Utf8ToAnsi(text);
}

TEST(BackEnd, AnalysesTheExampleProjectAfterTheFrontEnd)
{
    Data data(VerboseExample());
    LanguageDebug* log = data.GetLanguageDebug();
    log->SetOutputCallback(nullptr);
    ASSERT_FALSE(log->HasError());
    std::vector<ISyntaxTreeNode*> trees = RunBackEnd(&data);
    const auto& messages = log->GetMessages();
    const auto errors = messages.find(3);
    EXPECT_TRUE(errors == messages.end())
        << errors->second.items.front().msgCode << " " << errors->second.items.front().text;
    EXPECT_EQ(trees.size(), data.GetLogics().size());

    // The phases in order, each announced once.
    const std::vector<std::string> phases = {"开始预编译!", "开始词法分析!", "开始语法分析!",
                                             "开始语法检查!", "LibSemanticAnalyzer:",
                                             "开始语义分析!", "语义分析结束!"};
    std::vector<std::string> seen;
    std::size_t listed = 0;
    for (const CompileMessageInfo& message : messages.at(0).items) {
        for (const std::string& phase : phases) {
            if (message.text == phase)
                seen.push_back(phase);
        }
        if (message.text.rfind("语义分析后: 表名=", 0) == 0)
            ++listed;
    }
    EXPECT_EQ(seen, phases);
    EXPECT_EQ(listed, trees.size());
    EXPECT_EQ(data.GetCustomObjects().count("systemParameterDataLc"), 0u);
    for (ISyntaxTreeNode* tree : trees)
        delete tree;
}

TEST(BackEnd, StopsBeforeTheAnalysisAfterAFrontEndError)
{
    std::string project = VerboseExample();
    const std::string statement = "hallSensor.motion==0@bedroomLight.switch=0";
    project.replace(project.find(statement), statement.size(), "hallSensor.motion==0@@x");
    Data data(project);
    data.GetLanguageDebug()->SetOutputCallback(nullptr);
    ASSERT_FALSE(data.GetLanguageDebug()->HasError());
    EXPECT_TRUE(RunBackEnd(&data).empty());
    EXPECT_TRUE(data.GetLanguageDebug()->HasError());
    for (const CompileMessageInfo& message : data.GetLanguageDebug()->GetMessages().at(0).items)
        EXPECT_NE(message.text, "开始语义分析!");
}

} // namespace
