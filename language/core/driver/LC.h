#pragma once

#include <string>

#include "Export.h"
#include "driver/ILC.h"

// The compile driver: one compile per call, from the project text to the
// result JSON. Its state is the two output paths and which of those files the
// last compile could not write. Never throws: an exception inside a compile
// becomes an internal-error message in the log.
class LC : public ILC {
public:
    bool Compile(const std::string& project, std::string& result) override;
    void SetOutputPaths(const std::string& binFilePath, const std::string& logFilePath) override;
    int FailedOutputFiles() const override;

private:
    std::string binFilePath;
    std::string logFilePath;
    int failedOutputFiles = NoOutputFile;
};

// A new driver with empty paths; the host deletes it.
RULE_EXPORT ILC* newLC();
