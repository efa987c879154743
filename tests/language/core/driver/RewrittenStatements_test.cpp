#include <gtest/gtest.h>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ProjectFiles.h"
#include "driver/Exports.h"
#include "language/core/driver/CompileResult.h"

// What a statement says survives its rewriting: a macro's arguments go in as
// written, a delayed statement's texts keep their characters, and an action
// that would set nothing is refused instead of compiled.

namespace {

const char* const AlarmMacro = "/parameterData/systemParameterDataLc/macroData/6";

// A text given to a macro is put in once: the placeholders it holds are
// characters of it, and the file is the one of the statement written out, in
// both flavours.
TEST(RewrittenStatements, MacroArgumentsArePutInAsWritten)
{
    const struct {
        std::string item;
        std::string call;
        std::string written;
    } cases[] = {
        {u8R"j({"key":"报警","paramCount":3,"valueList":["#0=1;Beep(#1);Notify(#2)"]})j",
         u8"人体感应==1@报警(门厅灯,3,\"#1号门已打开\")", u8"人体感应==1@门厅灯=1;Beep(3);Notify(\"#1号门已打开\")"},
        {u8R"j({"key":"报警","paramCount":2,"valueList":["#0=1;Notify(#1)"]})j", u8"人体感应==1@报警(门厅灯,\"#0\")",
         u8"人体感应==1@门厅灯=1;Notify(\"#0\")"},
        {u8R"j({"key":"报警","paramCount":2,"valueList":["Notify(#1);#0=1"]})j", u8"人体感应==1@报警(门厅灯,\"#0#1#\")",
         u8"人体感应==1@Notify(\"#0#1#\");门厅灯=1"},
        {u8R"j({"key":"报警","paramCount":2,"valueList":["Notify(\"#0，#1号\")"]})j", u8"人体感应==1@报警(#1,2)",
         u8"人体感应==1@Notify(\"#1，2号\")"},
        {u8R"j({"key":"报警","paramCount":2,"valueList":["Beep(#1);Notify(\"#10#2\")"]})j",
         u8"人体感应==1@报警(门厅灯,3)", u8"人体感应==1@Beep(3);Notify(\"#10#2\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        for (const char* fileType : {"2", "3"}) {
            const Result called = CompileResult(DocsProject("events", c.call, {{AlarmMacro, c.item}}, fileType));
            const Result written = CompileResult(DocsProject("events", c.written, {{AlarmMacro, c.item}}, fileType));
            EXPECT_TRUE(called.codes.empty()) << (called.texts.empty() ? "" : called.texts[0]);
            EXPECT_FALSE(called.file.empty());
            EXPECT_EQ(called.file, written.file) << fileType;
        }
    }
}

// "#10" is one placeholder: with two arguments it names none and stays a
// word of its own, never "#1" followed by "0".
TEST(RewrittenStatements, APlaceholderWithoutItsArgumentStaysAsWritten)
{
    const Result result = CompileResult(
        DocsProject("events", u8"人体感应==1@报警(门厅灯,3)",
                    {{AlarmMacro, u8R"j({"key":"报警","paramCount":2,"valueList":["#0=1;Beep(#10)"]})j"}}));
    ASSERT_EQ(result.codes, std::vector<int>{5570});
    EXPECT_NE(result.texts[0].find(u8"“#10”"), std::string::npos) << result.texts[0];
}

// A quote not written \" ends a delayed statement's text early: refused on
// every route that brings a delay phrase, naming the text it ends.
TEST(RewrittenStatements, AQuoteThatEndsADelayedTextEarlyIsRefused)
{
    const std::string phrase = u8R"j(延时3分钟后(1,"Notify("门开了，请关门！")"))j";
    const std::string escapedPhrase = u8R"j(延时3分钟后(1,\"Notify(\"门开了\")\"))j";
    const std::string notify = u8"{\"Notify(\"}之后还有{";
    const struct {
        std::string project;
        std::string statement;
        std::string named;  // the text the stray quote ends, and what follows
        std::vector<std::pair<std::string, std::string>> sets;
    } cases[] = {
        {"events", u8"人体感应==1@" + phrase, notify + u8"门开了,请关门!\")\"}", {}},
        {"events",
         u8R"j(人体感应==1@延时1 minute后(1,"mode==away@Notify("门开了"):门厅灯=0"))j",
         u8"{\"mode==away@Notify(\"}之后还有{门开了\"):门厅灯=0\"}",
         {}},
        {"events", u8R"j(人体感应==1@门厅灯=1;延时5秒后(1,"Notify("a","b")"))j", notify + u8"a\",\"b\")\"}", {}},
        {"events",
         u8R"j(人体感应==0@延时5分钟后(1,"延时10秒后(2,\"Notify(\"有人\")\")"))j",
         notify + u8"有人\")\"}",
         {}},
        {"events",
         u8"人体感应==1@提醒()",
         notify,
         {{AlarmMacro, u8R"j({"key":"提醒","paramCount":0,"valueList":[")j" + escapedPhrase + R"j("]})j"}}},
        {"lights",
         u8"人体感应==1@提醒",
         notify,
         {{"/parameterData/appParameterDataLc/userElementConfig/3",
           u8R"j({"Ordinal":4,"Name":"提醒","Type":"","Description":")j" + escapedPhrase + R"j("})j"}}},
        {"machine", u8"人体感应==1@" + phrase, notify, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const Result result = CompileResult(DocsProject(c.project, c.statement, c.sets));
        ASSERT_EQ(result.codes, std::vector<int>{5200});
        EXPECT_NE(result.texts[0].find(c.named), std::string::npos) << result.texts[0];
        EXPECT_TRUE(result.file.empty());
    }
}

// Written \" (and \\" a delay deeper), the texts of a delayed statement keep
// every character: the phrase makes the file of the Delay call written by hand.
TEST(RewrittenStatements, EscapedQuotesKeepADelayedTextAsWritten)
{
    const std::pair<std::string, std::string> pairs[] = {
        {u8R"j(人体感应==1@延时3分钟后(1,"Notify(\"门开了，请关门！：；\")"))j",
         u8R"j(人体感应==1@Delay(1,180,"","Notify(\"门开了，请关门！：；\")",""))j"},
        {u8R"j(人体感应==1@延时3分钟后(1,"mode==away@Notify(\"，\"):Notify(\"！\")"))j",
         u8R"j(人体感应==1@Delay(1,180,"mode==away","Notify(\"，\")","Notify(\"！\")"))j"},
        {u8R"j(人体感应==0@延时5分钟后(1,"延时10秒后(2,\"Notify(\\"有人，走了\\")\")"))j",
         u8R"j(人体感应==0@Delay(1,300,"","延时10秒后(2,\"Notify(\\"有人，走了\\")\")",""))j"},
    };
    for (const auto& [phrase, call] : pairs) {
        SCOPED_TRACE(phrase);
        for (const char* fileType : {"2", "3"}) {
            const Result fromPhrase = CompileResult(DocsProject("events", phrase, {}, fileType));
            const Result fromCall = CompileResult(DocsProject("events", call, {}, fileType));
            EXPECT_TRUE(fromPhrase.codes.empty()) << (fromPhrase.texts.empty() ? "" : fromPhrase.texts[0]);
            EXPECT_FALSE(fromPhrase.file.empty());
            EXPECT_EQ(fromPhrase.file, fromCall.file) << fileType;
        }
    }
}

// An action that is a value alone sets nothing: refused, naming the word as
// written, on the true and the false side, in both flavours, with and
// without the plug-in, and in a state-machine row.
TEST(RewrittenStatements, AnActionThatIsAValueAloneIsRefusedByName)
{
    const struct {
        std::string project;
        std::string statement;
        std::string named;
        std::vector<std::pair<std::string, std::string>> sets;
    } cases[] = {
        {"events", u8"人体感应==1@门厅灯", u8"门厅灯", {}},
        {"events", u8"人体感应==1@5", "5", {}},
        {"events", u8"人体感应==1@\"开灯\"", u8"\"开灯\"", {}},
        {"events", u8"人体感应==1@fullLevel", "fullLevel", {}},
        {"events", u8"人体感应==1@门厅灯;tank.valve=1", u8"门厅灯", {}},
        {"events", u8"人体感应==1@tank.valve=1;(mode)", "mode", {}},
        {"events", u8"人体感应==1@门厅灯=1:tank.level", "tank.level", {}},
        {"events", u8"人体感应==1@1", "1", {}},
        {"events", u8"人体感应==1@Beep(3):1", "1", {}},
        {"events", u8"人体感应==1@Delay(1,5,\"\",\"门厅灯=1;5\",\"\")", "5", {}},
        {"events",
         u8"人体感应==1@设(门厅灯)",
         u8"门厅灯",
         {{AlarmMacro, u8R"j({"key":"设","paramCount":1,"valueList":["#0"]})j"}}},
        {"lights", u8"人体感应==1@客厅灯亮;门厅灯", u8"门厅灯", {}},
        {"lights", u8"人体感应==1@全部灯灭:窗帘", u8"窗帘", {}},
        {"lights",
         u8"人体感应==1@静",
         u8"门厅灯",
         {{"/parameterData/appParameterDataLc/userElementConfig/3",
           u8R"j({"Ordinal":4,"Name":"静","Type":"","Description":"门厅灯=1;门厅灯"})j"}}},
        {"lights-english", u8"人体感应==1@客厅 light on;门厅灯", u8"门厅灯", {}},
        {"machine", "hallLight.switch", "hallLight.switch", {}},
        {"machine", u8"人体感应==1@Beep(3):mode", "mode", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project + ": " + c.statement);
        for (const char* fileType : {"", "json"}) {
            std::string type;
            if (std::string(fileType) == "json")
                type = c.project == "machine" ? "1" : "3";
            const Result result = CompileResult(DocsProject(c.project, c.statement, c.sets, type));
            ASSERT_EQ(result.codes, std::vector<int>{5300});
            EXPECT_NE(result.texts[0].find("{" + c.named + "}"), std::string::npos) << result.texts[0];
            EXPECT_TRUE(result.file.empty());
        }
    }
}

// Calls, jumps, delays, phrases and elements that rewrite into actions, macro
// calls and the constant 1 before ":" (no true actions) all compile.
TEST(RewrittenStatements, ActionsThatDoSomethingStillCompile)
{
    const struct {
        std::string project;
        std::string statement;
    } cases[] = {
        {"events", u8"人体感应==1@Beep(3)"},
        {"events", u8"人体感应==1@IsDark()"},
        {"events", u8"人体感应==1@打开(门厅灯)"},
        {"events", u8"人体感应==1@1:门厅灯=1"},
        {"events", u8"人体感应==1@Delay(1,5,\"mode==away\",\"\",\"门厅灯=1\")"},
        {"events", u8"人体感应==1@Delay(1,5,\"mode==away\",\"门厅灯=1\",\"\")"},
        {"events", u8"人体感应==0@延时5秒后(1,\"mode==away@1:门厅灯=0\")"},
        {"events", u8"人体感应==1@Notify(\"a\"),Beep(2)"},
        {"lights", u8"人体感应==1@客厅灯亮"},
        {"lights", u8"人体感应==1@回家"},
        {"lights", u8"门磁==1@会客正序切换"},
        {"lights-english", u8"人体感应==1@all light off"},
        {"machine", u8"人体感应==1,mode==away@Go(报警,-1,-1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project + ": " + c.statement);
        const Result result = CompileResult(DocsProject(c.project, c.statement));
        EXPECT_TRUE(result.codes.empty()) << (result.texts.empty() ? "" : result.texts[0]);
        EXPECT_FALSE(result.file.empty());
    }
}

// A fault that the analysis finds in a further statement of a macro is
// reported for the statement that called the macro, whichever check finds
// it: the further statement's own number is in no table of the project.
TEST(RewrittenStatements, TheAnalysisReportsAMacrosFurtherStatementForItsCall)
{
    const struct {
        std::string project;
        std::string value;
        int code;
    } cases[] = {
        {"events", u8"人体感应==0@tank.valve=2", 5504},
        {"events", u8"人体感应==0@hallLight.brightness=120", 5411},
        {"events", u8"人体感应==0@mode=awy", 5411},
        {"events", u8"人体感应==0@Notify(\"x\"),门厅灯=1", 5470},
        {"events", u8"人体感应==0@延时5秒后(1,门厅灯=0)", 5820},
        {"events", u8"人体感应==0@Notify(\"x)", 5200},
        {"events", u8"人体感应==0@门厅灯=1!!", 5201},
        {"machine", u8"人体感应==0@mode=awy", 5411},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project + ": " + c.value);
        const std::string macro = c.project == "events"
                                      ? "/parameterData/systemParameterDataLc/macroData/2/valueList/1"
                                      : "/parameterData/systemParameterDataLc/macroData/0/valueList/1";
        const std::string statement = c.project == "events" ? u8"全关()" : u8"frontDoor.state==open@巡查()";
        rapidjson::StringBuffer value;
        rapidjson::Writer<rapidjson::StringBuffer> writer(value);
        writer.String(c.value.c_str());
        const Result result = CompileResult(DocsProject(c.project, statement, {{macro, value.GetString()}}));
        EXPECT_EQ(result.codes, std::vector<int>{c.code});
        EXPECT_EQ(result.rows, std::vector<int>{1});
    }
}

}  // namespace
