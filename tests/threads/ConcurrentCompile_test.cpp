#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "ProjectFiles.h"
#include "driver/Exports.h"

namespace {

std::string CompileText(const std::string& project)
{
    int32_t length = 0;
    char* result = Compile(project.data(), static_cast<int32_t>(project.size()), &length);
    std::string copy = result ? std::string(result, static_cast<std::size_t>(length)) : "(null)";
    ReleaseMemory(result);
    return copy;
}

// Eight threads compile the same project at once, several times each; every
// result equals the one of a compile on its own, which is returned.
std::string ExpectIdenticalResults(const std::string& project)
{
    EXPECT_FALSE(project.empty());
    const std::string expected = CompileText(project);

    constexpr int threadCount = 8;
    constexpr int rounds = 2;
    std::vector<std::string> results(threadCount * rounds);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
        threads.emplace_back([&, t] {
            for (int round = 0; round < rounds; ++round)
                results[t * rounds + round] = CompileText(project);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (const std::string& result : results)
        EXPECT_EQ(result, expected);
    return expected;
}

class ConcurrentCompile : public testing::TestWithParam<const char*> {};

TEST_P(ConcurrentCompile, GivesByteIdenticalResults) { ExpectIdenticalResults(ReadFixtureFile(GetParam())); }

// The example projects compile cleanly; the other fixtures log errors.
INSTANTIATE_TEST_SUITE_P(Projects, ConcurrentCompile,
                         testing::Values("../../examples/home.json", "../../examples/minicore.json",
                                         "small_project_written.json", "derivation_project.json"));

// Each compile loads the plug-in, which reads its tables and rewrites the
// statements; a plug-in that did not load would be an error in every result.
TEST(ConcurrentCompileWithPlugin, GivesByteIdenticalResults)
{
    const std::string result = ExpectIdenticalResults(ExampleProject("lights.json"));
    EXPECT_NE(result.find(R"("log":[]})"), std::string::npos) << result;
}

struct FileKind {
    const char* vmFileType;
    const char* encryptionType;
};

class ConcurrentCompileOfFileKind : public testing::TestWithParam<FileKind> {};

// The example as a file of every kind that takes encryption, plain and
// encrypted with the built-in and with a given key. The event-execution file
// has no state-machine table to jump to.
TEST_P(ConcurrentCompileOfFileKind, GivesByteIdenticalResults)
{
    std::string project = ExampleProject();
    const std::string type = GetParam().vmFileType;
    if (type == "2" || type == "3")
        project = Restated(project, "hallSensor.motion==1@bedroomLight.switch=1", "Go(");
    project = Reconfigured(project, "VMFileType", type);
    project = Reconfigured(project, "EncryptionType", GetParam().encryptionType);
    project = Reconfigured(project, "EncryptionKey", "00112233445566778899aabbccddeeff");
    const std::string result = ExpectIdenticalResults(project);
    EXPECT_NE(result.find(R"("log":[]})"), std::string::npos) << result;
}

INSTANTIATE_TEST_SUITE_P(FileKinds, ConcurrentCompileOfFileKind,
                         testing::Values(FileKind{"0", "0"}, FileKind{"0", "2"}, FileKind{"1", "1"}, FileKind{"2", "0"},
                                         FileKind{"2", "1"}, FileKind{"2", "2"}, FileKind{"3", "0"},
                                         FileKind{"3", "2"}),
                         [](const testing::TestParamInfo<FileKind>& info) {
                             return std::string("type") + info.param.vmFileType + "encryption" +
                                    info.param.encryptionType;
                         });

}  // namespace
