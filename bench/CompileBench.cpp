// Whole compiles through the driver (LC::Compile, from the UTF-8 project text
// to the result JSON) into an event-execution file, over a few objects and
// over thousands of objects, variables and functions, against luac5.4
// compiling a Lua chunk of as many comparable statements, for projects of
// 1,000, 10,000 and 60,000 statements. An event-execution file numbers its
// logic records and counts its tables in 16 bits, so a project of 100,000
// statements makes no file; 60,000 stands for the largest. luac also
// compiles a chunk of 100,000 statements. Both are timed in wall-clock time:
// luac runs as a child process (its start, about a millisecond, included).
// A compile counts only when it made a file and logged nothing (--once
// exits 1 otherwise).
//
//   compile_bench [Google Benchmark options]   times all (use
//                                              --benchmark_repetitions=N for medians)
//   compile_bench --table [RUNS]               first a table of state-machine
//                                              projects of 1,000, 3,000 and
//                                              8,000 tables, with and without
//                                              a timed row in each, and the
//                                              ratio of the two; then
//                                              the side-by-side table: each
//                                              project of 1,000, 10,000, 60,000
//                                              and 100,000 statements, without
//                                              and with a delay in each
//                                              statement, compiled
//                                              in a child process of its own
//                                              RUNS times (default 3), taking
//                                              turns with luac; medians of the
//                                              wall time, the ratio to luac and
//                                              the peak memory of the whole
//                                              process, also as a multiple of
//                                              the project text; then the
//                                              value-name project of 800 and
//                                              1,600 variables, compiled
//                                              the same way; then the
//                                              look-up projects, each at
//                                              three sizes that double,
//                                              and the projects of wide
//                                              rewrites and of rewrites
//                                              past the project's bound
//                                              (PrintRewriteTables)
//   compile_bench --write N PAIRS FILE         writes the project of N statements
//                                              over PAIRS pairs of objects (UTF-8)
//   compile_bench --write-delayed N PAIRS FILE the same with a delay in each
//                                              statement
//   compile_bench --write-lua N PAIRS FILE     writes the matching Lua chunk
//   compile_bench --write-value-names V FILE   writes the value-name project of
//                                              V variables (see
//                                              GenerateValueNameProject)
//   compile_bench --write-short-names N calls|variables FILE
//                                              writes the project of N objects
//                                              whose statements name a member
//                                              by its short name alone (see
//                                              GenerateShortNameProject)
//   compile_bench --write-written-calls N FILE writes the project of N functions
//                                              and N statements whose weekday and
//                                              time the compiler writes as calls
//                                              (see GenerateWrittenCallProject)
//   compile_bench --write-regions N FILE       writes the project of N region
//                                              phrases (see GenerateRegionProject)
//   compile_bench --write-wide LIGHTS N FILE   writes the project of N statements
//                                              that each switch on LIGHTS lights
//   compile_bench --write-macro-fan V N FILE   writes the project of a macro of
//                                              V statements called by N
//   compile_bench --write-split N LIGHTS FILE  writes the project of N statements
//                                              of 256 alternatives over LIGHTS lights
//   compile_bench --write-machine N timed|untimed FILE
//                                              writes the state-machine project
//                                              of N tables, with or without timers
//   compile_bench --once compile|none FILE     reads FILE, then compiles it or does
//                                              nothing more, for measuring peak
//                                              memory with /usr/bin/time -v

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "CoreLoadLine.h"
#include "ProjectGenerator.h"
#include "driver/LC.h"

extern char** environ;

namespace {

// Pairs of a light and a sensor: a few objects, and the thousands of a real
// installation (4,000 objects, 6,001 variables, 4,000 functions).
constexpr int FewPairs = 3;
constexpr int ManyPairs = 2000;

// The largest number of statements benchmarked that one file holds.
constexpr int LargestFile = 60000;

// The largest project, which is timed up to the refusal of its file.
constexpr int LargestProject = 100000;

const char* const Luac = "luac5.4";
const char* const LuacMissing = "luac5.4 failed or is not installed (apt-get install lua5.4)";

const std::string& ProjectText(int statements, int pairs, bool delays = false)
{
    static std::map<std::tuple<int, int, bool>, std::string> texts;
    const std::tuple<int, int, bool> key(statements, pairs, delays);
    auto entry = texts.find(key);
    if (entry == texts.end())
        entry = texts.emplace(key, GenerateProject(statements, pairs, delays)).first;
    return entry->second;
}

// The Lua chunks by number of statements, each written once to a file of its
// own, removed when the program ends.
class LuaFiles {
public:
    ~LuaFiles()
    {
        for (const auto& entry : paths)
            std::remove(entry.second.c_str());
    }

