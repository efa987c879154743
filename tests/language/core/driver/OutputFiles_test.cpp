/*
 * Checks how WriteOutputFiles writes a packed file and a text log, and how its return value tells
 * which of the two failed. The tests share the paths of the OutputPathsTest fixture and read the
 * files back from disk. SampleOutput supplies a log whose texts carry their level number, so the
 * content read back shows which levels were written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "OutputPaths.h"
#include "ProjectFiles.h"
#include "driver/OutputFiles.h"
#include "model/ILanguageDebug.h"
#include "model/OutPut.h"

namespace {

// A log of every level, "message" holding the one text that is not written.
OutPut SampleOutput()
{
    CompileMessageMap messages;
    for (int level = DebugLevel; level <= ErrorLevel; ++level) {
        CompileMessageInfo info;
        info.text = "等级" + std::to_string(level);
        messages[level].items.push_back(info);
    }
    OutPut output;
    output.SetLog(messages);
    return output;
}

class OutputFilesTest : public OutputPathsTest {};

TEST_F(OutputFilesTest, SaysWhichFileCouldNotBeWritten)
{
    const std::vector<unsigned char> bytes = {0x00, 0x0A, 0xFF, 0x0D};
    const std::vector<unsigned char> none;
    struct Case {
        const char* name;
        bool withBytes;
        bool binWritable;
        bool logWritable;
        // Expected return value, a set of flags: when both writes fail, the two are joined with |.
        int failed;
    };
    const Case cases[] = {
        {"both written", true, true, true, NoOutputFile},
        {"packed file fails", true, false, true, BinaryOutputFile},
        {"log fails", true, true, false, LogOutputFile},
        {"both fail", true, false, false, BinaryOutputFile | LogOutputFile},
        // Without bytes the packed file is not written, so it cannot fail.
        {"no bytes, bad packed path", false, false, true, NoOutputFile},
    };
    const OutPut output = SampleOutput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed before each case, or one left by an earlier case would break the
        // check that no packed file exists.
        std::remove(binPath.c_str());
        std::remove(logPath.c_str());
        const std::string bin = c.binWritable ? binPath : missingDirectory;
        const std::string log = c.logWritable ? logPath : missingDirectory;
        EXPECT_EQ(WriteOutputFiles(bin, log, c.withBytes ? bytes : none, output), c.failed);
        if (c.withBytes && c.binWritable) {
            // The length 4 is needed because the first byte is zero: built from the bare literal,
            // the string would be empty.
            EXPECT_EQ(ReadFile(binPath), std::string("\x00\x0A\xFF\x0D", 4));
        } else {
            EXPECT_FALSE(std::ifstream(binPath).good());
        }
        if (c.logWritable) {
            EXPECT_EQ(ReadFile(logPath), "等级0\n等级2\n等级3\n");
        }
    }
}

TEST_F(OutputFilesTest, EmptyPathsWriteNothingAndCannotFail)
{
    EXPECT_EQ(WriteOutputFiles("", "", {1, 2, 3}, SampleOutput()), NoOutputFile);
    EXPECT_FALSE(std::ifstream(binPath).good());
    EXPECT_FALSE(std::ifstream(logPath).good());
}

TEST_F(OutputFilesTest, ReplacesWhatTheFilesHeld)
{
    // The old contents are longer than the new, so a write that did not truncate would leave a
    // tail behind.
    std::ofstream(binPath, std::ios::binary) << "an older and longer packed file";
    std::ofstream(logPath, std::ios::binary) << "old line\nold line\nold line\n";
    EXPECT_EQ(WriteOutputFiles(binPath, logPath, {'n', 'e', 'w'}, OutPut()), NoOutputFile);
    EXPECT_EQ(ReadFile(binPath), "new");
    // A log without messages still empties the existing file.
    EXPECT_EQ(ReadFile(logPath), "");
}

}  // namespace
