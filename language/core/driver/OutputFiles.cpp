/*
 * Writes the two optional files independently: a failure of one sets its flag and still lets the
 * other be tried. The log is opened in binary mode, so the stored bytes and line ends reach the
 * file unchanged.
 */
#include "driver/OutputFiles.h"

#include <fstream>

#include "model/GlobalServices.h"
#include "model/ILanguageDebug.h"
#include "model/OutPut.h"
#include "model/SharedConstants.h"

namespace {

bool WriteLog(const std::string& path, const OutPut& output)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    for (const LogContainer& level : output.log.items) {
        if (level.type == LogLevelNames[MessageLevel])
            continue;
        for (const CompileMessageInfo& message : level.message.items)
            file << message.text << '\n';
    }
    // Closing flushes the buffer, so a full disk may show in fail() only after it.
    file.close();
    return !file.fail();
}

}  // namespace

int WriteOutputFiles(const std::string& binFilePath, const std::string& logFilePath,
                     const std::vector<unsigned char>& bytes, const OutPut& output)
{
    int failed = NoOutputFile;
    if (!bytes.empty() && !binFilePath.empty() && !GlobalCommonMethod->WriteVectorToFile(binFilePath, bytes))
        failed |= BinaryOutputFile;
    if (!logFilePath.empty() && !WriteLog(logFilePath, output))
        failed |= LogOutputFile;
    return failed;
}
