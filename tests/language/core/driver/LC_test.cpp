#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProjectFiles.h"
#include "driver/LC.h"
#include "language/core/output/MakerProject.h"

namespace {

// The example, delays and all, as file version "2.0".
std::string VersionTwoProject() { return Reconfigured(ExampleProject(), "CompilerSysFileVersion", "2.0"); }

struct Compiled {
    bool succeeded = false;
    std::string file;
    // Texts by level name.
    std::vector<std::pair<std::string, std::vector<std::string>>> log;

    const std::vector<std::string>& At(const std::string& level) const
    {
        static const std::vector<std::string> none;
        for (const auto& entry : log) {
            if (entry.first == level)
                return entry.second;
        }
        return none;
    }
    bool Announced(const std::string& text) const
    {
        const std::vector<std::string>& debug = At("debug");
        return std::find(debug.begin(), debug.end(), text) != debug.end();
    }
};

Compiled CompileProject(const std::string& project, ILC& driver)
{
    Compiled compiled;
    std::string result;
    compiled.succeeded = driver.Compile(project, result);
    rapidjson::Document document;
    EXPECT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    compiled.file = document["binBase64File"].GetString();
    for (const rapidjson::Value& level : document["log"].GetArray()) {
        std::vector<std::string> texts;
        for (const rapidjson::Value& message : level["message"].GetArray())
            texts.push_back(message["text"].GetString());
        compiled.log.emplace_back(level["type"].GetString(), texts);
    }
    return compiled;
}

Compiled CompileProject(const std::string& project)
{
    LC driver;
    return CompileProject(project, driver);
}

// The texts of these phase messages among the debug messages, in order.
std::vector<std::string> Phases(const Compiled& compiled, const std::vector<std::string>& names)
{
    std::vector<std::string> found;
    for (const std::string& text : compiled.At("debug")) {
        if (std::find(names.begin(), names.end(), text) != names.end())
            found.push_back(text);
    }
    return found;
}

// Only a verbose log keeps the warning that no file is made.
TEST(LC, FileVersionTwoSucceedsWithoutAFile)
{
    const std::string project = VersionTwoProject();
    const Compiled quiet = CompileProject(project);
    EXPECT_TRUE(quiet.succeeded);
    EXPECT_EQ(quiet.file, "");
    EXPECT_TRUE(quiet.log.empty());

    const Compiled verbose = CompileProject(Reconfigured(project, "DebugMessage", "true"));
    EXPECT_TRUE(verbose.succeeded);
    EXPECT_EQ(verbose.file, "");
    EXPECT_EQ(Phases(verbose, {u8"开始优化代码!", u8"开始生成目标代码!", u8"开始打包", u8"打包失败", u8"编译完成"}),
              (std::vector<std::string>{u8"开始优化代码!", u8"开始打包", u8"打包失败", u8"编译完成"}));
    EXPECT_EQ(verbose.At("warning"), std::vector<std::string>{u8"编译器通用文件版本号为{2.0}，不生成文件"});
    EXPECT_TRUE(verbose.At("error").empty());
}

TEST(LC, FileVersionTwoWritesNoPackedFileEvenWithPaths)
{
    const std::string bin = testing::TempDir() + "/lc_version_two.bin";
    const std::string log = testing::TempDir() + "/lc_version_two.log";
    std::remove(bin.c_str());
    LC driver;
    driver.SetOutputPaths(bin, log);
    const Compiled compiled = CompileProject(VersionTwoProject(), driver);
    EXPECT_TRUE(compiled.succeeded);
    EXPECT_EQ(driver.FailedOutputFiles(), NoOutputFile);
    EXPECT_FALSE(std::ifstream(bin).good());
    EXPECT_EQ(ReadFile(log), "");
    std::remove(log.c_str());
}

// Full-width blanks survive the trimming of the statement list and fold to
// spaces: every statement is blank when the front end is done.
TEST(LC, AProjectOfBlankStatementsSucceedsWithoutAFile)
{
    for (const char* blank : {u8"\u3000", u8" \u3000\u3000 "}) {
        SCOPED_TRACE(blank);
        const std::string project = Restated(ExampleProject(), blank);
        const Compiled quiet = CompileProject(project);
        EXPECT_TRUE(quiet.succeeded);
        EXPECT_EQ(quiet.file, "");
        EXPECT_TRUE(quiet.log.empty());

        const Compiled verbose = CompileProject(Reconfigured(project, "DebugMessage", "true"));
        EXPECT_TRUE(verbose.succeeded);
        EXPECT_EQ(verbose.file, "");
        EXPECT_FALSE(verbose.Announced(u8"开始打包"));
        EXPECT_TRUE(verbose.Announced(u8"编译完成"));
        EXPECT_TRUE(verbose.At("warning").empty());
    }
}

// A project whose statements alone pass what its file holds is refused once,
// right after loading: no phase of the compile runs.
TEST(LC, AProjectPastItsFileIsRefusedRightAfterLoading)
{
    project::ProjectBuilder builder = maker::MiniCoreBuilder().Configure("DebugMessage", "true");
    for (int no = 1; no <= 256; ++no)
        builder.Statement(no, "sensor.motion==1@lamp1.on=1");
    const Compiled compiled = CompileProject(builder.Text());
    EXPECT_FALSE(compiled.succeeded);
    EXPECT_EQ(compiled.file, "");
    EXPECT_EQ(compiled.At("error"), std::vector<std::string>{u8"微内核文件最多容纳{255}条语句，至少有{256}条"});
    EXPECT_TRUE(compiled.Announced(u8"数据加载成功"));
    EXPECT_FALSE(compiled.Announced(u8"开始预编译!"));
}

// Statements that a macro adds are counted as soon as it has added them: a
// call of a macro of 256 statements passes what a micro-kernel file holds,
// and is refused before any statement is analysed; 255 compile.
TEST(LC, StatementsThatMacrosAddPastTheFileAreRefusedBeforeTheAnalysis)
{
    for (const int values : {255, 256}) {
        SCOPED_TRACE(values);
        project::ProjectBuilder builder = maker::MiniCoreBuilder().Configure("DebugMessage", "true");
        builder
            .Macros({project::MacroRow(
                "all", 0, std::vector<std::string>(static_cast<std::size_t>(values), "sensor.motion==1@lamp1.on=1"))})
            .Statement(1, "all()");
        const Compiled compiled = CompileProject(builder.Text());
        EXPECT_EQ(compiled.succeeded, values == 255);
        if (values == 255)
            continue;
        EXPECT_EQ(compiled.At("error"), std::vector<std::string>{u8"微内核文件最多容纳{255}条语句，至少有{256}条"});
        EXPECT_TRUE(compiled.Announced(u8"开始词法分析!"));
        EXPECT_FALSE(compiled.Announced(u8"开始语义分析!"));
    }
}

}  // namespace
