/*
 * Checks how message codes become reported messages: the table behind GetMessageText, the decimal
 * writing of numbers, and the two routes into a log, ReportMessage and GuardInternal. The logging
 * tests fill a fresh QuietLog and read it back by level through MessagesAt, so a code's level
 * shows in which list its message lands.
 */
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <string>
#include <vector>

#include "MessageTable.h"
#include "Messages.h"

namespace {

TEST(MessageTable, DescribesEachCodeOnce)
{
    EXPECT_EQ(GetMessageText(2014), "剩余灯的个数为0");
    EXPECT_EQ(GetMessageText(1000), "输入json格式有问题，解析文件失败");
    EXPECT_EQ(GetMessageText(2004), "区域名称重复");
    EXPECT_EQ(GetMessageText(2005), "表数据错误");
    EXPECT_EQ(GetMessageText(1101), "语句序号未填写或不合法");
    // A code without a row yields an empty text, not a failure. The loop below therefore refuses
    // empty descriptions, which would look just like an unknown code.
    EXPECT_EQ(GetMessageText(2015), "");
    EXPECT_EQ(GetMessageText(0), "");
    EXPECT_EQ(GetMessageText(-1), "");

    std::set<int32_t> codes;
    for (const MessageTableRow& row : MessageTable) {
        EXPECT_TRUE(codes.insert(row.code).second) << row.code;
        EXPECT_NE(std::string(row.description), "") << row.code;
    }
}

TEST(MessageTable, NumbersAreWrittenInDecimal)
{
    // The smallest 32-bit value has no positive counterpart, so a conversion that negates before
    // taking digits would overflow here.
    EXPECT_EQ(IntToString(-2147483648), "-2147483648");
    EXPECT_EQ(IntToString(2147483647), "2147483647");
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-7), "-7");
}

TEST(MessageTable, ReportsCarryTheDescriptionAndTheLevelOfTheirCode)
{
    QuietLog log;
    log.SetVerbose(true);
    ReportMessage(log, 2004, -1, -1, "区域名称<客厅>重复", {{"regionName", "客厅"}});
    ReportMessage(log, 2006, 12, 3, "语句格式错误", {{"tokenValue", "所有灯"}});
    ReportMessage(log, 2000, 4, 0, "灯的个数超过限制", {});

    const auto& warnings = MessagesAt(log, WarningLevel);
    ASSERT_EQ(warnings.size(), 1u);
    ExpectMessage(warnings[0], {2004, "区域名称<客厅>重复", {{"regionName", "客厅"}}});
    // The description is looked up by code and stays general, while the text given by the caller
    // names the region 客厅.
    EXPECT_EQ(warnings[0].codeDesc, "区域名称重复");

    const auto& errors = MessagesAt(log, ErrorLevel);
    ASSERT_EQ(errors.size(), 2u);
    ExpectMessage(errors[0], {2006, "语句格式错误", {{"tokenValue", "所有灯"}}, 12, 3});
    EXPECT_EQ(errors[0].codeDesc, "语句格式错误");
    ExpectMessage(errors[1], {2000, "灯的个数超过限制", {}, 4, 0});
}

// A warning reaches a log that is not verbose not at all; errors always do.
TEST(MessageTable, WarningsNeedAVerboseLog)
{
    QuietLog log;
    ReportMessage(log, 2004, -1, -1, "区域名称<客厅>重复", {{"regionName", "客厅"}});
    EXPECT_TRUE(MessagesAt(log, WarningLevel).empty());
    ReportMessage(log, 2005, -1, -1, "表<appVariable>数据错误", {{"tableName", "appVariable"}});
    EXPECT_EQ(MessagesAt(log, ErrorLevel).size(), 1u);
}

// A throw ends in the guard as the internal error of its operation, at the
// place given; without a log it ends there all the same.
TEST(MessageTable, TheGuardTurnsAThrowIntoTheInternalError)
{
    QuietLog log;
    EXPECT_TRUE(GuardInternal(&log, "Quillet::PreAnalyze", 3, NotInStatement, [] {}));
    // Must precede the throwing calls, which leave errors in this same log.
    EXPECT_FALSE(log.HasError());
    // An int is no std::exception, so the guard has to catch any type, not just the standard ones
    // like bad_alloc below.
    EXPECT_FALSE(GuardInternal(&log, "Quillet::PreAnalyze", 3, NotInStatement, [] { throw 1; }));
    EXPECT_FALSE(GuardInternal(&log, "createObject", 4, 6, [] { throw std::bad_alloc(); }));
    const std::vector<CompileMessageInfo>& errors = MessagesAt(log, ErrorLevel);
    ASSERT_EQ(errors.size(), 2u);
    ExpectMessage(errors[0], {10000, "编译器内部错误：Quillet::PreAnalyze！", {}, 3});
    ExpectMessage(errors[1], {10000, "编译器内部错误：createObject！", {}, 4, 6});

    EXPECT_FALSE(GuardInternal(nullptr, "createObject", NotInStatement, NotInStatement, [] { throw 1; }));
}

}  // namespace
