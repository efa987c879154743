/*
 * Checks whole compiles from the outside, through the C entry points and through the driver
 * object, by comparing the JSON result, the messages in its log and the files written. Tests of
 * the C side mostly go through one helper that copies the returned buffer and releases it, so they
 * can compare plain strings. Tests of the driver set output paths first, compile, and then read
 * the files back. The last test runs the C side on several threads and holds each result against
 * one computed beforehand on a single thread.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "OutputPaths.h"
#include "ProjectBuilder.h"
#include "ProjectFiles.h"
#include "driver/Exports.h"
#include "driver/LC.h"
#include "language/core/output/MakerProject.h"
#include "language/core/output/MediaFileReader.h"
#include "model/GlobalServices.h"

namespace {

// Compiles through the C entry point and frees its buffer.
std::string CompileText(const char* text, int32_t length)
{
    // Starting at -1 makes a length that was never written show up, since it can't equal a strlen.
    int32_t resultLength = -1;
    char* result = Compile(text, length, &resultLength);
    EXPECT_NE(result, nullptr);
    // An ASSERT can't be used in a function that returns a value, so the null case is left by hand
    // before strlen reads the buffer.
    if (result == nullptr)
        return std::string();
    // Equality needs a NUL right after the counted bytes and none among them.
    EXPECT_EQ(resultLength, static_cast<int32_t>(std::strlen(result)));
    std::string copy(result, static_cast<std::size_t>(resultLength));
    ReleaseMemory(result);
    return copy;
}

// Compared byte for byte, so the order of the JSON members counts too. Row and position are -1
// because the error belongs to no statement.
const char* const EmptyProjectResult =
    u8R"({"binBase64File":"","log":[{"type":"error","message":[{"msgCode":5000,"rowNo":-1,"pos":-1,)"
    u8R"("text":"导入内容为空!","codeDesc":"输入的json存在问题, 程序解析失败","keywords":{}}]}]})";

// A project with one faulty table and "DebugMessage" on.
const std::string VerboseFaultyProject = project::ProjectBuilder()
                                             .Classes({project::ClassRow(0, "Int32")})
                                             .Configure("DebugMessage", "true")
                                             .Configure(project::BasicConfiguration("2"))
                                             .Text();

TEST(Exports, CompileGivesTheResultOfTheExampleProject)
{
    const std::string project = ExampleProject();
    ASSERT_FALSE(project.empty());
    const std::string result = CompileText(project.data(), static_cast<int32_t>(project.size()));
    rapidjson::Document document;
    ASSERT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    EXPECT_EQ(document["log"].Size(), 0u) << result;
    // The state-machine file, whole and intact.
    const media_file::Bytes bytes = GlobalCommonMethod->Base64Decode(document["binBase64File"].GetString());
    ASSERT_GT(bytes.size(), 30u);
    const media_file::File file = media_file::Read(bytes, true);
    EXPECT_EQ(file.total, bytes.size());
    // The checksum is computed anew from the decoded bytes and held against the one read from the
    // file, so a changed byte or a wrong stored value shows.
    EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));

    // Only the given length counts: the text need not end with a NUL.
    std::string longer = project + "garbage";
    EXPECT_EQ(CompileText(longer.data(), static_cast<int32_t>(project.size())), result);
}

TEST(Exports, CompileReadsNullTextsAndNegativeLengthsAsTheEmptyProject)
{
    EXPECT_EQ(CompileText("", 0), EmptyProjectResult);
    EXPECT_EQ(CompileText(nullptr, 0), EmptyProjectResult);
    // A null text counts as empty whatever length comes with it; the 12 must not lead to a read.
    EXPECT_EQ(CompileText(nullptr, 12), EmptyProjectResult);
    // Turned into an unsigned size, a negative length would become a huge one, so it has to be
    // caught before the text is read. INT32_MIN below is the extreme case, which can't even be
    // negated in 32 bits.
    EXPECT_EQ(CompileText("{}", -1), EmptyProjectResult);
    EXPECT_EQ(CompileText("{}", INT32_MIN), EmptyProjectResult);

    // A null result length is not written.
    char* result = Compile("{", 1, nullptr);
    ASSERT_NE(result, nullptr);
    // With no length given, only the terminating NUL bounds this search. The broken JSON text gets
    // the same code as an empty one.
    EXPECT_NE(std::strstr(result, "\"msgCode\":5000"), nullptr);
    ReleaseMemory(result);
}

// The class named Int32 is the fault. The log has just two groups, the version under "message" and
// then the error; there is no "debug" group although debug messages are on, so the compile stopped
// before announcing a phase.
TEST(Exports, CompileReturnsEveryMessageByLevelWhenVerbose)
{
    const std::string result = CompileText(VerboseFaultyProject.data(),
                                           static_cast<int32_t>(VerboseFaultyProject.size()));
    rapidjson::Document document;
    ASSERT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    EXPECT_STREQ(document["binBase64File"].GetString(), "");
    const rapidjson::Value& log = document["log"];
    ASSERT_EQ(log.Size(), 2u) << result;
    EXPECT_STREQ(log[0]["type"].GetString(), "message");
    ASSERT_EQ(log[0]["message"].Size(), 1u);
    EXPECT_STREQ(log[0]["message"][0]["text"].GetString(), "compiler core version:3.0.3.27");
    EXPECT_STREQ(log[1]["type"].GetString(), "error");
    EXPECT_EQ(log[1]["message"][0]["msgCode"].GetInt(), 3210);
}

// The example compiles through target code: each phase is announced in order,
// and each statement's compiled form is listed, in statement order, between
// the start of the target code and the end of the compile.
TEST(Exports, VerboseSuccessfulCompileAnnouncesEveryPhaseInOrder)
{
    const std::string project = VerboseExampleProject();
    const std::string result = CompileText(project.data(), static_cast<int32_t>(project.size()));
    rapidjson::Document document;
    ASSERT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    const rapidjson::Value& log = document["log"];
    ASSERT_EQ(log.Size(), 2u) << result;
    EXPECT_STREQ(log[0]["type"].GetString(), "debug");
    const std::vector<std::string> phases = {u8"数据加载成功",  u8"开始预编译!",   u8"开始词法分析!",
                                             u8"开始语法分析!", u8"开始语法检查!", u8"开始语义分析!",
                                             u8"语义分析结束!", u8"开始语义检查!", u8"开始生成目标代码!",
                                             u8"开始打包",      u8"编译完成"};
    const std::string listing = u8"目标代码:: 表名=";
    std::vector<std::string> announced;
    std::vector<std::string> listed;
    // Each listed statement is stored with the phase announced last before it, which is what ties
    // the listing to its place in the compile. The text is cut after the prefix and before the
    // first run of three spaces: the first entry becomes "开始生成目标代码! 主控，逻辑编号=1", without the
    // compiled form that follows.
    for (const rapidjson::Value& message : log[0]["message"].GetArray()) {
        const std::string text = message["text"].GetString();
        if (std::find(phases.begin(), phases.end(), text) != phases.end())
            announced.push_back(text);
        else if (text.rfind(listing, 0) == 0)
            listed.push_back((announced.empty() ? "" : announced.back()) + " " +
                             text.substr(listing.size(), text.find("   ") - listing.size()));
    }
    // Comparing whole vectors catches a phase that is missing, repeated or out of order.
    EXPECT_EQ(announced, phases);
    // The 24 statements in order, then the three delayed ones (of statements
    // 2, 17 and 23).
    ASSERT_EQ(listed.size(), 27u);
    // Indexes 20 and 21, statements 21 and 22, belong to the second table and all the others to
    // the first. From index 24 on, the number comes from the list of delayed statements: i = 25
    // gives entry 1, statement 17. The size asserted above keeps i - 24 within that list.
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string table = i < 20 || i > 21 ? u8"主控" : u8"夜间模式";
        const std::size_t number = i < 24 ? i + 1 : std::vector<std::size_t>{2, 17, 23}[i - 24];
        EXPECT_EQ(listed[i], u8"开始生成目标代码! " + table + u8"，逻辑编号=" + std::to_string(number));
    }
    const rapidjson::Value& debug = log[0]["message"];
    EXPECT_STREQ(debug[debug.Size() - 1]["text"].GetString(), u8"编译完成");
    EXPECT_STREQ(log[1]["type"].GetString(), "message");
    EXPECT_STREQ(log[1]["message"][0]["text"].GetString(), "compiler core version:3.0.3.27");
}

TEST(Exports, CompileReportsTheSyntaxErrorOfTheThirdStatement)
{
    std::string project = ExampleProject();
    const std::string third = u8R"(frontDoor.state==open,homeMode==away)";
    const std::size_t at = project.find(third);
    ASSERT_NE(at, std::string::npos);
    // The condition is 36 characters long, so the added parenthesis stands at position 36 counted
    // from zero, the "pos" expected below.
    project.replace(at, third.size(), third + ")");

    const std::string result = CompileText(project.data(), static_cast<int32_t>(project.size()));
    EXPECT_EQ(result, u8R"({"binBase64File":"","log":[{"type":"error","message":[{"msgCode":5300,)"
                      u8R"("rowNo":3,"pos":36,"text":"第{36}个字符附近有语法错误",)"
                      u8R"("codeDesc":"语法错误","keywords":{}}]}]})");
}

TEST(Exports, CoreVersionAndReleaseMemory)
{
    int32_t length = -1;
    char* version = GetCoreVersion(&length);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(length, 8);
    EXPECT_STREQ(version, "3.0.3.27");
    ReleaseMemory(version);
    version = GetCoreVersion(nullptr);
    EXPECT_STREQ(version, "3.0.3.27");
    ReleaseMemory(version);
    // Releasing null must simply return, so callers needn't test a pointer first.
    ReleaseMemory(nullptr);
}

// Adds nothing to the fixture, which supplies the paths; the subclass only gives these tests a
// suite name of their own.
class DriverFiles : public OutputPathsTest {};

TEST_F(DriverFiles, FailedCompileLeavesTheBinaryFileAndLogsEveryMessageButTheVersion)
{
    // Both files get old content, so the test can tell a file left alone from one written again:
    // the binary must keep its text, while the log must lose its old line.
    std::ofstream(binPath, std::ios::binary) << "old";
    std::ofstream(logPath, std::ios::binary) << "old log line that must go\n";

    std::unique_ptr<ILC> driver(newLC());
    ASSERT_NE(driver, nullptr);
    driver->SetOutputPaths(binPath, logPath);
    std::string result = "replaced";
    EXPECT_FALSE(driver->Compile(VerboseFaultyProject, result));
    // The result string is replaced, not appended to.
    EXPECT_EQ(result.find("replaced"), std::string::npos);
    EXPECT_NE(result.find("\"msgCode\":3210"), std::string::npos);

    EXPECT_EQ(ReadFile(binPath), "old");
    // Level "message" (the version) is left out; the error text is in GBK.
    EXPECT_EQ(ReadFile(logPath),
              "类表中的类名称{Int32}不能是用户语言关键字——基本数据类型名称、true、false（包括大小写）!\n");
}

TEST_F(DriverFiles, SuccessfulCompileWritesThePackedFileAndAnEmptyLog)
{
    std::unique_ptr<ILC> driver(newLC());
    driver->SetOutputPaths(binPath, logPath);
    std::string result;
    EXPECT_TRUE(driver->Compile(ExampleProject(), result));
    rapidjson::Document document;
    ASSERT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    const media_file::Bytes bytes = GlobalCommonMethod->Base64Decode(document["binBase64File"].GetString());
    EXPECT_FALSE(bytes.empty());
    // The file on disk holds the raw bytes, while the JSON result carries the same bytes as
    // Base64.
    EXPECT_EQ(ReadFile(binPath), std::string(bytes.begin(), bytes.end()));
    // The existence of the log is checked by itself, so that the empty text below stands for an
    // empty file and not for a missing one.
    ASSERT_TRUE(std::ifstream(logPath).good());
    EXPECT_EQ(ReadFile(logPath), "");
}

TEST_F(DriverFiles, SuccessfulCompileWithoutPackedFileWritesNoBinaryFile)
{
    // File version "2.0" runs the optimiser and packs no file.
    std::string project = ExampleProject("statemachine.json");
    // The search for the value starts at the setting's name, so an earlier "1.0" elsewhere in the
    // project isn't touched. If the name is absent, the inner find gives npos, the outer one then
    // fails too, and the assertion stops the test. The 5 below counts the quotes.
    const std::size_t at = project.find("\"1.0\"", project.find("\"CompilerSysFileVersion\""));
    ASSERT_NE(at, std::string::npos);
    project.replace(at, 5, "\"2.0\"");

    std::unique_ptr<ILC> driver(newLC());
    driver->SetOutputPaths(binPath, logPath);
    std::string result;
    EXPECT_TRUE(driver->Compile(project, result));
    EXPECT_EQ(result, R"({"binBase64File":"","log":[]})");
    EXPECT_FALSE(std::ifstream(binPath).good());
    ASSERT_TRUE(std::ifstream(logPath).good());
    EXPECT_EQ(ReadFile(logPath), "");

    // Empty paths write nothing.
    std::remove(logPath.c_str());
    // The log of the compile before was removed first; otherwise its presence below would prove
    // nothing.
    driver->SetOutputPaths("", "");
    EXPECT_TRUE(driver->Compile(project, result));
    EXPECT_FALSE(std::ifstream(logPath).good());
}

// A log file that cannot be written leaves the result as it is; the driver
// says which file failed until the next compile.
TEST_F(DriverFiles, AnUnwritableFileIsToldApartFromTheResult)
{
    std::unique_ptr<ILC> driver(newLC());
    std::string expected;
    // Compiled before paths are set, this gives the result to compare with and shows that having
    // no paths isn't a failure to write.
    EXPECT_TRUE(driver->Compile(ExampleProject(), expected));
    EXPECT_EQ(driver->FailedOutputFiles(), NoOutputFile);

    driver->SetOutputPaths(binPath, missingDirectory);
    std::string result;
    EXPECT_TRUE(driver->Compile(ExampleProject(), result));
    EXPECT_EQ(result, expected);
    EXPECT_EQ(driver->FailedOutputFiles(), LogOutputFile);

    // A failed compile writes its log too, so the log is reported again. The binary file, which
    // such a compile leaves alone, isn't counted as failed.
    EXPECT_FALSE(driver->Compile(VerboseFaultyProject, result));
    EXPECT_EQ(driver->FailedOutputFiles(), LogOutputFile);

    driver->SetOutputPaths(binPath, logPath);
    EXPECT_TRUE(driver->Compile(ExampleProject(), result));
    EXPECT_EQ(driver->FailedOutputFiles(), NoOutputFile);
}

TEST_F(DriverFiles, SuccessfulCompileWritesThePackedFile)
{
    std::unique_ptr<ILC> driver(newLC());
    driver->SetOutputPaths(binPath, logPath);
    std::string result;
    EXPECT_TRUE(driver->Compile(maker::WithStatements({"sensor.motion==1@lamp1.on=1"}).Text(), result));
    rapidjson::Document document;
    ASSERT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    const std::vector<unsigned char> bytes = GlobalCommonMethod->Base64Decode(document["binBase64File"].GetString());
    ASSERT_FALSE(bytes.empty()) << result;
    EXPECT_EQ(ReadFile(binPath), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(ReadFile(logPath), "");
}

// File version "2.0" optimises the statements and packs no file.
TEST(Exports, OptimisedCompileMakesNoFile)
{
    // Debug messages are switched on because the packing steps checked below appear only in that
    // group.
    const std::string project = maker::WithStatements({"sensor.motion==1@lamp1.on=1"})
                                    .Configure("CompilerSysFileVersion", "2.0")
                                    .Configure("DebugMessage", "true")
                                    .Text();
    std::string result;
    EXPECT_TRUE(LC().Compile(project, result));
    rapidjson::Document document;
    ASSERT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    EXPECT_STREQ(document["binBase64File"].GetString(), "");
    std::vector<std::string> packing;
    for (const rapidjson::Value& message : document["log"][0]["message"].GetArray()) {
        const std::string text = message["text"].GetString();
        if (text == u8"开始打包" || text == u8"打包失败")
            packing.push_back(text);
    }
    // Packing is begun and reported as failed, yet Compile returned true: ending without a file
    // isn't an error of the compile.
    EXPECT_EQ(packing, (std::vector<std::string>{u8"开始打包", u8"打包失败"}));
}

TEST(Exports, CompilesOnSeveralThreadsDoNotDisturbEachOther)
{
    // The three inputs take different ways through the compiler: a full success, a fault in a
    // table with debug messages on, and text that isn't valid JSON.
    const std::string projects[] = {ExampleProject(), VerboseFaultyProject, "{"};
    std::string expected[3];
    for (int i = 0; i < 3; ++i)
        expected[i] = CompileText(projects[i].data(), static_cast<int32_t>(projects[i].size()));

    constexpr int threadCount = 6;
    constexpr int rounds = 5;
    // Sized in advance, so that each thread writes only its own elements and no lock is needed.
    // Thread 2 in round 3 writes element 2 * 5 + 3 = 13.
    std::vector<std::string> results(threadCount * rounds);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r) {
                // The shift by t makes neighbouring threads compile different projects in the same
                // round, while threads t and t + 3 compile the same one, so both kinds of overlap
                // can occur.
                const std::string& project = projects[(t + r) % 3];
                int32_t length = 0;
                char* result = Compile(project.data(), static_cast<int32_t>(project.size()), &length);
                results[t * rounds + r] = result == nullptr ? ""
                                                            : std::string(result, static_cast<std::size_t>(length));
                ReleaseMemory(result);
            }
        });
    }
    // The results may be read only after every thread has ended; the comparisons therefore wait
    // until after the joins.
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < threadCount; ++t) {
        for (int r = 0; r < rounds; ++r)
            EXPECT_EQ(results[t * rounds + r], expected[(t + r) % 3]) << t << " " << r;
    }
}

}  // namespace
