// Command-line host of the rule compiler: reads a project JSON file, compiles
// it through the core library's driver and prints the result JSON.

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "driver/ILC.h"
#include "platform/Path.h"

namespace {

constexpr int ExitCompileError = 1;
constexpr int ExitUsage = 2;
constexpr int ExitOutputFile = 3;

const char* const Usage = "usage: rulec [--bin FILE] [--log FILE] PROJECT.json\n"
                          "\n"
                          "Compiles the project (a UTF-8 JSON file) and prints the result JSON on\n"
                          "standard output: \"binBase64File\" (the packed file in Base64, empty when\n"
                          "none was made) and \"log\" (the compile messages, grouped by level: the\n"
                          "errors, and the other levels only when \"DebugMessage\" is \"true\").\n"
                          "\n"
                          "  --bin FILE   also write the packed file to FILE (only when one was made)\n"
                          "  --log FILE   also write the texts of the debug, warning and error\n"
                          "               messages of the log to FILE, one per line, in GBK\n"
                          "  --help       print this text\n"
                          "\n"
                          "Exit status: 0 when the compile reported no error, 1 when it did, 2 when\n"
                          "the arguments or the project file could not be used (nothing is written,\n"
                          "also when --bin or --log is given twice, when a file of --bin or --log is\n"
                          "the project file itself, or when --bin and --log name the same file), 3\n"
                          "when a file of --bin or --log could not be written, whether the compile\n"
                          "reported an error or not (the result JSON is printed all the same;\n"
                          "standard error names the file).\n";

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
            std::string& file = argument == "--bin" ? options.binFile : options.logFile;
            // A second file would replace the first without a word.
            if (!file.empty()) {
                std::cerr << "rulec: " << argument << " may be given only once\n";
                return false;
            }
            file = argv[++i];
            if (file.empty()) {
                std::cerr << "rulec: " << argument << " needs a file name\n";
                return false;
            }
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

// Closes the file descriptor it holds.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : m_descriptor(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

// The longest project read: several times the largest project the benchmark
// writes (100,000 statements in under 20 MB), so that an endless input, such
// as /dev/zero, is refused before it exhausts the memory.
constexpr std::size_t MostProjectBytes = std::size_t{128} << 20;

// The project file's text and identity; false, after giving the reason, when
// it cannot be read (a directory included) or is longer than MostProjectBytes.
bool ReadProject(const std::string& path, std::string& text, struct stat& identity)
{
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    int error = 0;
    if (file.Get() < 0 || ::fstat(file.Get(), &identity) != 0)
        error = errno;
    else if (S_ISDIR(identity.st_mode))
        error = EISDIR;
    const bool regular = error == 0 && S_ISREG(identity.st_mode);
    bool tooLong = regular && static_cast<std::uintmax_t>(identity.st_size) > MostProjectBytes;
    // A text grown while reading would keep up to twice its size through the
    // compile: a regular file is read into room of its size.
    if (regular && !tooLong)
        text.reserve(static_cast<std::size_t>(identity.st_size));
    char chunk[65536];
    while (error == 0 && !tooLong) {
        const ssize_t count = ::read(file.Get(), chunk, sizeof chunk);
        if (count > 0) {
            tooLong = text.size() + static_cast<std::size_t>(count) > MostProjectBytes;
            if (!tooLong)
                text.append(chunk, static_cast<std::size_t>(count));
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            error = errno;
        }
    }
    if (error != 0)
        std::cerr << "rulec: cannot read " << path << ": " << std::strerror(error) << "\n";
    else if (tooLong)
        std::cerr << "rulec: cannot read " << path << ": longer than " << (MostProjectBytes >> 20) << " MiB ("
                  << MostProjectBytes << " bytes)\n";
    return error == 0 && !tooLong;
}

// Whether the path, as the core opens it, names the file of `identity`
// (however it is spelled: through "..", a symbolic or a hard link).
bool IsFile(const std::string& path, const struct stat& identity)
{
    struct stat status {};
    return !path.empty() && ::stat(path.c_str(), &status) == 0 && status.st_dev == identity.st_dev &&
           status.st_ino == identity.st_ino;
}

// False, after saying why, when an output file is the project file: writing
// it would destroy the project. The core reads a '\' in the packed file's
// path as '/'.
bool OutputsSpareTheProject(const Options& options, const struct stat& project)
{
    const struct {
        const char* what;
        const std::string& path;
        std::string opened;
    } outputs[] = {
        {"packed file", options.binFile, platform::NativePath(options.binFile)},
        {"log file", options.logFile, options.logFile},
    };
    bool spared = true;
    for (const auto& output : outputs) {
        if (IsFile(output.opened, project)) {
            std::cerr << "rulec: the " << output.what << " " << output.path << " is the project file "
                      << options.project << "; nothing written\n";
            spared = false;
        }
    }
    return spared;
}

// Where a file is written: the device and inode of the file, or, for a file
// not there yet, of the directory that will hold it, and its name there.
struct WrittenFile {
    dev_t device = 0;
    ino_t inode = 0;
    std::string name;  // empty for a file that is there

    bool operator==(const WrittenFile& other) const
    {
        return device == other.device && inode == other.inode && name == other.name;
    }
};

// The file that writing to `path` creates or replaces; false when no
// directory can hold it, so that writing fails. A symbolic link to a file not
// there yet is written at its target.
bool FileWrittenAt(std::string path, WrittenFile& file)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        file = {status.st_dev, status.st_ino, ""};
        return true;
    }
    constexpr int MostLinks = 40;  // as the system follows them
    for (int links = 0; links < MostLinks && ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode); ++links) {
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) == sizeof target)
            return false;
        const std::string to(target, static_cast<std::size_t>(length));
        const std::size_t slash = path.rfind('/');
        path = to[0] == '/' || slash == std::string::npos ? to : path.substr(0, slash + 1) + to;
    }
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || ::stat(directory.c_str(), &status) != 0)
        return false;
    file = {status.st_dev, status.st_ino, name};
    return true;
}

// False, after saying why, when --bin and --log name the same file: the log,
// written last, would replace the packed file.
bool OutputsApart(const Options& options)
{
    WrittenFile bin;
    WrittenFile log;
    if (options.binFile.empty() || options.logFile.empty() ||
        !FileWrittenAt(platform::NativePath(options.binFile), bin) || !FileWrittenAt(options.logFile, log) ||
        !(bin == log))
        return true;
    std::cerr << "rulec: the log file " << options.logFile << " is the packed file " << options.binFile
              << "; nothing written\n";
    return false;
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
    std::string project;
    struct stat identity {};
    if (!ReadProject(options.project, project, identity) || !OutputsSpareTheProject(options, identity) ||
        !OutputsApart(options))
        return ExitUsage;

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
