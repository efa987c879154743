#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "language/core/driver/CompileResult.h"
#include "language/core/driver/DocsProject.h"

// Messages that name the cause as the user wrote it, at the place written:
// the quotes of a delayed statement, a text that ends in "!" without its
// quotes, and an or-term of a condition without an event variable.

namespace {

using Sets = std::vector<std::pair<std::string, std::string>>;

const char* const MacroRow = "/parameterData/systemParameterDataLc/macroData/6";
const char* const ElementRow = "/parameterData/appParameterDataLc/userElementConfig/3";

struct Expected {
    std::string project;
    std::string statement;
    Sets sets;
    int code;
    int pos;
    std::vector<std::string> named;  // each in the text
};

void ExpectOneMessage(const Expected& c)
{
    SCOPED_TRACE(c.project + ": " + c.statement);
    const Result result = CompileResult(DocsProject(c.project, c.statement, c.sets));
    ASSERT_EQ(result.codes, std::vector<int>{c.code}) << (result.texts.empty() ? "" : result.texts[0]);
    EXPECT_EQ(result.positions[0], c.pos) << result.texts[0];
    EXPECT_EQ(result.rows[0], 1);
    for (const std::string& named : c.named)
        EXPECT_NE(result.texts[0].find(named), std::string::npos) << named << " in " << result.texts[0];
    EXPECT_TRUE(result.file.empty());
}

// A quote of a delayed statement that ends its text too early or is never
// closed: 5200 at the quote as written, quoting the phrase and the text as
// written (blanks and full-width marks kept); for a phrase that a macro or a
// user element puts in place, at the call or the element.
TEST(MessagesAsWritten, TheQuotesOfADelayedStatement)
{
    const Expected cases[] = {
        // A quote not written \" ends the statement text.
        {"events",
         u8"人体感应==1@延时3分钟后(1,\"Notify(\"门开了，请关门！\")\")",
         {},
         5200,
         25,
         {u8"{延时3分钟后}", u8"{\"Notify(\"}", u8"{门开了，请关门！\")\"}"}},
        {"events",
         u8"人体感应==1@延时3分钟后 ( 1 , \"Notify(\"门开了 ，请关门！\")\" )",
         {},
         5200,
         29,
         {u8"{延时3分钟后}", u8"{门开了 ，请关门！\")\"}"}},
        {"machine", u8"人体感应==1@延时3分钟后(1,\"Notify(\"门开了\")\")", {}, 5200, 25, {u8"{门开了\")\"}"}},
        {"lights", u8"人体感应==1@延时3分钟后(1,\"Notify(\"门开了\")\")", {}, 5200, 25, {u8"{门开了\")\"}"}},
        {"events",
         u8"人体感应==1@提醒()",
         {{MacroRow, u8R"j({"key":"提醒","paramCount":0,"valueList":["延时3分钟后(1,\"Notify(\"门开了\")\")"]})j"}},
         5200,
         8,
         {u8"{延时3分钟后}"}},
        {"lights",
         u8"人体感应==1@提醒",
         {{ElementRow,
           u8R"j({"Ordinal":4,"Name":"提醒","Type":"","Description":"延时3分钟后(1,\"Notify(\"门开了\")\")"})j"}},
         5200,
         8,
         {u8"{延时3分钟后}"}},
        // A text of the delayed statement that is never closed.
        {"events",
         u8"人体感应==1@延时3分钟后(1,\"Notify(\\\"门开了)\")",
         {},
         5200,
         26,
         {u8"{延时3分钟后}", u8"{\"Notify(\\\"门开了)\"}", u8"第{10}个字符"}},
        {"machine", u8"人体感应==1@延时3分钟后(1,\"Notify(\\\"门开了)\")", {}, 5200, 26, {u8"第{10}个字符"}},
        {"events",
         u8"人体感应==1@延时3分钟后(1,\"mode==away@门厅灯=0:Notify(\\\"有人，走了)\")",
         {},
         5200,
         43,
         {u8"{\"mode==away@门厅灯=0:Notify(\\\"有人，走了)\"}"}},
        // A quote inside a text written \" as at the top level ends that
        // text: it is written \\" in a delayed statement.
        {"events",
         u8"人体感应==1@延时3分钟后(1,\"Notify(\\\"他说\\\"好\\\"\\\")\")",
         {},
         5200,
         30,
         {u8"{\\\"他说\\\"}", u8"{好}", u8"第{14}个字符", u8"\\\\\""}},
        {"events", u8"人体感应==1@延时3分钟后(1,\"Notify(\\\"a\\\"\\\"b\\\")\")", {}, 5200, 29, {u8"{\\\"a\\\"}"}},
        // One backslash too many: a \" outside every text.
        {"events",
         u8"人体感应==0@延时5分钟后(1,\"延时10秒后(2,\\\"Notify(\\\\\\\"有人\\\\\\\")\\\")\")",
         {},
         5200,
         8,
         {u8"{延时10秒后}", u8"第{9}个字符的\\\"在文本之外"}},
        {"events", u8"人体感应==1@延时3分钟后(1,\"Notify(\\\\\\\"有人\\\\\\\")\")", {}, 5200, 26, {u8"第{10}个字符"}},
    };
    for (const Expected& c : cases)
        ExpectOneMessage(c);
}

// The quotes written as the docs say compile.
TEST(MessagesAsWritten, DelayedStatementsWithTheirQuotesWrittenRightCompile)
{
    for (const char* statement : {u8R"j(人体感应==1@延时3分钟后(1,"Notify(\"他说\\"好\\"\")"))j",
                                  u8R"j(人体感应==1@延时3分钟后(1,"Notify(\"门开了，请关门！\")"))j",
                                  u8R"j(人体感应==0@延时5分钟后(1,"延时10秒后(2,\"Notify(\\"有人\\")\")"))j"}) {
        SCOPED_TRACE(statement);
        const Result result = CompileResult(DocsProject("events", statement));
        EXPECT_TRUE(result.codes.empty()) << (result.texts.empty() ? "" : result.texts[0]);
        EXPECT_FALSE(result.file.empty());
    }
}

