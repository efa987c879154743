#include <fcntl.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ProjectBuilder.h"
#include "driver/LC.h"

// Compiles in child processes whose address space is capped (RLIMIT_AS), as
// a host under `ulimit -v` does: wherever memory runs out, the child answers
// with a whole result JSON, either the compile's or the prepared result of
// message 10000, and never dies.

namespace {

using namespace project;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool UnderSanitizer = true;
#else
constexpr bool UnderSanitizer = false;
#endif

constexpr const char* ExhaustedMemoryText = u8"内存不足，编译无法完成";

// The address space this process holds, in bytes.
std::size_t AddressSpace()
{
    std::size_t pages = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%zu", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

struct CappedCompile {
    bool exited = false;  // normally, with status 0
    int signal = 0;  // that ended the child, if one did
    std::string result;
};

// The result of compiling the project through the driver, as rulec does.
std::string CompileResult(const std::string& project)
{
    const std::unique_ptr<ILC> compiler(newLC());
    std::string result;
    if (compiler != nullptr)
        compiler->Compile(project, result);
    return result;
}

// Compiles the project in a child whose address space may grow by `headroom`
// bytes past what it holds when it starts; the library's console lines go to
// /dev/null.
CappedCompile CompileUnderCap(const std::string& project, std::size_t headroom)
{
    CappedCompile run;
    int pipe[2];
    if (::pipe(pipe) != 0)
        return run;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        const rlimit cap{AddressSpace() + headroom, AddressSpace() + headroom};
        if (::setrlimit(RLIMIT_AS, &cap) != 0)
            ::_exit(2);
        const std::string result = CompileResult(project);
        for (std::size_t written = 0; written < result.size();) {
            const ssize_t count = ::write(pipe[1], result.data() + written, result.size() - written);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0)
                ::_exit(3);
            written += static_cast<std::size_t>(count);
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    char chunk[65536];
    for (;;) {
        const ssize_t count = ::read(pipe[0], chunk, sizeof chunk);
        if (count > 0)
            run.result.append(chunk, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        run.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    return run;
}

// A project of the JSON flavour of an event-execution file ("VMFileType"
// "3"), whose file and verbose log are long JSON texts.
std::string JsonFlavourProject(int statements)
{
    ProjectBuilder builder;
    builder.Configure(BasicConfiguration("3")).Configure("DebugMessage", "true");
    builder.Variables({VariableRow(-1, "a", "1").Set("eventType", 1), VariableRow(-1, "b", "2")});
    for (int no = 1; no <= statements; ++no)
        builder.Statement(no, "a==" + std::to_string(no % 100) + "@b=" + std::to_string(no));
    return builder.Text();
}

TEST(ExhaustedMemory, EveryCapGivesAWholeResult)
{
    if (UnderSanitizer)
        GTEST_SKIP() << "a sanitizer's shadow memory takes terabytes of address space, past any cap worth "
                        "testing; scripts/memory-test.sh runs this test in a build without sanitizers";
    const std::string project = JsonFlavourProject(2000);
    // Compiled here first, as by a host that has compiled before: what the
    // library makes once, the prepared result included, is there in every
    // child.
    const std::string complete = CompileResult(project);
    ASSERT_EQ(complete.rfind(R"({"binBase64File":"")", 0), std::string::npos) << complete.substr(0, 300);

    // From too little for the compile to start, two MiB at a time, until
    // the compile has run whole three times in a row: memory runs out at
    // every stage on the way, the writing of the file and of the result JSON
    // included.
    constexpr std::size_t MiB = std::size_t{1} << 20;
    int exhausted = 0;
    int wholeInARow = 0;
    for (std::size_t headroom = MiB; wholeInARow < 3 && headroom <= 512 * MiB; headroom += 2 * MiB) {
        const CappedCompile run = CompileUnderCap(project, headroom);
        const std::string what = "headroom " + std::to_string(headroom / MiB) + " MiB";
        EXPECT_TRUE(run.exited) << what << ": signal " << run.signal;
        if (run.result == complete) {
            ++wholeInARow;
            continue;
        }
        wholeInARow = 0;
        ++exhausted;
        rapidjson::Document answer;
        answer.Parse(run.result.c_str());
        EXPECT_FALSE(answer.HasParseError()) << what << ": " << run.result.substr(0, 300);
        EXPECT_NE(run.result.find(ExhaustedMemoryText), std::string::npos) << what << ": " << run.result.substr(0, 300);
    }
    EXPECT_EQ(wholeInARow, 3);
    EXPECT_GT(exhausted, 0);
}

}  // namespace
