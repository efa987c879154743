// Loading a project into the store, and loading it then running the front
// end over its statements, against RapidJSON's parse of the same text, for
// projects of 1,000, 10,000 and 100,000 statements.
//
//   load_bench [Google Benchmark options]   times all three (use
//                                           --benchmark_repetitions=N for medians)
//   load_bench --write N FILE               writes the project of N statements
//                                           (GBK) to FILE
//   load_bench --once load|frontend|parse|none FILE
//                                           reads FILE, then loads it, loads it
//                                           and runs the front end, parses it or
//                                           does nothing more, for measuring peak
//                                           memory with /usr/bin/time -v

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "CoreLoadLine.h"
#include "ProjectGenerator.h"
#include "driver/FrontEnd.h"
#include "model/GlobalServices.h"
#include "rapidjsonhelper/JsonBase.h"
#include "store/Data.h"

namespace {

// The project as the store gets it, in GBK; made once per size.
const std::string& ProjectText(int statements)
{
    static std::map<int, std::string> texts;
    auto entry = texts.find(statements);
    if (entry == texts.end())
        entry = texts.emplace(statements, GlobalCodeConvert->Utf8ToAnsi(GenerateProject(statements, statements / 10)))
                    .first;
    return entry->second;
}

bool Load(const std::string& text)
{
    Data data(text);
    return !data.GetLanguageDebug()->HasError();
}

bool LoadAndRunFrontEnd(const std::string& text)
{
    Data data(text);
    if (data.GetLanguageDebug()->HasError())
        return false;
    RunFrontEnd(&data);
    return !data.GetLanguageDebug()->HasError();
}

bool Parse(const std::string& text)
{
    ORLIX::RapidJsonHelper::GbkDocument document;
    return ORLIX::RapidJsonHelper::ParseJson(text, document);
}

void BM_Load(benchmark::State& state)
{
    const std::string& text = ProjectText(static_cast<int>(state.range(0)));
    if (!Load(text))
        state.SkipWithError("the project does not load without error");
    for (auto _ : state)
        benchmark::DoNotOptimize(Load(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_FrontEnd(benchmark::State& state)
{
    const std::string& text = ProjectText(static_cast<int>(state.range(0)));
    if (!LoadAndRunFrontEnd(text))
        state.SkipWithError("the project does not pass the front end without error");
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadAndRunFrontEnd(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

void BM_Parse(benchmark::State& state)
{
    const std::string& text = ProjectText(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(Parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrontEnd)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Parse)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int RunOnce(const char* what, const char* path)
{
    const std::string text = ReadText(path);
    if (std::strcmp(what, "load") == 0)
        return Load(text) ? 0 : 1;
    if (std::strcmp(what, "frontend") == 0)
        return LoadAndRunFrontEnd(text) ? 0 : 1;
    if (std::strcmp(what, "parse") == 0)
        return Parse(text) ? 0 : 1;
    return std::strcmp(what, "none") == 0 ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv)
{
    RestoreStandardOutput();
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0)
        return WriteText(ProjectText(std::atoi(argv[2])), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0)
        return RunOnce(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
