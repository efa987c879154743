#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "model/GlobalServices.h"
#include "output/BackEnd.h"
#include "store/Data.h"

namespace {

void ReplaceValue(std::string& text, const std::string& key, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from, text.find("\"" + key + "\""));
    EXPECT_NE(at, std::string::npos) << key;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
}

// The example project (GBK) with a verbose log and the compiler's file
// version given.
std::string ExampleWithFileVersion(const std::string& version)
{
    std::ifstream file(std::string(FIXTURE_DIR) + "/../../examples/home.json", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ReplaceValue(text, "CompilerSysFileVersion", "\"1.0\"", "\"" + version + "\"");
    ReplaceValue(text, "DebugMessage", "\"false\"", "\"true\"");
    return GlobalCodeConvert->Utf8ToAnsi(text);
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
    Data data(ExampleWithFileVersion("2.0"));
    LanguageDebug* log = data.GetLanguageDebug();
    log->SetOutputCallback(nullptr);
    ASSERT_FALSE(log->HasError());
    std::vector<ISyntaxTreeNode*> trees = RunBackEnd(&data);
    EXPECT_FALSE(log->HasError());
    // Two statements of the example have two or-terms each.
    EXPECT_EQ(trees.size(), data.GetLogics().size() + 2);
    for (std::size_t i = 0; i < trees.size(); ++i) {
        EXPECT_EQ(trees[i]->GetToken()->GetText(), "@");
        EXPECT_EQ(trees[i]->GetToken()->GetLogicNo(), static_cast<int32_t>(i));
        EXPECT_FALSE(HasOr(trees[i]->GetChildren()[0])) << i;
    }
    bool announced = false;
    for (const CompileMessageInfo& message : log->GetMessages().at(0).items)
        announced = announced || message.text == "开始优化代码!";
    EXPECT_TRUE(announced);
    for (ISyntaxTreeNode* tree : trees)
        delete tree;
}

} // namespace