// A text that ends in "!" written without its quotes: 5201 naming the word
// before the mark and saying that the text needs quotes.
TEST(MessagesAsWritten, ATextThatEndsInAnExclamationMarkNeedsQuotes)
{
    const std::string needsQuotes = u8"不在双引号中";
    const Expected cases[] = {
        {"events", u8"人体感应==1@Notify(门开了！)", {}, 5201, 18, {u8"{门开了}", needsQuotes}},
        {"events", u8"人体感应==1@Notify(门开了，请关门！)", {}, 5201, 22, {u8"{请关门}", needsQuotes}},
        {"events", u8"人体感应==1@Notify(Door open!)", {}, 5201, 24, {"{Door open}", needsQuotes}},
        {"machine", u8"人体感应==1@Notify(门开了！)", {}, 5201, 18, {u8"{门开了}", needsQuotes}},
        {"lights", u8"人体感应==1@客厅灯亮;门开了！;门厅灯=1", {}, 5201, 16, {u8"{门开了}", needsQuotes}},
        {"events", u8"人体感应==1@延时3分钟后(1,\"Notify(门开了！)\")", {}, 5201, 8, {u8"{门开了}", needsQuotes}},
        {"events",
         u8"人体感应==1@说(门开了！)",
         {{MacroRow, u8R"j({"key":"说","paramCount":1,"valueList":["Notify(#0)"]})j"}},
         5201,
         8,
         {u8"{门开了}", needsQuotes}},
        // After a value, a name or nothing, it stays the operator no
        // statement may use.
        {"events", u8"人体感应==1@门厅灯=1!;tank.valve=1", {}, 5201, 13, {u8"非法操作符{!}"}},
        {"events", u8"!人体感应==1@门厅灯=1", {}, 5201, 0, {u8"非法操作符{!}"}},
    };
    for (const Expected& c : cases)
        ExpectOneMessage(c);
}

// An or-term of a condition without an event variable: 5640 naming the term
// as written and where it begins, in an event-execution and a state-machine
// file.
TEST(MessagesAsWritten, AnOrTermWithoutAnEventVariableIsNamed)
{
    const Expected cases[] = {
        {"events", u8"星期六+星期日,人体感应==1@门厅灯=1", {}, 5640, 0, {u8"{星期六}"}},
        {"events", u8"人体感应==1+fullLevel==90@门厅灯=1", {}, 5640, 8, {u8"{fullLevel==90}"}},
        {"events", u8"人体感应==1 + fullLevel＝＝90@门厅灯=1", {}, 5640, 10, {u8"{fullLevel＝＝90}"}},
        {"events", u8"(人体感应==1+星期六),fullLevel==90@门厅灯=1", {}, 5640, 9, {u8"{星期六,fullLevel==90}"}},
        {"events", u8"人体感应==1+(星期六,IsDark())@门厅灯=1", {}, 5640, 9, {u8"{星期六,IsDark()}"}},
        {"events",
         u8"人体感应==1+周末()@门厅灯=1",
         {{MacroRow, u8R"j({"key":"周末","paramCount":0,"valueList":["星期六+星期日"]})j"}},
         5640,
         8,
         {u8"{周末()}"}},
        {"machine", u8"frontDoor.state==open + 2>1@hallLight.switch=1", {}, 5640, 24, {u8"{2>1}"}},
    };
    for (const Expected& c : cases)
        ExpectOneMessage(c);
}

}  // namespace
