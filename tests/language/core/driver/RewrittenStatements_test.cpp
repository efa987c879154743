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
#include "language/core/driver/DocsProject.h"

// What a statement says survives its rewriting: a macro's arguments go in as
// written, a delayed statement's texts keep their characters, and an action
// that would set nothing is refused instead of compiled.

namespace {

const char* const AlarmMacro = "/parameterData/systemParameterDataLc/macroData/6";

const char* const NewUserElement = "/parameterData/appParameterDataLc/userElementConfig/-";
const char* const NewFunction = "/functionList/-";

// The user element `name` described as `description`.
std::pair<std::string, std::string> UserElement(const std::string& name, const std::string& description)
{
    return {NewUserElement,
            u8R"j({"Ordinal":9,"Name":")j" + name + u8R"j(","Type":"","Description":")j" + description + u8R"j("})j"};
}

// The function Delay of the project events, for the project lights.
const std::pair<std::string, std::string> DelayFunction = {
    NewFunction,
    R"j({"objectId":-2,"fullName":"Delay","functionName":"Delay","functionKey":"108","className":"-2","returnDataType":"void","paramList":[{"dataType":"int32","valueDescription":""},{"dataType":"uint32","valueDescription":""},{"dataType":"string","valueDescription":""},{"dataType":"string","valueDescription":""},{"dataType":"string","valueDescription":""}],"isSynchronize":0})j"};

// Once a user element is in place the statement has the shape that a
// written statement must have, checked by the same rules: the element's text
// written out in its place, in brackets, gets the same message, and the
// message names the element as the user wrote it and is at its place. In
// conditions and actions, on both sides of ":", in delays written both ways,
// nested, in English, in both flavours.
TEST(RewrittenStatements, AUserElementObeysTheShapeOfTheStatementItStandsIn)
{
    const std::vector<std::pair<std::string, std::string>> elements = {
        UserElement(u8"开关灯", u8"门厅灯=1:门厅灯=0"), UserElement(u8"静", u8"门厅灯=1@卧室灯=1"),
        UserElement(u8"外", u8"卧室灯=1;内"), UserElement(u8"内", u8"开关灯"), DelayFunction};
    const struct {
        std::string project;
        std::string statement;
        std::string written;  // the statement with the element written out
        std::string named;  // the element, as written
        int position;
    } cases[] = {
        {"lights", u8"回家,人体感应==1@门厅灯=1", u8"(客厅灯亮;窗帘=打开),人体感应==1@门厅灯=1", u8"回家", 0},
        {"lights", u8"人体感应==1,回家@门厅灯=1", u8"人体感应==1,(客厅灯亮;窗帘=打开)@门厅灯=1", u8"回家", 8},
        {"lights-english", u8"GoodNight,人体感应==1@门厅灯=1", u8"(all light off;窗帘=关闭),人体感应==1@门厅灯=1",
         "GoodNight", 0},
        {"lights", u8"人体感应==1@卧室灯=1;开关灯", u8"人体感应==1@卧室灯=1;(门厅灯=1:门厅灯=0)", u8"开关灯", 14},
        {"lights", u8"人体感应==1@开关灯:卧室灯=0", u8"人体感应==1@(门厅灯=1:门厅灯=0):卧室灯=0", u8"开关灯", 11},
        {"lights", u8"人体感应==1@卧室灯=0:开关灯", u8"人体感应==1@卧室灯=0:(门厅灯=1:门厅灯=0)", u8"开关灯", 13},
        {"lights", u8"开关灯@卧室灯=1", u8"(门厅灯=1:门厅灯=0)@卧室灯=1", u8"开关灯", 0},
        {"lights", u8"人体感应==1@卧室灯=1;静", u8"人体感应==1@卧室灯=1;(门厅灯=1@卧室灯=1)", u8"静", 14},
        {"lights", u8"静,人体感应==1@卧室灯=1", u8"(门厅灯=1@卧室灯=1),人体感应==1@卧室灯=1", u8"静", 0},
        {"lights", u8"人体感应==1@外", u8"人体感应==1@(卧室灯=1;(门厅灯=1:门厅灯=0))", u8"外", 8},
        {"lights", u8"人体感应==1@延时5秒后(1,\"卧室灯=1;开关灯\")",
         u8"人体感应==1@延时5秒后(1,\"卧室灯=1;(门厅灯=1:门厅灯=0)\")", u8"开关灯", 8},
        {"lights", u8"人体感应==1@Delay(1,5,\"开关灯\",\"卧室灯=1\",\"\")",
         u8"人体感应==1@Delay(1,5,\"(门厅灯=1:门厅灯=0)\",\"卧室灯=1\",\"\")", u8"开关灯", 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.project + ": " + c.statement);
        for (const char* fileType : {"", "3"}) {
            const Result result = CompileResult(DocsProject(c.project, c.statement, elements, fileType));
            const Result written = CompileResult(DocsProject(c.project, c.written, elements, fileType));
            ASSERT_EQ(result.codes, std::vector<int>{5384});
            EXPECT_NE(result.texts[0].find(u8"（{" + c.named + "}"), std::string::npos) << result.texts[0];
            EXPECT_EQ(result.positions, std::vector<int>{c.position});
            EXPECT_TRUE(result.file.empty());
            EXPECT_EQ(written.codes, std::vector<int>{5384});
        }
    }
}

// An element in a place where its text could be written compiles as the
// text written out: the whole statement, the whole actions, a part of the
// actions. In a delayed statement it compiles too (the file keeps the
// delayed text as written, so no pair is compared).
TEST(RewrittenStatements, AUserElementInAPlaceOfItsShapeCompilesAsWrittenOut)
{
    const std::vector<std::pair<std::string, std::string>> elements = {
        UserElement(u8"开关灯", u8"门厅灯=1:门厅灯=0"), UserElement(u8"静", u8"人体感应==1@卧室灯=1"), DelayFunction};
    const std::pair<std::string, std::string> pairs[] = {
        {u8"人体感应==1@开关灯", u8"人体感应==1@门厅灯=1:门厅灯=0"},
        {u8"静", u8"人体感应==1@卧室灯=1"},
        {u8"人体感应==1@卧室灯=1;回家", u8"人体感应==1@卧室灯=1;(客厅灯亮;窗帘=打开)"},
    };
    for (const auto& [statement, written] : pairs) {
        SCOPED_TRACE(statement);
        for (const char* fileType : {"", "3"}) {
            const Result result = CompileResult(DocsProject("lights", statement, elements, fileType));
            EXPECT_TRUE(result.codes.empty()) << (result.texts.empty() ? "" : result.texts[0]);
            EXPECT_FALSE(result.file.empty());
            EXPECT_EQ(result.file, CompileResult(DocsProject("lights", written, elements, fileType)).file);
        }
    }
    const Result delayed = CompileResult(DocsProject("lights", u8"人体感应==1@延时5秒后(1,\"开关灯\")", elements));
    EXPECT_TRUE(delayed.codes.empty()) << (delayed.texts.empty() ? "" : delayed.texts[0]);
    EXPECT_FALSE(delayed.file.empty());
}

// A ":" stands only right below the "@" of a statement: one inside an
// action would leave the statement without its false actions. Refused in
// each kind of file, as a ":" right below another ":" always was.
TEST(RewrittenStatements, AColonInsideTheActionsIsRefused)
{
    const std::pair<std::string, std::string> cases[] = {
        {"events", u8"人体感应==1@Beep(1);(门厅灯=1:门厅灯=0)"},
        {"events", u8"人体感应==1@Beep(1):(Beep(2),(门厅灯=1:门厅灯=0))"},
        {"events", u8"人体感应==1@(门厅灯=1:门厅灯=0):Beep(1)"},
        {"events", u8"人体感应==1@延时5秒后(1,\"Beep(1);(门厅灯=1:门厅灯=0)\")"},
        {"machine", u8"人体感应==1@Beep(3);(Beep(1):Beep(2))"},
    };
    for (const auto& [project, statement] : cases) {
        SCOPED_TRACE(statement);
        const Result result = CompileResult(DocsProject(project, statement));
        EXPECT_EQ(result.codes, std::vector<int>{5384});
        EXPECT_TRUE(result.file.empty());
    }
}

// A call with a number of arguments that no item of its macro takes names
// the macro, the count given and the counts it takes (5451).
TEST(RewrittenStatements, AMacroCallWithTheWrongArgumentCountIsNamed)
{
    const struct {
        std::string statement;
        std::string text;
        int code;
    } cases[] = {
        {u8"人体感应==1@打开(门厅灯,1)", u8"宏调用{打开(门厅灯,1)}有2个参数，宏{打开}要1个", 5451},
        {u8"人体感应==1@打开()", u8"宏调用{打开()}有0个参数，宏{打开}要1个", 5451},
        {u8"人体感应==1@调光(30,1)", u8"宏调用{调光(30,1)}有2个参数，宏{调光}要1个", 5451},
        {u8"夜灯(人体感应)", u8"宏调用{夜灯(人体感应)}有1个参数，宏{夜灯}要2个", 5451},
        {u8"人体感应==1@开灯(1)", u8"宏调用{开灯(1)}有1个参数，宏{开灯}要0个", 5451},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const Result result = CompileResult(DocsProject("events", c.statement));
        ASSERT_EQ(result.codes, std::vector<int>{c.code});
        EXPECT_EQ(result.texts[0], c.text);
    }
}

// A fault in the text of a macro, of a user element or of a statement that a
// macro adds is reported at the call, also when the call is the whole
// statement: never at a place inside a value the statement does not hold.
TEST(RewrittenStatements, AFaultInARewrittenTextIsAtTheWordWritten)
{
    const char* const nightValue = "/parameterData/systemParameterDataLc/macroData/1/valueList/0";
    const char* const allOffValue = "/parameterData/systemParameterDataLc/macroData/2/valueList/1";
    const struct {
        std::string project;
        std::string statement;
        std::vector<std::pair<std::string, std::string>> sets;
        int position;
    } cases[] = {
        {"events", u8"夜灯(人体感应,门厅灯)", {{nightValue, u8"\"mode==nite,#0==1@#1=1\""}}, 0},
        {"events", u8"夜灯(人体感应,门厅灯)", {{nightValue, u8"\"mode==night,#0==1@#1=2\""}}, 0},
        {"events",
         u8"人体感应==1@打开(hallLight.brightness)",
         {{"/parameterData/systemParameterDataLc/macroData/0/valueList/0", u8"\"Beep(1);#0=300\""}},
         8},
        {"events", u8"全关()", {{allOffValue, u8"\"人体感应==0@tank.valve=2\""}}, 0},
        {"lights", u8"静,人体感应==1@卧室灯=1", {UserElement(u8"静", u8"门厅灯=1;卧室灯=2")}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        const Result result = CompileResult(DocsProject(c.project, c.statement, c.sets));
        ASSERT_EQ(result.codes.size(), 1u);
        EXPECT_EQ(result.positions, std::vector<int>{c.position}) << result.texts[0];
    }
}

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
// every route that brings a delay phrase, naming the text it ends and what
// follows as written (a quote of a text inside the delayed statement's text
// is caught there, naming the word it leaves outside).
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
        {"events", u8"人体感应==1@" + phrase, notify + u8"门开了，请关门！\")\"}", {}},
        {"events",
         u8R"j(人体感应==1@延时1 minute后(1,"mode==away@Notify("门开了"):门厅灯=0"))j",
         u8"{\"mode==away@Notify(\"}之后还有{门开了\"):门厅灯=0\"}",
         {}},
        {"events", u8R"j(人体感应==1@门厅灯=1;延时5秒后(1,"Notify("a","b")"))j", notify + u8"a\",\"b\")\"}", {}},
        {"events",
         u8R"j(人体感应==0@延时5分钟后(1,"延时10秒后(2,\"Notify(\"有人\")\")"))j",
         u8"文本{\\\"Notify(\\\"}在第{21}个字符的引号处已结束，其后的{有人}不在文本中",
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
