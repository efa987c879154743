#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "output/Exports.h"
#include "ProjectFiles.h"

namespace {

std::string CompileText(const std::string& project)
{
    int32_t length = 0;
    char* result = Compile(project.data(), static_cast<int32_t>(project.size()), &length);
    std::string copy = result ? std::string(result, static_cast<std::size_t>(length)) : "(null)";
    ReleaseMemory(result);
    return copy;
}

class ConcurrentCompile : public testing::TestWithParam<const char*> {};

// Eight threads compile the same project at once, several times each; every
// result equals the one of a compile on its own.
TEST_P(ConcurrentCompile, GivesByteIdenticalResults)
{
    const std::string project = ReadFixtureFile(GetParam());
    ASSERT_FALSE(project.empty());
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
}

// The example project compiles cleanly; the other fixture logs errors.
INSTANTIATE_TEST_SUITE_P(Projects, ConcurrentCompile,
                         testing::Values("../../examples/home.json", "small_project_written.json",
                                         "derivation_project.json"));

}  // namespace
