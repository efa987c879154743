/*
 * Checks how messages collected in a LanguageDebug become the JSON result of an OutPut, and how
 * that JSON is read back. SetLog turns the messages into one container per level, ToJsonString
 * writes them and FromJsonString restores them. The expected strings fix member order and spelling
 * exactly, so a change in either breaks the first test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/LanguageDebug.h"
#include "model/MessageCodeTable.h"
#include "model/OutPut.h"

namespace {

// Reduces the log to its level names in stored order, which is enough to check grouping and
// sorting.
std::vector<std::string> Types(const OutPut& output)
{
    std::vector<std::string> types;
    for (const LogContainer& container : output.log.items)
        types.push_back(container.type);
    return types;
}

class OutPutTest : public ::testing::Test {
protected:
    // Runs before each test and removes the output callback, so that messages are only collected.
    OutPutTest() { log.SetOutputCallback(nullptr); }

    LanguageDebug log;
    OutPut output;
};

// The error is reported first, yet the debug container comes first in the output: order follows
// the level, not the time of reporting. Print leaves msgCode, rowNo and pos at -1, while ReportAt
// fills in code 5300 and its description from the message row.
TEST_F(OutPutTest, WritesTheLevelsInAscendingOrderByteForByte)
{
    log.SetVerbose(true);
    log.ReportAt(MessageRow::SyntaxError, 4, 7, "语法错误{誠}", 3);
    log.Print("开始预编译!", 1);
    output.binBase64File = "AQI=";
    output.SetLog(log.GetMessages());
    EXPECT_EQ(output.ToJsonString(), "{\"binBase64File\":\"AQI=\",\"log\":["
                                     "{\"type\":\"debug\",\"message\":[{\"msgCode\":-1,\"rowNo\":-1,\"pos\":-1,"
                                     "\"text\":\"  开始预编译!\",\"codeDesc\":\"\",\"keywords\":{}}]},"
                                     "{\"type\":\"error\",\"message\":[{\"msgCode\":5300,\"rowNo\":4,\"pos\":7,"
                                     "\"text\":\"语法错误{誠}\",\"codeDesc\":\"语法错误\",\"keywords\":{}}]}]}");
}

// Levels 0 to 3 are debug, message, warning and error. Without verbose, levels 0 to 2 are dropped,
// so {0, 1, 2} leaves nothing. Sorting is by number: {5, -1, 3} gives "-1", "error", "5".
TEST_F(OutPutTest, NamesEveryLevelThatHoldsMessages)
{
    struct Case {
        bool verbose;
        std::vector<int> levels;
        std::vector<std::string> types;
    };
    const std::vector<Case> cases = {
        {false, {}, {}},
        {false, {3, 3}, {"error"}},
        {false, {0, 1, 2}, {}},
        {true, {3, 0}, {"debug", "error"}},
        {true, {2, 1, 0, 3}, {"debug", "message", "warning", "error"}},
        // Levels without a name are named by their number.
        {true, {5, -1, 3}, {"-1", "error", "5"}},
    };
    for (const Case& c : cases) {
        // Each case needs a log of its own, or the messages of earlier cases would be counted too.
        LanguageDebug fresh;
        fresh.SetOutputCallback(nullptr);
        fresh.SetVerbose(c.verbose);
        for (int level : c.levels)
            fresh.ReportText("m", level);
        OutPut result;
        result.SetLog(fresh.GetMessages());
        EXPECT_EQ(Types(result), c.types);
    }
}

TEST_F(OutPutTest, EmptyLogWritesAnEmptyArray)
{
    output.SetLog(log.GetMessages());
    EXPECT_EQ(output.ToJsonString(), "{\"binBase64File\":\"\",\"log\":[]}");
}

// The second call does not replace or merge: it adds another error container holding both
// messages, while the first still has the single message it was given.
TEST_F(OutPutTest, SetLogAppendsCopiesToEntriesAlreadyThere)
{
    log.ReportText("first", 3);
    output.SetLog(log.GetMessages());
    log.ReportText("second", 3);
    output.SetLog(log.GetMessages());
    ASSERT_EQ(output.log.items.size(), 2u);
    EXPECT_EQ(output.log.items[0].message.items.size(), 1u);
    EXPECT_EQ(output.log.items[1].message.items.size(), 2u);
}

TEST_F(OutPutTest, ReadsBackWhatItWrote)
{
    log.SetVerbose(true);
    log.ReportAtWithKeywords(MessageRow::EmptyVariableName, 2, -1, "变量{誠}", {{"variableName", "誠"}}, 3);
    log.ReportText("version", 1);
    output.binBase64File = "AQI=";
    output.SetLog(log.GetMessages());
    const std::string json = output.ToJsonString();

    OutPut read;
    ASSERT_TRUE(read.FromJsonString(json));
    EXPECT_EQ(read.ToJsonString(), json);
    EXPECT_EQ(Types(read), (std::vector<std::string>{"message", "error"}));
}

// A missing string member stays empty, null becomes "lc_str_null" and a value of another type
// becomes "lc_str_invalid". An array element that is no object, such as the 7, still yields a
// container with an empty type, and reading succeeds in all these cases.
TEST_F(OutPutTest, ReadsMembersByTheMissingValueRule)
{
    struct Case {
        const char* json;
        std::string binBase64File;
        std::vector<std::string> types;
    };
    const std::vector<Case> cases = {
        {R"({"binBase64File":5})", "lc_str_invalid", {}},
        {R"({"binBase64File":null,"log":null})", "lc_str_null", {}},
        {R"({"log":[{"type":3,"message":null},{"message":[1]},7]})", "", {"lc_str_invalid", "", ""}},
        {R"("text")", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        OutPut read;
        ASSERT_TRUE(read.FromJsonString(c.json));
        EXPECT_EQ(read.binBase64File, c.binBase64File);
        EXPECT_EQ(Types(read), c.types);
    }
}

}  // namespace