    const std::string& Of(int statements)
    {
        auto entry = paths.find(statements);
        if (entry == paths.end()) {
            const std::string path = "/tmp/compile_bench_" + std::to_string(::getpid()) + "_" +
                                     std::to_string(statements) + ".lua";
            WriteText(GenerateLua(statements, ManyPairs), path.c_str());
            entry = paths.emplace(statements, path).first;
        }
        return entry->second;
    }

private:
    std::map<int, std::string> paths;
};

LuaFiles luaFiles;

std::string CompileResult(const std::string& text)
{
    std::string result;
    LC().Compile(text, result);
    return result;
}

// Whether the result JSON holds a file and an empty log.
bool MadeFileWithoutMessage(const std::string& result)
{
    return result.rfind(R"({"binBase64File":"")", 0) != 0 && result.find(R"("log":[]})") != std::string::npos;
}

// One child process, its standard output and error discarded (the core's
// line at load included): whether it exited with status 0, its wall time and
// the peak resident memory of the whole process.
struct ChildRun {
    bool succeeded = false;
    double seconds = 0;
    double peakMegabytes = 0;
};

ChildRun RunChild(const std::vector<std::string>& command)
{
    std::vector<char*> arguments;
    for (const std::string& argument : command)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, arguments[0], &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        return run;
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// True when luac compiled the file without error.
bool RunLuac(const std::string& path) { return RunChild({Luac, "-o", "/dev/null", path}).succeeded; }

void BM_Compile(benchmark::State& state)
{
    const std::string& text = ProjectText(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!MadeFileWithoutMessage(CompileResult(text)))
        state.SkipWithError("the project makes no file or logs a message");
    for (auto _ : state)
        benchmark::DoNotOptimize(CompileResult(text));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_Luac(benchmark::State& state)
{
    const std::string& path = luaFiles.Of(static_cast<int>(state.range(0)));
    if (!RunLuac(path))
        state.SkipWithError(LuacMissing);
    for (auto _ : state)
        benchmark::DoNotOptimize(RunLuac(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_Compile)
    ->ArgNames({"statements", "pairs"})
    ->ArgsProduct({{1000, 10000, LargestFile}, {FewPairs, ManyPairs}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_Luac)
    ->ArgName("statements")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(LargestFile)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int RunOnce(const char* what, const char* path)
{
    const std::string text = ReadText(path);
    if (std::strcmp(what, "compile") == 0)
        return MadeFileWithoutMessage(CompileResult(text)) ? 0 : 1;
    return std::strcmp(what, "none") == 0 ? 0 : 2;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median with the format, or "-" for no values.
std::string MedianText(const std::vector<double>& values, const char* format, double divisor = 1)
{
    if (values.empty())
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, format, Median(values) / divisor);
    return text;
}

// What the runs of one project measured, and whether each made a file.
struct TableRow {
    std::vector<double> compile, luac, memory;
    bool madeFile = true;
};

// `runs` compiles of the project, each in a child process of its own
// (`compile_bench --once compile FILE`, so that its peak memory is its own),
// with luac compiling `lua` in turn when it is given.

TableRow CompileInTurns(const std::string& text, const std::string& path, int runs, const std::string* lua)
{
    WriteText(text, path.c_str());
    TableRow row;
    for (int run = 0; run < runs; ++run) {
        const ChildRun once = RunChild({"/proc/self/exe", "--once", "compile", path});
        row.madeFile = row.madeFile && once.succeeded;
        row.compile.push_back(once.seconds);
        row.memory.push_back(once.peakMegabytes);
        if (lua != nullptr) {
            const ChildRun luacRun = RunChild({Luac, "-o", "/dev/null", *lua});
            if (luacRun.succeeded)
                row.luac.push_back(luacRun.seconds);
        }
    }
    std::remove(path.c_str());
    return row;
}

// Prints the table of state-machine projects in Markdown: each project
// without and with a timer in every table, each compiled `runs` times.
void PrintMachineTable(const std::string& directory, int runs)
{
    std::printf("| tables | timers | compile | x untimed | peak memory | file |\n|---|---|---|---|---|---|\n");
    for (int tables : {1000, 3000, 8000}) {
        const std::string stem = directory + "/machine-" + std::to_string(tables);
        double untimed = 0;
        for (bool timers : {false, true}) {
            const TableRow row = CompileInTurns(GenerateMachineProject(tables, timers),
                                                stem + (timers ? "-timed" : "") + ".json", runs, nullptr);
            if (!timers)
                untimed = Median(row.compile);
            std::printf("| %d | %s | %.3f s | %.1f | %.1f MB | %s |\n", tables, timers ? "yes" : "no",
                        Median(row.compile), Median(row.compile) / untimed, Median(row.memory),
                        row.madeFile ? "made" : "none");
            std::fflush(stdout);
        }
    }
    std::printf("\n");
}

// Prints the table of the projects whose statements look names up among
// many candidates, each at three sizes that double, with the ratio of each
// compile to the one of half the size.
void PrintLookupTable(const std::string& directory, int runs)
{
    struct Lookup {
        const char* name;
        const char* unit;
        std::string (*generate)(int);
        int sizes[3];
    };
    const Lookup lookups[] = {
        {"calls by short name", "objects", [](int n) { return GenerateShortNameProject(n, true); }, {1000, 2000, 4000}},
        {"variables by short name",
         "objects",
         [](int n) { return GenerateShortNameProject(n, false); },
         {8000, 16000, 32000}},
        {"region phrases", "statements", GenerateRegionProject, {8000, 16000, 32000}},
        {"calls the compiler writes", "functions", GenerateWrittenCallProject, {4000, 8000, 16000}},
    };
    std::printf("| look-up | size | compile | x half the size | peak memory | file |\n|---|---|---|---|---|---|\n");
    for (const Lookup& lookup : lookups) {
        double half = 0;
        for (int size : lookup.sizes) {
            const TableRow row = CompileInTurns(lookup.generate(size),
                                                directory + "/lookup-" + std::to_string(size) + ".json", runs, nullptr);
            const double compile = Median(row.compile);
            char ratio[32] = "-";
            if (half > 0)
                std::snprintf(ratio, sizeof ratio, "%.1f", compile / half);
            std::printf("| %s | %d %s | %.3f s | %s | %.1f MB | %s |\n", lookup.name, size, lookup.unit, compile, ratio,
                        Median(row.memory), row.madeFile ? "made" : "none");
            std::fflush(stdout);
            half = compile;
        }
    }
    std::printf("\n");
}

// Prints two tables in Markdown: the projects whose every statement a phrase
// rewrites into 8,000 and 16,000 characters, and the projects whose
// rewrites the bound of the project refuses, each compiled `runs` times.
void PrintRewriteTables(const std::string& directory, int runs)
{
    constexpr int WideStatements = 40;
    std::printf("| statements | rewritten to | compile | peak memory | file |\n|---|---|---|---|---|\n");
    for (int lights : {1000, 2000}) {
        const TableRow row = CompileInTurns(GenerateWideRewriteProject(lights, WideStatements),
                                            directory + "/wide-" + std::to_string(lights) + ".json", runs, nullptr);
        std::printf("| %d | %d characters | %.3f s | %.1f MB | %s |\n", WideStatements, lights * CharactersPerLight,
                    Median(row.compile), Median(row.memory), row.madeFile ? "made" : "none");
        std::fflush(stdout);
    }
    std::printf("\n| project | text | compile | peak memory | file |\n|---|---|---|---|---|\n");
    const std::pair<const char*, std::string> projects[] = {
        {"a macro of 700 statements called by 700", GenerateMacroFanProject(700, 700)},
        {"80 statements of 256 alternatives over 40 lights", GenerateSplitPhraseProject(80, 40)},
    };
    int number = 0;
    for (const auto& [name, text] : projects) {
        const TableRow row = CompileInTurns(text, directory + "/bound-" + std::to_string(++number) + ".json", runs,
                                            nullptr);
        std::printf("| %s | %.1f KB | %.3f s | %.1f MB | %s |\n", name, static_cast<double>(text.size()) / 1024.0,
                    Median(row.compile), Median(row.memory), row.madeFile ? "made" : "none");
        std::fflush(stdout);
    }
    std::printf("\n");
}

// Prints the tables of the state-machine projects, of the value-name
// projects, of the look-up projects and of the rewrite projects, then the
// side-by-side table, in Markdown. The first four go first:
// a child's peak memory counts from what its parent held when it started it,
// and the parent keeps every project text of the side-by-side table.
int PrintTable(int runs)
{
    const std::string directory = "/tmp/compile_bench_" + std::to_string(::getpid());
    if (::mkdir(directory.c_str(), 0700) != 0)
        return 1;
    // First, while this process is small: a child starts with its parent's
    // resident memory, which counts towards the child's peak.
    PrintMachineTable(directory, runs);
    const bool haveLuac = RunLuac(luaFiles.Of(1000));
    if (!haveLuac)
        std::fprintf(stderr, "compile_bench: %s; the table has no luac times\n", LuacMissing);
    std::printf("| variables | value names | compile | peak memory | file |\n|---|---|---|---|---|\n");
    for (int variables : {800, 1600}) {
        const TableRow row = CompileInTurns(GenerateValueNameProject(variables),
                                            directory + "/value-names-" + std::to_string(variables) + ".json", runs,
                                            nullptr);
        std::printf("| %d | %d | %.3f s | %.1f MB | %s |\n", variables, variables * ValueNamesPerVariable,
                    Median(row.compile), Median(row.memory), row.madeFile ? "made" : "none");
        std::fflush(stdout);
    }
    std::printf("\n");
    PrintLookupTable(directory, runs);
    PrintRewriteTables(directory, runs);
    std::printf("| statements | pairs | delays | compile | luac | ratio | peak memory | x text | file |\n"
                "|---|---|---|---|---|---|---|---|---|\n");
    for (int statements : {1000, 10000, LargestFile, LargestProject}) {
        const std::string& lua = luaFiles.Of(statements);
        for (const auto& [pairs, delays] : {std::make_pair(FewPairs, false), std::make_pair(FewPairs, true),
                                            std::make_pair(ManyPairs, false), std::make_pair(ManyPairs, true)}) {
            const std::string& text = ProjectText(statements, pairs, delays);
            const std::string path = directory + "/" + std::to_string(statements) + "-" + std::to_string(pairs) +
                                     (delays ? "-delayed" : "") + ".json";
            const TableRow row = CompileInTurns(text, path, runs, haveLuac ? &lua : nullptr);
            const double textMegabytes = static_cast<double>(text.size()) / (1024.0 * 1024.0);
            const std::string ratio = row.luac.empty() ? "-" : MedianText(row.compile, "%.1f", Median(row.luac));
            std::printf("| %d | %d | %s | %.3f s | %s | %s | %.1f MB | %.1f | %s |\n", statements, pairs,
                        delays ? "yes" : "no", Median(row.compile), MedianText(row.luac, "%.3f s").c_str(),
                        ratio.c_str(), Median(row.memory), Median(row.memory) / textMegabytes,
                        row.madeFile ? "made" : "none");
            std::fflush(stdout);
        }
    }
    ::rmdir(directory.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    RestoreStandardOutput();
    if (argc == 5 && std::strcmp(argv[1], "--write") == 0)
        return WriteText(GenerateProject(std::atoi(argv[2]), std::atoi(argv[3])), argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--write-delayed") == 0)
        return WriteText(GenerateProject(std::atoi(argv[2]), std::atoi(argv[3]), true), argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--write-lua") == 0)
        return WriteText(GenerateLua(std::atoi(argv[2]), std::atoi(argv[3])), argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--write-value-names") == 0)
        return WriteText(GenerateValueNameProject(std::atoi(argv[2])), argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "--write-short-names") == 0 &&
        (std::strcmp(argv[3], "calls") == 0 || std::strcmp(argv[3], "variables") == 0))
        return WriteText(GenerateShortNameProject(std::atoi(argv[2]), std::strcmp(argv[3], "calls") == 0), argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--write-written-calls") == 0)
        return WriteText(GenerateWrittenCallProject(std::atoi(argv[2])), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--write-regions") == 0)
        return WriteText(GenerateRegionProject(std::atoi(argv[2])), argv[3]);
    if (argc == 5 && std::strcmp(argv[1], "--write-wide") == 0)
        return WriteText(GenerateWideRewriteProject(std::atoi(argv[2]), std::atoi(argv[3])), argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--write-macro-fan") == 0)
        return WriteText(GenerateMacroFanProject(std::atoi(argv[2]), std::atoi(argv[3])), argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--write-split") == 0)
        return WriteText(GenerateSplitPhraseProject(std::atoi(argv[2]), std::atoi(argv[3])), argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--write-machine") == 0 &&
        (std::strcmp(argv[3], "timed") == 0 || std::strcmp(argv[3], "untimed") == 0))
        return WriteText(GenerateMachineProject(std::atoi(argv[2]), std::strcmp(argv[3], "timed") == 0), argv[4]);
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0)
        return RunOnce(argv[2], argv[3]);
    if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "--table") == 0)
        return PrintTable(argc == 3 ? std::max(1, std::atoi(argv[2])) : 3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
