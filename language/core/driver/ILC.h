#pragma once

#include <string>

// The optional files of a compile, as flags.
enum OutputFile : int {
    NoOutputFile = 0,
    BinaryOutputFile = 1,
    LogOutputFile = 2,
};

// The compile driver as a host holds it. The slot order is a contract with
// hosts built separately: never reorder, insert or remove operations; new
// ones go after the last.
class ILC {
public:
    virtual ~ILC() = default;
    // Compiles the project (UTF-8 JSON) into the result JSON (UTF-8), which
    // replaces what `result` held; true when no error was reported.
    virtual bool Compile(const std::string& project, std::string& result) = 0;
    // Where later compiles write the packed file and the message texts (GBK
    // paths); an empty path writes no file.
    virtual void SetOutputPaths(const std::string& binFilePath, const std::string& logFilePath) = 0;
    // The OutputFile flags of the files that the last Compile was to write
    // and could not; its result JSON says nothing of them.
    virtual int FailedOutputFiles() const = 0;
};
