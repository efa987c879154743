#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "language/core/driver/CompileResult.h"
#include "language/core/driver/DocsProject.h"

// A word that meets a variable as its value is read by the variable's value
// description: against a list of value names, a word that is none of them
// is refused naming the list; a word that the list names and that the
// compiler also reads as something else is refused naming both readings.

namespace {

using Sets = std::vector<std::pair<std::string, std::string>>;

const char* const Macro = "/parameterData/systemParameterDataLc/macroData/2/valueList/1";
const char* const UserElement = "/parameterData/appParameterDataLc/userElementConfig/-";
const char* const NewVariable = "/variableList/-";
const char* const LightsPlugin = "/parameterData/systemParameterDataLc/compileConfigure/10/description";

// The variable 日程 of the event project, whose value names are also weekday
// words.
const char* const Schedule =
    u8R"j({"objectId":-1,"variableName":"日程","variableKey":"22","eventType":1,"dataType":"uint8","valueDescription":"[工作日=1,周末=0,Sunday=2]","defaultValue":"0"})j";

std::string OutOfList(const std::string& word, const std::string& variable, const std::string& list)
{
    return u8"语义检查：{" + word + u8"}的值不在变量{" + variable + u8"}的值描述范围" + list + u8"内";
}

std::string JsonText(const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.String(text.c_str());
    return buffer.GetString();
}

struct Case {
    std::string project;
    std::string statement;
    Sets sets;
    int code;
    std::string text;  // the error's text, or a part of it
};

void ExpectOneError(const Case& c)
{
    SCOPED_TRACE(c.project + ": " + c.statement);
    const Result result = CompileResult(DocsProject(c.project, c.statement, c.sets));
    ASSERT_EQ(result.codes, std::vector<int>{c.code}) << (result.texts.empty() ? "" : result.texts[0]);
    EXPECT_NE(result.texts[0].find(c.text), std::string::npos) << result.texts[0];
    EXPECT_EQ(result.rows, std::vector<int>{1});
    EXPECT_TRUE(result.file.empty());
}

// A misspelt value name, against a list of value names, is 5411 naming the
// variable and its list on every road to the comparison, assignment or
// reset; against a range or no description it stays an unknown word (5570).
TEST(ValueNames, AWordOutsideAListOfValueNamesNamesTheList)
{
    const std::string door = "[closed=0,open=1,locked=2]";
    const std::string mode = "[home=0,away=1,night=2]";
    const std::string curtain = u8"[打开=1,关闭=0]";
    const Sets noPlugin = {{LightsPlugin, "\"\""}};
    const Case cases[] = {
        {"events", u8"frontDoor.state==opne@门厅灯=1", {}, 5411, OutOfList("opne", "frontDoor.state", door)},
        {"events", u8"frontDoor.state!=opne@门厅灯=1", {}, 5411, OutOfList("opne", "frontDoor.state", door)},
        {"events", u8"mode==nite@门厅灯=1", {}, 5411, OutOfList("nite", "mode", mode)},
        {"events", u8"人体感应==1@mode=Away", {}, 5411, OutOfList("Away", "mode", mode)},
        {"events", u8"人体感应==1@mode=awy", {}, 5411, OutOfList("awy", "mode", mode)},
        {"events", u8"人体感应==1@门厅灯=1;mode=awy", {}, 5411, OutOfList("awy", "mode", mode)},
        {"events", u8"人体感应==1@延时5秒后(1,\"mode=awy\")", {}, 5411, OutOfList("awy", "mode", mode)},
        {"events", u8"人体感应==1@Delay(1,5,\"\",\"mode=awy\",\"\")", {}, 5411, OutOfList("awy", "mode", mode)},
        {"events", u8"人体感应==1@ResetVar(mode,\"awy\")", {}, 5411, OutOfList("\"awy\"", "mode", mode)},
        {"events", u8"人体感应==1@ResetVar(mode,awy)", {}, 5411, OutOfList("awy", "mode", mode)},
        {"events", u8"全关()", {{Macro, JsonText(u8"人体感应==0@mode=awy")}}, 5411, OutOfList("awy", "mode", mode)},
        {"events",
         u8"夜灯(人体感应,门厅灯)",
         {{"/parameterData/systemParameterDataLc/macroData/1/valueList/0", JsonText(u8"mode==nite,#0==1@#1=1")}},
         5411,
         OutOfList("nite", "mode", mode)},
        {"lights", u8"人体感应==1@窗帘=打卡", {}, 5411, OutOfList(u8"打卡", u8"窗帘", curtain)},
        {"lights", u8"人体感应==1@窗帘=打卡", noPlugin, 5411, OutOfList(u8"打卡", u8"窗帘", curtain)},
        {"lights", u8"窗帘==打卡@门厅灯=1", {}, 5411, OutOfList(u8"打卡", u8"窗帘", curtain)},
        {"lights",
         u8"人体感应==1@帘",
         {{UserElement, u8R"j({"Ordinal":9,"Name":"帘","Type":"","Description":"窗帘=打卡"})j"}},
         5411,
         OutOfList(u8"打卡", u8"窗帘", curtain)},
        {"lights-english", u8"人体感应==1@窗帘=打卡", {}, 5411, OutOfList(u8"打卡", u8"窗帘", curtain)},
        {"machine", u8"frontDoor.state==opne@hallLight.switch=1", {}, 5411, OutOfList("opne", "frontDoor.state", door)},
        {"machine", u8"人体感应==1@mode=awy", {}, 5411, OutOfList("awy", "mode", mode)},
        // A range, or no description, lists nothing to write.
        {"events", u8"tank.level>=fullLevl@门厅灯=1", {}, 5570, u8"“fullLevl”"},
        {"events", u8"人体感应==1@hallLight.brightness=ful", {}, 5570, u8"“ful”"},
        {"events", u8"人体感应==1@TimeValue=ful", {}, 5570, u8"“ful”"},
        // A value name of another variable is outside this variable's list,
        // and outside a range.
        {"events", u8"mode==open@门厅灯=1", {}, 5411, OutOfList("open", "mode", mode)},
        {"events", u8"tank.level==open@门厅灯=1", {}, 5411, u8"[0,100]"},
    };
    for (const Case& c : cases)
        ExpectOneError(c);
}

// A value name that the compiler also reads as a weekday (or a time or a
// date) could mean either: 5410 names the variable and the call the
// compiler would write, compared, assigned, reset or delayed, in either
// language; where no variable lists the word, the weekday stands.
TEST(ValueNames, AValueNameThatIsAWeekdayWordIsRefusedNamingBothReadings)
{
    const Sets schedule = {{NewVariable, Schedule}};
    const std::string workdays = u8"{工作日}既是变量{日程}的值描述中的值名称，又被编译器改写为{WeekDay(31)}";
    const Case cases[] = {
        {"events", u8"人体感应==1@日程=工作日", schedule, 5410, workdays},
        {"events", u8"日程==工作日@门厅灯=1", schedule, 5410, workdays},
        {"events", u8"日程=工作日@门厅灯=1", schedule, 5410, workdays},
        {"events", u8"工作日!=日程@门厅灯=1", schedule, 5410, workdays},
        {"events", u8"人体感应==1@ResetVar(日程,工作日)", schedule, 5410, workdays},
        {"events", u8"人体感应==1@延时5秒后(1,\"日程=工作日\")", schedule, 5410, workdays},
        {"events", u8"日程==Sunday@门厅灯=1", schedule, 5410, u8"又被编译器改写为{WeekDay(64)}"},
        {"lights-english",
         u8"日程==Sunday@门厅灯=1",
         {{NewVariable, Schedule}},
         5410,
         u8"又被编译器改写为{WeekDay(64)}"},
        {"lights", u8"人体感应==1@日程=工作日", schedule, 5410, workdays},
        {"machine",
         u8"日程==工作日@hallLight.switch=1",
         {{NewVariable, Schedule},
          {"/parameterData/systemParameterDataLc/compileConfigure/9/description",
           "\"ConstSemanticAnalyzer,VariableSemanticAnalyzer,WorkingDaySemanticAnalyzer\""}},
         5410,
         workdays},
    };
    for (const Case& c : cases)
        ExpectOneError(c);

    for (const char* statement : {u8"工作日,人体感应==1@日程=周末", u8"Sunday,日程==周末@门厅灯=1"}) {
        SCOPED_TRACE(statement);
        const Result result = CompileResult(DocsProject("events", statement, schedule));
        EXPECT_TRUE(result.codes.empty()) << (result.texts.empty() ? "" : result.texts[0]);
        EXPECT_FALSE(result.file.empty());
    }
}

// A constant of the variable table named like a holiday, a user element or a
// scene page would take the word before the plug-in sees it: the tables are
// refused when they load (2005), naming both.
TEST(ValueNames, AConstantNamedLikeAPluginNameIsRefusedWhenTheTablesLoad)
{
    const auto constant = [](const std::string& name) {
        return u8R"j({"objectId":-3,"variableName":")j" + name +
               u8R"j(","variableKey":"","eventType":0,"dataType":"bool","valueDescription":"","defaultValue":"1"})j";
    };
    const Case cases[] = {
        {"lights",
         u8"春节,人体感应==1@门厅灯=1",
         {{NewVariable, constant(u8"春节")}},
         2005,
         u8"<春节>既是本表的名称，又是变量表的常量<春节>"},
        {"lights",
         u8"人体感应==1@回家",
         {{NewVariable, constant(u8"回家")}},
         2005,
         u8"<回家>既是本表的名称，又是变量表的常量<回家>"},
        {"lights",
         u8"人体感应==1@门厅灯=1",
         {{NewVariable, constant(u8"会客")}},
         2005,
         u8"<会客>既是本表的名称，又是变量表的常量<会客>"},
        {"lights-english",
         u8"NewYear,人体感应==1@门厅灯=1",
         {{NewVariable, constant("NewYear")}},
         2005,
         u8"<NewYear>既是本表的名称，又是变量表的常量<NewYear>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.project + ": " + c.statement);
        const Result result = CompileResult(DocsProject(c.project, c.statement, c.sets));
        ASSERT_FALSE(result.codes.empty());
        EXPECT_EQ(result.codes[0], c.code);
        EXPECT_NE(result.texts[0].find(c.text), std::string::npos) << result.texts[0];
        EXPECT_TRUE(result.file.empty());
    }
}

}  // namespace
