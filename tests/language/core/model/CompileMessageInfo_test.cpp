/*
 * Checks the JSON form of a compile message's details and the ways a whole message is built. One
 * sample object and its expected text serve the writing, reading and copying tests, so the two
 * must be changed together. Further tables feed the reader odd input and run the CompileMessage
 * builders, which fill the same details and add a level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/CompileMessage.h"
#include "model/CompileMessageInfo.h"

namespace {

// The quotes inside text must come out escaped. The keywords start with variableName but are
// written with tableName first, which shows that the output is ordered by name and not by
// insertion.
CompileMessageInfo SampleMessage()
{
    CompileMessageInfo info;
    info.msgCode = 3060;
    info.rowNo = 12;
    info.pos = 3;
    info.text = "变量表中变量{誠\"x\"}重复定义！";
    info.codeDesc = "变量重定义";
    info.keywords.items = {{"variableName", "誠"}, {"tableName", "变量表"}};
    return info;
}

// GBK passes unchanged: the trail byte 5C of 誠 is no backslash to escape.
const std::string sampleJson = "{\"msgCode\":3060,\"rowNo\":12,\"pos\":3,"
                               "\"text\":\"变量表中变量{誠\\\"x\\\"}重复定义！\",\"codeDesc\":\"变量重定义\","
                               "\"keywords\":{\"tableName\":\"变量表\",\"variableName\":\"誠\"}}";

TEST(CompileMessageInfo, WritesKeysInOrderWithKeywordsByName)
{
    EXPECT_EQ(SampleMessage().ToJsonString(), sampleJson);
    // A fresh object has -1 for each number, so -1 in the reading test below means that the value
    // was not taken.
    EXPECT_EQ(CompileMessageInfo().ToJsonString(),
              "{\"msgCode\":-1,\"rowNo\":-1,\"pos\":-1,\"text\":\"\",\"codeDesc\":\"\",\"keywords\":{}}");
}

TEST(CompileMessageInfo, ReadsBackWhatItWrote)
{
    CompileMessageInfo info;
    ASSERT_TRUE(info.FromJsonString(sampleJson));
    EXPECT_EQ(info.msgCode, 3060);
    EXPECT_EQ(info.rowNo, 12);
    EXPECT_EQ(info.pos, 3);
    EXPECT_EQ(info.text, SampleMessage().text);
    EXPECT_EQ(info.codeDesc, "变量重定义");
    EXPECT_EQ(info.keywords.items, SampleMessage().keywords.items);
}

TEST(CompileMessageInfo, ReadsMembersByTheMissingValueRule)
{
    struct Case {
        const char* json;
        int msgCode;
        int rowNo;
        std::string text;
        std::string codeDesc;
        std::size_t keywords;
    };
    // A number that is quoted, too large for an int (3000000000) or written as 2.0 leaves -1. For
    // text, null and a value of another type give two different marker strings, while an absent
    // member stays empty. Of two equal keys the last wins, so msgCode is 8. Among the keywords
    // only the string member "a" is kept, hence the count of 1.
    const std::vector<Case> cases = {
        {R"({"msgCode":"5","text":null})", -1, -1, "lc_str_null", "", 0},
        {R"({"msgCode":3000000000,"rowNo":2.0,"text":5,"codeDesc":[]})", -1, -1, "lc_str_invalid", "lc_str_invalid", 0},
        {R"({"msgCode":7,"msgCode":8,"rowNo":-4,"keywords":null})", 8, -4, "", "", 0},
        {R"({"keywords":{"a":"b","c":1,"d":null},"other":1})", -1, -1, "", "", 1},
        {R"([1,2])", -1, -1, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        CompileMessageInfo info;
        // Reading succeeds even when the root is an array, which leaves the defaults in place.
        ASSERT_TRUE(info.FromJsonString(c.json));
        EXPECT_EQ(info.msgCode, c.msgCode);
        EXPECT_EQ(info.rowNo, c.rowNo);
        EXPECT_EQ(info.pos, -1);
        EXPECT_EQ(info.text, c.text);
        EXPECT_EQ(info.codeDesc, c.codeDesc);
        EXPECT_EQ(info.keywords.items.size(), c.keywords);
    }
}

TEST(CompileMessageInfo, CopiesAreDeep)
{
    CompileMessageInfo original = SampleMessage();
    CompileMessageInfo copy = original;
    // Both changes are made to the original after copying, so a shared keyword map or string would
    // alter the copy's row.
    original.keywords.items["tableName"] = "函数表";
    original.text.clear();
    EXPECT_EQ(copy.ToJsonString(), sampleJson);
}

TEST(CompileMessage, BuildersSetLevelCodeRowAndKeywords)
{
    const CompileMessage::KeywordMap keywords = {{"logicNo", "4"}};
    struct Case {
        const char* name;
        CompileMessage message;
        int level;
        int msgCode;
        std::string codeDesc;
        int rowNo;
        int pos;
        std::size_t keywords;
    };
    // The index selects a table entry that supplies code and description: 54 gives 3404 and 105
    // gives 5201. Index 181 has no entry, so it becomes the code itself with an empty description.
    // The builders without a position leave row and column at -1.
    const std::vector<Case> cases = {
        {"FromIndex", CompileMessage::FromIndex(54, "t", 2), 2, 3404, "逻辑语句为空", -1, -1, 0},
        {"ErrorFromIndex", CompileMessage::ErrorFromIndex(53, "t", keywords), 3, 3403, "逻辑编号不唯一", -1, -1, 1},
        {"FromIndexAt", CompileMessage::FromIndexAt(105, 6, 2, "t", keywords, 1), 1, 5201, "出现非法操作符", 6, 2, 1},
        {"FromIndexAt outside the table", CompileMessage::FromIndexAt(181, 6, 2, "t", {}, 3), 3, 181, "", 6, 2, 0},
        {"FromCode", CompileMessage::FromCode(10, 1, 2, "t", "说明", keywords, 0), 0, 10, "说明", 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.message.level, c.level);
        EXPECT_EQ(c.message.info.msgCode, c.msgCode);
        EXPECT_EQ(c.message.info.codeDesc, c.codeDesc);
        EXPECT_EQ(c.message.info.rowNo, c.rowNo);
        EXPECT_EQ(c.message.info.pos, c.pos);
        EXPECT_EQ(c.message.info.text, "t");
        EXPECT_EQ(c.message.info.keywords.items.size(), c.keywords);
    }
}

TEST(CompileMessage, SetOutsideTheTableKeepsTheDescription)
{
    CompileMessage message = CompileMessage::FromIndex(0, "a", 3);
    // -7 is no table index, so it is stored as the code, while the description set from index 0
    // stays.
    message.Set(-7, 1, 1, "b", message.info.keywords.items, 2);
    EXPECT_EQ(message.info.msgCode, -7);
    EXPECT_EQ(message.info.codeDesc, "变量名为空");
    EXPECT_EQ(message.level, 2);
}

}  // namespace
