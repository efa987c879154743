#pragma once

#include <string>
#include <vector>

#include "Export.h"
#include "output/ILC.h"

class OutPut;

// The compile driver: one compile per call, from the project text to the
// result JSON. Its only state is the two output paths. Never throws: an
// exception inside a compile becomes an internal-error message in the log.
class LC : public ILC {
public:
    bool Compile(const std::string& project, std::string& result) override;
    void SetOutputPaths(const std::string& binFilePath, const std::string& logFilePath) override;

private:
    // The packed bytes (when there are any) and the texts of every message
    // that is not of level "message".
    void WriteOutputFiles(const std::vector<unsigned char>& bytes, const OutPut& output) const;

    std::string binFilePath;
    std::string logFilePath;
};

// A new driver with empty paths; the host deletes it.
RULE_EXPORT ILC* newLC();
