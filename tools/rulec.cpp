// Command-line host of the rule compiler: reads a project JSON file, compiles
// it through the core library's driver and prints the result JSON.

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "output/ILC.h"

namespace {

constexpr int ExitCompileError = 1;
constexpr int ExitUsage = 2;
constexpr int ExitOutputFile = 3;

const char* const Usage =
    "usage: rulec [--bin FILE] [--log FILE] PROJECT.json\n"
    "\n"
    "Compiles the project (a UTF-8 JSON file) and prints the result JSON on\n"
    "standard output: \"binBase64File\" (the packed file in Base64, empty when\n"
    "none was made) and \"log\" (every compile message, grouped by level).\n"
    "\n"
    "  --bin FILE   also write the packed file to FILE (only when one was made)\n"
    "  --log FILE   also write the texts of the debug, warning and error\n"
    "               messages to FILE, one per line, in GBK\n"
    "  --help       print this text\n"
    "\n"
    "Exit status: 0 when the compile reported no error, 1 when it did, 2 when\n"
    "the arguments or the project file could not be used, 3 when a file of\n"
    "--bin or --log could not be written (the result JSON is printed all the\n"
    "same; standard error names the file).\n";

struct Options {
    std::string project;
    std::string binFile;
    std::string logFile;
};

// False, after saying why, when the arguments do not make a compile.
bool ParseArguments(int argc, char** argv, Options& options, bool& help)
{
    help = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            help = true;
            return true;
        }
        if (argument == "--bin" || argument == "--log") {
            if (i + 1 >= argc) {
                std::cerr << "rulec: " << argument << " needs a file name\n";
                return false;
            }
            (argument == "--bin" ? options.binFile : options.logFile) = argv[++i];
        } else if (!argument.empty() && argument[0] == '-') {
            std::cerr << "rulec: unknown option " << argument << "\n";
            return false;
        } else if (!options.project.empty()) {
            std::cerr << "rulec: only one project file may be given\n";
            return false;
        } else {
            options.project = argument;
        }
    }
    if (options.project.empty()) {
        std::cerr << "rulec: no project file given\n";
        return false;
    }
    return true;
}

// While it lives, whatever the core writes to standard output (a line when it
// loads, its errors in GBK during a compile) goes nowhere: the result JSON
// carries every message, and standard output is kept for that alone.
class QuietStandardOutput {
public:
    QuietStandardOutput()
    {
        std::fflush(stdout);
        std::cout.flush();
        m_saved = ::dup(STDOUT_FILENO);
        const int sink = ::open("/dev/null", O_WRONLY);
        if (sink >= 0) {
            ::dup2(sink, STDOUT_FILENO);
            ::close(sink);
        }
    }
    QuietStandardOutput(const QuietStandardOutput&) = delete;
    QuietStandardOutput& operator=(const QuietStandardOutput&) = delete;
    ~QuietStandardOutput()
    {
        std::fflush(stdout);
        std::cout.flush();
        if (m_saved >= 0) {
            ::dup2(m_saved, STDOUT_FILENO);
            ::close(m_saved);
        }
    }

private:
    int m_saved = -1;
};

// The core library beside this program, loaded at run time so that what it
// prints while it loads can be kept off standard output.
ILC* NewCompiler()
{
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string directory = length > 0 ? std::string(self, static_cast<std::size_t>(length)) : "";
    directory = directory.substr(0, directory.find_last_of('/') + 1);
    void* library = nullptr;
    {
        QuietStandardOutput quiet;
        library = ::dlopen((directory + "libVantor.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (library == nullptr) {
        std::cerr << "rulec: " << ::dlerror() << "\n";
        return nullptr;
    }
    auto create = reinterpret_cast<ILC* (*)()>(::dlsym(library, "newLC"));
    return create == nullptr ? nullptr : create();
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    bool help = false;
    if (!ParseArguments(argc, argv, options, help)) {
        std::cerr << Usage;
        return ExitUsage;
    }
    if (help) {
        std::cout << Usage;
        return 0;
    }
    std::ifstream file(options.project, std::ios::binary);
    if (!file) {
        std::cerr << "rulec: cannot read " << options.project << "\n";
        return ExitUsage;
    }
    // Through a string stream, whose text comes out at its size: a string
    // grown while reading would keep up to twice that through the compile.
    const std::string project = [&file] {
        std::ostringstream read;
        read << file.rdbuf();
        return read.str();
    }();

    std::unique_ptr<ILC> compiler(NewCompiler());
    if (compiler == nullptr) {
        std::cerr << "rulec: the compiler could not be created\n";
        return ExitUsage;
    }
    compiler->SetOutputPaths(options.binFile, options.logFile);

    std::string result;
    bool succeeded = false;
    {
        QuietStandardOutput quiet;
        succeeded = compiler->Compile(project, result);
    }

    std::cout << result << "\n";
    const int failed = compiler->FailedOutputFiles();
    if (failed & BinaryOutputFile)
        std::cerr << "rulec: cannot write the packed file " << options.binFile << "\n";
    if (failed & LogOutputFile)
        std::cerr << "rulec: cannot write the log file " << options.logFile << "\n";
    if (failed != NoOutputFile)
        return ExitOutputFile;
    return succeeded ? 0 : ExitCompileError;
}
