#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "ProjectFiles.h"
#include "Tessel.h"
#include "TreeText.h"
#include "compiler/SemanticAnalyzer.h"
#include "compiler/SyntaxTreeNode.h"
#include "driver/BackEnd.h"
#include "driver/Exports.h"
#include "language/core/output/MediaFileReader.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/ICFunction.h"
#include "output/MakeFileEventExce.h"
#include "store/Data.h"
#include "store/IMidVariable.h"

// Compiles with the plug-in library that the core loads by its configured
// name from the directory of the program.
namespace {

using namespace project;

Json Light(const std::string& name, int regionNo, bool light = true)
{
    return Json::EmptyObject()
        .Set("deviceConfigure", light ? 7 : 3)
        .Set("loadDeviceType", light ? 32513 : 100)
        .Set("name", name)
        .Set("regionNo", regionNo)
        .Set("deviceFunctionCode", 1);
}

Json Element(int ordinal, const std::string& name, const std::string& description = "")
{
    return Json::EmptyObject()
        .Set("Ordinal", ordinal)
        .Set("Name", name)
        .Set("Type", "")
        .Set("Description", description);
}

// An event-execution project whose configuration names the plug-in: lights
// 客厅灯1 and 客厅灯2 in 一楼.客厅, 卧室灯 in 一楼.卧室, 门厅灯 in 一楼.门厅; a
// curtain with the values 打开 and 关闭; a door and a motion sensor; the scene
// page 会客 (1), the holiday 春节 (1) and the user elements 回家 and 离家 (no
// description); the functions of scenes, holidays and delays. The other
// variables follow the project's own.
ProjectBuilder LightsProject(const std::string& languageType = "0", const std::vector<Json>& otherVariables = {})
{
    const auto variable = [](const std::string& name, const std::string& key, const std::string& type = "bool",
                             const std::string& description = "") {
        return VariableRow(-1, name, key, type).Set("eventType", 1).Set("valueDescription", description);
    };
    std::vector<Json> variables = {variable("客厅灯1", "1"),
                                   variable("客厅灯2", "2"),
                                   variable("卧室灯", "3"),
                                   variable("门厅灯", "4"),
                                   variable("窗帘", "5", "uint8", "[打开=1,关闭=0]"),
                                   variable("门磁", "6"),
                                   variable("人体感应", "7")};
    variables.insert(variables.end(), otherVariables.begin(), otherVariables.end());
    ProjectBuilder builder;
    builder.Variables(std::move(variables))
        .Functions({FunctionRow(-1, "-1", "AdaptSceneTable", "scene", "void", {ParamRow("uint8"), ParamRow("uint8")}),
                    FunctionRow(-1, "-1", "HomeHoliday", "holiday", "bool", {ParamRow("uint8")}),
                    FunctionRow(-2, "-2", "Delay", "108", "void",
                                {ParamRow("int32"), ParamRow("uint32"), ParamRow("string"), ParamRow("string"),
                                 ParamRow("string")})})
        .Statements()
        .Configure(BasicConfiguration("2"))
        .Configure({{"SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer,"
                                         "DelaySemanticAnalyzer"},
                    {"LibSemanticAnalyzer", "Quillet.dll"},
                    {"LanguageType", languageType}})
        .Group(
            "appParameterDataLc",
            Json::EmptyObject()
                .Set("appVariable", Json::List({Light("客厅灯1", 2), Light("客厅灯2", 2), Light("卧室灯", 3),
                                                Light("门厅灯", 4), Light("窗帘", 2, false)}))
                .Set("regionConfig",
                     Json::List({Json::EmptyObject().Set("Ordinal", 1).Set("Name", "一楼").Set("ParentRegionNo", 0),
                                 Json::EmptyObject().Set("Ordinal", 2).Set("Name", "客厅").Set("ParentRegionNo", 1),
                                 Json::EmptyObject().Set("Ordinal", 3).Set("Name", "卧室").Set("ParentRegionNo", 1),
                                 Json::EmptyObject().Set("Ordinal", 4).Set("Name", "门厅").Set("ParentRegionNo", 1)}))
                .Set("scenePageConfig", Json::List({Json::EmptyObject().Set("Ordinal", 1).Set("Name", "会客")}))
                .Set("languageElementConfig", Json::List({Element(1, "春节")}))
                .Set("userElementConfig", Json::List({Element(1, "回家", "客厅灯亮;窗帘=打开"), Element(2, "离家")})));
    return builder;
}

// The trees that the back end compiles from the project, as text; the log
// is kept for the caller.
class CompiledProject {
public:
    explicit CompiledProject(const ProjectBuilder& builder) : CompiledProject(builder.Text()) {}
    explicit CompiledProject(const std::string& project) : data(project)
    {
        data.GetLanguageDebug()->SetOutputCallback(nullptr);
        StatementList trees = RunBackEnd(&data);
        for (ISyntaxTreeNode* tree : trees)
            texts.push_back(TreeText(tree) + " #" + std::to_string(tree->GetToken()->GetLogicNo()));
    }

    std::string Errors() { return ErrorSummary(*data.GetLanguageDebug()); }

    Data data;
    std::vector<std::string> texts;
};

TEST(QuilletCompile, APhraseCompilesLikeTheStatementItStandsFor)
{
    const struct {
        std::string languageType;
        std::string phrase;
        std::string statement;
    } cases[] = {
        {"0", "人体感应==1@客厅灯亮", "人体感应==1@客厅灯2=1;客厅灯1=1"},
        {"0", "人体感应==0@全部灯灭", "人体感应==0@门厅灯=0;客厅灯2=0;客厅灯1=0;卧室灯=0"},
        {"0", "除了门厅灯外其它灯灭时@门厅灯=1", "客厅灯2==0,客厅灯1==0,卧室灯==0@门厅灯=1"},
        {"0", "门磁==0@除了卧室灯|一楼.门厅.门厅灯外其它灯亮", "门磁==0@客厅灯2=1;客厅灯1=1"},
        {"0", "任一灯亮时@窗帘关闭", "门厅灯==1+客厅灯2==1+客厅灯1==1+卧室灯==1@窗帘=关闭"},
        {"0", "门磁==1@会客正序切换", "门磁==1@AdaptSceneTable(1,2)"},
        {"0", "春节,人体感应==1@回家", "HomeHoliday(1),人体感应==1@客厅灯2=1;客厅灯1=1;窗帘=打开"},
        {"0", "当窗帘打开时@卧室灯亮", "窗帘==打开@卧室灯=1"},
        {"0", "一楼.客厅.客厅灯1==1@卧室.卧室灯=0", "客厅灯1==1@卧室灯=0"},
        {"1", "人体感应==1@客厅 light on", "人体感应==1@客厅灯2=1;客厅灯1=1"},
        {"1", "Any Light On@窗帘关闭", "门厅灯==1+客厅灯2==1+客厅灯1==1+卧室灯==1@窗帘=关闭"},
        {"1", "except 门厅灯 light off@门厅灯=1", "客厅灯2==0,客厅灯1==0,卧室灯==0@门厅灯=1"},
        {"1", "门磁==1@会客 reverse switching", "门磁==1@AdaptSceneTable(1,1)"},
    };
    for (const auto& pair : cases) {
        CompiledProject phrase(LightsProject(pair.languageType).Statement(1, pair.phrase));
        CompiledProject statement(LightsProject(pair.languageType).Statement(1, pair.statement));
        EXPECT_EQ(phrase.Errors(), "") << pair.phrase;
        EXPECT_EQ(statement.Errors(), "") << pair.statement;
        EXPECT_FALSE(phrase.texts.empty()) << pair.phrase;
        EXPECT_EQ(phrase.texts, statement.texts) << pair.phrase;
    }
}

// LightsProject with `lights` more lights, 灯000 onwards, in 一楼.客厅, no
// bound on the lights of a phrase, and the user element 全开 for 全部灯亮.
// 灯000, 灯001 ...
std::string NumberedLight(int n)
{
    char name[16];
    std::snprintf(name, sizeof name, "%03d", n);
    return std::string("灯") + name;
}

// 灯aaa, 灯aab ... 灯zzz: four characters for as many as 17,576 lights.
std::string LetteredLight(int n)
{
    return std::string("灯") + static_cast<char>('a' + n / 676) + static_cast<char>('a' + n / 26 % 26) +
           static_cast<char>('a' + n % 26);
}

ProjectBuilder ManyLightsProject(int lights, const std::string& languageType = "0",
                                 std::string (*lightName)(int) = NumberedLight)
{
    std::vector<Json> variables;
    std::vector<Json> devices = {Light("客厅灯1", 2), Light("客厅灯2", 2), Light("卧室灯", 3), Light("门厅灯", 4),
                                 Light("窗帘", 2, false)};
    for (int n = 0; n < lights; ++n) {
        const std::string name = lightName(n);
        variables.push_back(VariableRow(-1, name, std::to_string(100 + n), "bool").Set("eventType", 1));
        devices.push_back(Light(name, 2));
    }
    ProjectBuilder builder = LightsProject(languageType, variables);
    builder.Configure("LightMax", "0")
        .Parameter("appParameterDataLc", "appVariable", Json::List(std::move(devices)))
        .Parameter("appParameterDataLc", "userElementConfig", Json::List({Element(1, "全开", "全部灯亮")}));
    return builder;
}

// How often the compiled text holds the light, by its number, followed by
// `test`.
int TimesWritten(CompiledProject& compiled, const std::string& text, const char* light, const std::string& test)
{
    const std::string written = std::to_string(compiled.data.GetVariableByName(light)->GetId()) + test;
    int count = 0;
    for (std::size_t at = text.find(written); at != std::string::npos; at = text.find(written, at + 1)) {
        if (at == 0 || !std::isdigit(static_cast<unsigned char>(text[at - 1])))
            ++count;
    }
    return count;
}

// The limit of 2,048 characters holds for the statement as written, not for
// what a phrase writes in its place: with 293 lights every phrase over all of
// them writes more than 2,048 characters, and compiles, in an action and a
// condition, in Chinese and English, for a region, an exclusion and a user
// element that stands for one, each light written once.
TEST(QuilletCompile, APhraseMayWriteMoreThanAStatementHolds)
{
    const struct {
        std::string languageType;
        std::string phrase;
        std::string test;  // what the phrase writes of each light after its number
    } cases[] = {
        {"0", "门磁==1@全部灯亮", "=1"},
        {"0", "门磁==1@全部灯灭", "=0"},
        {"0", "全部灯亮时@门厅灯=1", "==1"},
        {"0", "门磁==1@一楼灯亮", "=1"},
        {"0", "门磁==1@除了门厅灯外其它灯亮", "=1"},
        {"0", "门磁==1@全开", "=1"},
        {"1", "门磁==1@all light on", "=1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        CompiledProject phrase(ManyLightsProject(293, c.languageType).Statement(1, c.phrase));
        EXPECT_EQ(phrase.Errors(), "");
        ASSERT_EQ(phrase.texts.size(), 1u);
        const std::string& text = phrase.texts.front();
        EXPECT_EQ(TimesWritten(phrase, text, "灯000", c.test), 1) << text;
        EXPECT_EQ(TimesWritten(phrase, text, "灯292", c.test), 1) << text;
    }
}

// A phrase over hundreds of lights writes a chain of hundreds of comparisons
// in a condition and of assignments among actions; every light of either
// chain keeps its side however deep it stands, in the true and the false
// actions, in delayed statements written both ways, and in English.
TEST(QuilletCompile, EveryLightOfALongChainKeepsItsSide)
{
    const struct {
        std::string languageType;
        std::string statement;
        std::vector<std::string> tests;  // what each light is written with once, after its number
        std::string door;  // and the door, if it is tested
    } cases[] = {
        {"0", "全部灯亮时@全部灯灭", {"==1", "=0"}, ""},
        {"0", "全部灯灭时@门厅灯=1:全部灯亮", {"==0", "=1"}, ""},
        {"0", "门磁=1@全部灯亮", {"=1"}, "==1"},
        {"0", "门磁==1@延时5秒后(1,\\\"全部灯亮时@全部灯灭\\\")", {"==1", "=0"}, ""},
        {"0", "全部灯亮时@延时5秒后(1,\\\"门磁=0@全部灯灭\\\")", {"==1", "=0"}, "==0"},
        {"0", "门磁==1@Delay(5,1,\\\"全部灯灭时\\\",\\\"全部灯亮\\\",\\\"\\\")", {"==0", "=1"}, ""},
        {"1", "all light off@all light on", {"==0", "=1"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        CompiledProject compiled(ManyLightsProject(600, c.languageType).Statement(1, c.statement));
        EXPECT_EQ(compiled.Errors(), "");
        std::string text;
        for (const std::string& statement : compiled.texts)
            text += statement + "\n";
        for (const char* light : {"灯000", "灯299", "灯599"}) {
            for (const std::string& test : c.tests)
                EXPECT_EQ(TimesWritten(compiled, text, light, test), 1) << light << test << "\n" << text.substr(0, 400);
        }
        if (!c.door.empty()) {
            EXPECT_EQ(TimesWritten(compiled, text, "门磁", c.door), 1) << text.substr(0, 400);
        }
    }
}

// A user element's description holds at most 2,048 characters as written:
// one of 2,048 compiles, one of 2,049 is refused where the element is used,
// naming it and its length.
TEST(QuilletCompile, AUserElementsDescriptionHoldsAtMost2048CharactersAsWritten)
{
    // 5 characters, then 6 an assignment, then blanks up to the length.
    const auto described = [](std::size_t characters) {
        std::string description = "门厅灯=1";
        std::size_t written = 5;
        for (; written + 6 <= characters; written += 6)
            description += ";门厅灯=1";
        description += std::string(characters - written, ' ');
        return LightsProject()
            .Parameter("appParameterDataLc", "userElementConfig", Json::List({Element(1, "长", description)}))
            .Statement(1, "门磁==1@长");
    };
    CompiledProject atLength(described(2048));
    EXPECT_EQ(atLength.Errors(), "");
    CompiledProject past(described(2049));
    ExpectOnlyError(*past.data.GetLanguageDebug(),
                    {5300,
                     "用户元素<长>的描述过长（2049个字符，上限2048个），无法进行词法分析！",
                     {{"userElementName", "长"}},
                     1,
                     6});
}

// Each alternative that the plug-in splits off a condition is a copy of its
// statement, and the copies count toward the bound of the project's
// rewrites: with about 300 lights, a statement of 256 alternatives that
// switches them all on copies about 600,000 characters, and of three such
// statements the third passes the bound (16 times this project's text) and is
// refused, naming it and the alternative that passes the bound, with debug
// lines too. The copies are charged before any is made: nothing is split off.
TEST(QuilletCompile, SplitOffCopiesCountTowardTheProjectsBound)
{
    std::string statement;
    for (int n = 0; n < 8; ++n)
        statement += std::string(n == 0 ? "" : ",") + "(门磁==1+人体感应==1)";
    statement += "@全部灯亮";
    for (const char* debug : {"false", "true"}) {
        CompiledProject three(ManyLightsProject(300)
                                  .Configure("DebugMessage", debug)
                                  .Statement(1, statement)
                                  .Statement(2, statement)
                                  .Statement(3, statement));
        const std::vector<CompileMessageInfo>& errors = MessagesAt(*three.data.GetLanguageDebug(), ErrorLevel);
        ASSERT_EQ(errors.size(), 1u) << debug;
        EXPECT_EQ(errors[0].msgCode, 10001);
        EXPECT_EQ(errors[0].text.rfind("工程的改写共写出超过", 0), 0u) << errors[0].text;
        EXPECT_EQ(errors[0].rowNo, 3);
        const std::string& alternative = errors[0].keywords.items.at("tokenValue");
        EXPECT_NE(alternative.find("门磁"), std::string::npos) << alternative;
        EXPECT_EQ(alternative.find('+'), std::string::npos) << alternative;
        EXPECT_EQ(three.data.GetLogics().size(), 3u);
    }
}

TEST(QuilletCompile, TheSplitOffAlternativesAreStatementsOfTheirOwn)
{
    CompiledProject compiled(LightsProject().Statement(1, "任一灯亮时@窗帘关闭").Statement(2, "门磁==1@门厅灯亮"));
    EXPECT_EQ(compiled.Errors(), "");
    ASSERT_EQ(compiled.texts.size(), 5u);
    const std::vector<int32_t> numbers = {1, 2, 3, 4, 5};
    for (std::size_t at = 0; at < numbers.size(); ++at)
        EXPECT_NE(compiled.texts[at].find(" #" + std::to_string(numbers[at])), std::string::npos) << compiled.texts[at];
    EXPECT_EQ(compiled.data.GetLogics().size(), 5u);
}

// The delayed statement runs after its delay as a whole; split-off terms
// would run at once.
TEST(QuilletCompile, ADelayedStatementKeepsItsAlternativesTogether)
{
    CompiledProject compiled(LightsProject().Statement(1, "门磁==1@延时10秒后(1,\\\"任一灯亮时@窗帘关闭\\\")"));
    EXPECT_EQ(compiled.Errors(), "");
    ASSERT_EQ(compiled.texts.size(), 2u);
    EXPECT_EQ(std::count(compiled.texts[1].begin(), compiled.texts[1].end(), '+'), 3) << compiled.texts[1];
}

// Each statement split off carries the Delay call, and each call its own
// delayed statement, packed alike; no delayed statement is left over as a
// statement of its own.
TEST(QuilletCompile, EveryAlternativeSplitOffKeepsTheDelay)
{
    Data data(
        LightsProject().Configure("VMFileType", "3").Statement(1, "任一灯亮时@延时10秒后(1,\\\"门厅灯=1\\\")").Text());
    data.GetLanguageDebug()->SetOutputCallback(nullptr);
    StatementList trees = RunBackEnd(&data);
    std::vector<unsigned char> bytes;
    testing::internal::CaptureStdout();
    LanguageV3::MakeFileEventExce(&data).MakeFile(&trees, bytes);
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(ErrorSummary(*data.GetLanguageDebug()), "");
    const media_file::File file = media_file::Read(bytes, false);
    const std::vector<unsigned char>& section = file.sections.at(7);
    rapidjson::Document logic;
    ASSERT_FALSE(logic.Parse(std::string(section.begin(), section.end()).c_str()).HasParseError());
    // A condition, a state condition and an action per light.
    ASSERT_EQ(logic["logicList"].Size(), 12u);
    std::vector<std::string> trueActions;
    for (const rapidjson::Value& row : logic["logicList"].GetArray()) {
        const std::string id = row["id"].GetString();
        if (id.substr(id.size() - 2) != ",2")
            continue;
        // The Delay call's texts: condition, true and false action.
        std::vector<std::string> texts;
        for (const rapidjson::Value& token : row["tokens"].GetArray()) {
            if (token["dataType"].GetInt() == 160)
                texts.push_back(token["value"].GetString());
        }
        ASSERT_EQ(texts.size(), 3u) << id;
        trueActions.push_back(media_file::PackedTokenList(texts[1]));
    }
    const std::string hallLight = std::to_string(data.GetVariableByName("门厅灯")->GetId());
    EXPECT_EQ(trueActions, std::vector<std::string>(4, "1:64:" + hallLight + " 2:0:1 3:32:69"));
}

// The packed file, in Base64, that a host gets for the project (GBK text)
// through the library's export; empty, after a failure naming the log, when
// the log holds a message.
std::string PackedFile(const std::string& project)
{
    const std::string utf8 = std::unique_ptr<ICodeConvert>(newCodeConvert())->AnsiToUtf8(project);
    int32_t length = 0;
    char* result = Compile(utf8.data(), static_cast<int32_t>(utf8.size()), &length);
    if (result == nullptr) {
        ADD_FAILURE() << "no result";
        return {};
    }
    const std::string text(result, static_cast<std::size_t>(length));
    ReleaseMemory(result);
    rapidjson::Document document;
    document.Parse(text.c_str(), text.size());
    if (document.HasParseError() || !document.HasMember("log") || !document["log"].IsArray() ||
        document["log"].Size() != 0 || !document.HasMember("binBase64File")) {
        ADD_FAILURE() << text;
        return {};
    }
    return document["binBase64File"].GetString();
}

// Split, each alternative of an or-condition with false actions would run the
// false actions whenever it alone is false, though another one holds. Such a
// statement stays whole: with the plug-in it packs as the core statement it
// stands for packs without it, in an event-execution file and as a row of a
// state machine.
TEST(QuilletCompile, AnOrConditionWithFalseActionsPacksAsWithoutThePlugin)
{
    const struct {
        std::string languageType;
        std::string withPlugin;
        std::string withoutPlugin;
    } cases[] = {
        {"0", "人体感应==1+门磁==1@门厅灯=1:门厅灯=0", "人体感应==1+门磁==1@门厅灯=1:门厅灯=0"},
        {"0", "(人体感应==1+门磁==1),窗帘==打开@门厅灯=1:窗帘=关闭",
         "(人体感应==1+门磁==1),窗帘==打开@门厅灯=1:窗帘=关闭"},
        {"0", "任一灯亮时@窗帘关闭:窗帘打开", "门厅灯==1+客厅灯2==1+客厅灯1==1+卧室灯==1@窗帘=关闭:窗帘=打开"},
        {"1", "Any Light On@窗帘关闭:窗帘打开", "门厅灯==1+客厅灯2==1+客厅灯1==1+卧室灯==1@窗帘=关闭:窗帘=打开"},
    };
    for (const auto& c : cases) {
        for (const bool machine : {false, true}) {
            SCOPED_TRACE(c.withPlugin + (machine ? " (state machine)" : ""));
            const auto project = [&c, machine](const std::string& statement, const std::string& library) {
                ProjectBuilder builder = LightsProject(c.languageType).Statement(1, statement);
                builder.Configure("LibSemanticAnalyzer", library);
                if (machine) {
                    builder.Configure("VMFileType", "0")
                        .StateTable("门厅", {StateRow(1, 0, 1, 0, 1).Set("trueSequence", "").Set("falseSequence", "")});
                }
                return builder.Text();
            };
            const std::string packed = PackedFile(project(c.withPlugin, "Quillet.dll"));
            EXPECT_FALSE(packed.empty());
            EXPECT_EQ(packed, PackedFile(project(c.withoutPlugin, "")));
        }
    }
}

// A state-machine row is its table's row: jumps name it by its number, and
// its sequences wait for the exit values of the table it jumps to. The
// plug-in splits none, so each row packs as the core row that it stands for
// packs without the plug-in, in both flavours of the file. 门厅 row 1 jumps
// into 报警 and waits for its exit values 1 and 2, which rows 2 and 3
// answer; 报警 rows 4 and 5 exit with 1 and 2. A case replaces one row; the
// macro 巡查, whose call jumps into a table of its own, holds a phrase (with
// the plug-in) or the condition it stands for (without).
TEST(QuilletCompile, AStateMachineRowPacksAsWithoutThePlugin)
{
    const std::vector<std::string> rows = {"门磁==1+人体感应==0@Go(报警,-1,-1)", "1@门厅灯=1", "2@门厅灯=0",
                                           "门磁==0+人体感应==1@Exit(1)", "窗帘==打开@Exit(2)"};
    const std::string anyLightOn = "门厅灯==1+客厅灯2==1+客厅灯1==1+卧室灯==1";
    const struct {
        std::string languageType;
        int row;
        std::string withPlugin;
        std::string withoutPlugin;
    } cases[] = {
        {"0", 1, rows[0], rows[0]},
        {"0", 1, "门磁==1@Go(报警,1,4)", "门磁==1@Go(报警,1,4)"},
        {"0", 1, "任一灯亮时+门磁==1@Go(报警,-1,-1)", anyLightOn + "+门磁==1@Go(报警,-1,-1)"},
        {"0", 1, "门磁==1,任一灯亮时@Go(报警,-1,-1)", "门磁==1,(" + anyLightOn + ")@Go(报警,-1,-1)"},
        {"0", 1, "门磁==1+客厅灯亮时@Go(报警,-1,-1)", "门磁==1+(客厅灯2==1,客厅灯1==1)@Go(报警,-1,-1)"},
        {"0", 4, "除了门厅灯外其它灯灭时+门磁==0@Exit(1)", "客厅灯2==0,客厅灯1==0,卧室灯==0+门磁==0@Exit(1)"},
        {"0", 4, "门磁==0+人体感应==1@巡查();Exit(1)", "门磁==0+人体感应==1@巡查();Exit(1)"},
        {"0", 5, "打开窗帘@Exit(2)", "窗帘==打开@Exit(2)"},
        {"1", 5, "当关闭窗帘时+门磁==1@Exit(2)", "窗帘==关闭+门磁==1@Exit(2)"},
        {"1", 1, "Any Light On+门磁==1@Go(报警,-1,-1)", anyLightOn + "+门磁==1@Go(报警,-1,-1)"},
        {"1", 4, "except 门厅灯 light off+门磁==0@Exit(1)", "客厅灯2==0,客厅灯1==0,卧室灯==0+门磁==0@Exit(1)"},
    };
    for (const auto& c : cases) {
        for (const char* flavour : {"0", "1"}) {
            SCOPED_TRACE(c.withPlugin + " (file type " + flavour + ")");
            const auto project = [&](const std::string& statement, const std::string& library,
                                     const std::string& lastMacroValue) {
                ProjectBuilder builder = LightsProject(c.languageType);
                for (std::size_t at = 0; at < rows.size(); ++at) {
                    const int no = static_cast<int>(at) + 1;
                    builder.Statement(no, no == c.row ? statement : rows[at]);
                }
                const auto sequenceRow = [](int no, int tableNo, int status, int trueNext, const char* sequence) {
                    return StateRow(no, tableNo, status, trueNext, -1)
                        .Set("trueSequence", sequence)
                        .Set("falseSequence", "");
                };
                builder.Configure("LibSemanticAnalyzer", library)
                    .Configure("VMFileType", flavour)
                    .Function(FunctionRow(-2, "-2", "Go", "110", "void",
                                          {ParamRow("int32"), ParamRow("int32"), ParamRow("int32")}))
                    .Function(FunctionRow(-2, "-2", "跳转", "111", "void",
                                          {ParamRow("int32"), ParamRow("int32"), ParamRow("int32")}))
                    .Function(FunctionRow(-2, "-2", "Exit", "115", "void", {ParamRow("int32")}))
                    .StateTable("门厅", {sequenceRow(1, 0, 1, 0, "1,2"), sequenceRow(2, 0, -1, -1, ""),
                                         sequenceRow(3, 0, -1, -1, "")})
                    .StateTable("报警", {sequenceRow(4, 1, 1, 0, ""), sequenceRow(5, 1, 1, 0, "")})
                    .Macros({MacroRow("巡查", 0, {"人体感应==1+门磁==1@门厅灯=1", lastMacroValue + "@门厅灯=0"})});
                return builder.Text();
            };
            const std::string packed = PackedFile(project(c.withPlugin, "Quillet.dll", "任一灯亮时"));
            EXPECT_FALSE(packed.empty());
            EXPECT_EQ(packed, PackedFile(project(c.withoutPlugin, "", anyLightOn)));
        }
    }
}

// A state machine of the lights: 报警 (table 0) waits in state 2 with a
// timer, which its row 5 starts; row `jumpingRow` of 门厅 (table 1) runs the
// actions given when the door opens. The user element 报警跳转 stands for a
// jump into the timed state; K2 is the constant 2.
ProjectBuilder TimedLights(int jumpingRow, const std::string& actions, const std::string& library,
                           const std::string& vmFileType)
{
    const std::vector<Json> three = {ParamRow("int32"), ParamRow("int32"), ParamRow("int32")};
    const auto row = [](int no, int tableNo, int status, int trueNext) {
        return StateRow(no, tableNo, status, trueNext, -1).Set("trueSequence", "").Set("falseSequence", "");
    };
    ProjectBuilder builder = LightsProject("0", {VariableRow(-3, "K2", "", "int32", "2")});
    builder.Function(FunctionRow(-2, "-2", "Go", "110", "void", three))
        .Function(FunctionRow(-2, "-2", "StartTimer", "106", "void",
                              {ParamRow("int32"), ParamRow("int32"), ParamRow("float")}))
        .Function(FunctionRow(-2, "-2", "StopTimer", "107", "void", {ParamRow("int32")}))
        .Configure({{"VMFileType", vmFileType},
                    {"LibSemanticAnalyzer", library},
                    {"SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer,"
                                         "TimeoutSemanticAnalyzer"}})
        .Parameter("appParameterDataLc", "userElementConfig", Json::List({Element(1, "报警跳转", "Go(报警,2,-1)")}))
        .StateTable("报警", {row(5, 0, 1, 2), row(6, 0, 2, 0)})
        .StateTable("门厅", {row(jumpingRow, 1, 1, 0)})
        .Statement(5, "人体感应==1@门厅灯=1")
        .Statement(6, "超时>=5@门厅灯=0")
        .Statement(jumpingRow, "门磁==1@" + actions);
    return builder;
}

// A jump into a timed state starts its timer however it is written: through
// a user element, with a named constant, or plainly with or without the
// plug-in, whether its row is analysed before the timed row or after it, and
// in both flavours the file is the same.
TEST(QuilletCompile, AJumpIntoATimedStateStartsItsTimerHoweverWritten)
{
    const struct {
        std::string actions;
        std::string library;
    } ways[] = {
        {"报警跳转", "Quillet.dll"},
        {"Go(报警,K2,-1)", "Quillet.dll"},
        {"Go(报警,K2,-1)", ""},
        {"Go(报警,2,-1)", "Quillet.dll"},
    };
    for (const std::string vmFileType : {"0", "1"}) {
        for (const int jumpingRow : {4, 9}) {
            const std::string plain = PackedFile(TimedLights(jumpingRow, "Go(报警,2,-1)", "", vmFileType).Text());
            ASSERT_FALSE(plain.empty());
            // The plain jump's row starts the timer (table 0, its variable,
            // 5) right before the jump (table 0, state 2, any row).
            CompiledProject compiled(TimedLights(jumpingRow, "Go(报警,2,-1)", "", vmFileType));
            const auto id = [&compiled](const std::string& function) {
                return std::to_string(compiled.data.GetFunctions().at(function).front()->GetId());
            };
            const std::string timer = std::to_string(compiled.data.GetVariableByName("超时_报警")->GetId());
            EXPECT_THAT(compiled.texts,
                        testing::Contains(testing::EndsWith("@[" + id("StartTimer") + "(0," + timer + ",5);" +
                                                            id("Go") + "(0,2,-1)]] #" + std::to_string(jumpingRow))));
            for (const auto& way : ways) {
                SCOPED_TRACE(way.actions + " with \"" + way.library + "\", row " + std::to_string(jumpingRow) +
                             ", VMFileType " + vmFileType);
                EXPECT_EQ(PackedFile(TimedLights(jumpingRow, way.actions, way.library, vmFileType).Text()), plain);
            }
        }
    }
}

// A malformed exclusion is refused with message 2006 on every road a phrase
// takes into a statement: a condition, an action, a delayed statement, a
// macro's value and a user element's description, in both languages.
TEST(QuilletCompile, AMalformedExclusionIsRefusedWhereverItStands)
{
    const struct {
        std::string languageType;
        std::string statement;
        std::string phrase;  // the word refused, in the macro 巡查 and the user element 回家 too
        std::string detail;
    } cases[] = {
        {"0", "除了外其它灯亮时@窗帘=关闭", "除了外其它灯亮时", "未写要除外的灯"},
        {"0", "门磁==1@除了门厅灯|外其它灯亮", "除了门厅灯|外其它灯亮", "要除外的灯名为空，“|”的两边须各有一个灯名"},
        {"0", "门磁==1@延时10秒后(1,\\\"除了窗帘外其它灯亮\\\")", "除了窗帘外其它灯亮", "要除外的<窗帘>不是灯"},
        {"0", "巡查()", "除了客厅外其它灯灭", "要除外的<客厅>不是灯"},
        {"0", "门磁==1@回家", "除了|卧室灯外其它灯亮", "要除外的灯名为空，“|”的两边须各有一个灯名"},
        {"1", "except light off@窗帘=关闭", "except light off", "未写要除外的灯"},
        {"1", "门磁==1@延时10秒后(1,\\\"except 窗帘 light on\\\")", "except 窗帘 light on", "要除外的<窗帘>不是灯"},
        {"1", "巡查()", "except 门厅灯| light on", "要除外的灯名为空，“|”的两边须各有一个灯名"},
        {"1", "门磁==1@回家", "except 厨房灯 light on", "要除外的<厨房灯>不是灯"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        CompiledProject compiled(
            LightsProject(c.languageType)
                .Statement(1, c.statement)
                .Macros({MacroRow("巡查", 0, {"门磁==1@" + c.phrase, "门磁==0@门厅灯=1"})})
                .Parameter("appParameterDataLc", "userElementConfig", Json::List({Element(1, "回家", c.phrase)})));
        EXPECT_EQ(compiled.Errors(), "2006 " + c.phrase + "语句格式错误：" + c.detail + "\n");
    }
}

// "Open the curtain": a value name before the device compiles as the
// statement written out, on every road to a statement.
TEST(QuilletCompile, AValueNameBeforeTheDeviceCompilesAsTheStatementWrittenOut)
{
    const struct {
        const char* what;
        std::string languageType;
        std::string phrase;
        std::string written;
    } cases[] = {
        {"action", "0", "门磁==1@打开窗帘", "门磁==1@窗帘=打开"},
        {"condition", "0", "当关闭窗帘时@门厅灯=1", "窗帘==关闭@门厅灯=1"},
        {"English", "1", "打开窗帘,门磁==1@关闭窗帘", "窗帘==打开,门磁==1@窗帘=关闭"},
        {"qualified", "0", "门磁==1@打开一楼.客厅.窗帘", "门磁==1@窗帘=打开"},
        {"delay", "0", "门磁==1@延时5秒后(1,\\\"打开窗帘\\\")", "门磁==1@延时5秒后(1,\\\"窗帘=打开\\\")"},
        {"Delay call", "0", "门磁==1@Delay(1,5,\\\"当打开窗帘时\\\",\\\"关闭窗帘\\\",\\\"\\\")",
         "门磁==1@Delay(1,5,\\\"窗帘==打开\\\",\\\"窗帘=关闭\\\",\\\"\\\")"},
        {"macro", "0", "开帘宏(门磁)", "门磁==1@窗帘=打开"},
        {"user element", "0", "门磁==1@开帘", "门磁==1@窗帘=打开"},
    };
    for (const auto& c : cases) {
        for (const char* fileType : {"2", "3"}) {
            SCOPED_TRACE(std::string(c.what) + ", file type " + fileType);
            const auto project = [&](const std::string& statement, const std::string& macroValue) {
                return LightsProject(c.languageType)
                    .Configure("VMFileType", fileType)
                    .Macros({MacroRow("开帘宏", 1, {"#0==1@" + macroValue})})
                    .Parameter("appParameterDataLc", "userElementConfig", Json::List({Element(1, "开帘", macroValue)}))
                    .Statement(1, statement)
                    .Text();
            };
            const std::string packed = PackedFile(project(c.phrase, "打开窗帘"));
            EXPECT_FALSE(packed.empty());
            EXPECT_EQ(packed, PackedFile(project(c.written, "窗帘=打开")));
        }
    }
}

// The configurations in which one word reads two ways: a device 客厅灯 with
// the values 灭 and 亮 in the region 客厅, a second region 客厅 in 二楼, a
// scene page 窗帘打开.
enum class TwoReadings { DeviceInRegion, SharedRegionName, ScenePage };

ProjectBuilder TwoReadingsProject(TwoReadings kind, const std::string& languageType)
{
    const auto region = [](int ordinal, const std::string& name, int parent) {
        return Json::EmptyObject().Set("Ordinal", ordinal).Set("Name", name).Set("ParentRegionNo", parent);
    };
    switch (kind) {
    case TwoReadings::DeviceInRegion:
        return LightsProject(
                   languageType,
                   {VariableRow(-1, "客厅灯", "8", "uint8").Set("eventType", 1).Set("valueDescription", "[灭=0,亮=1]")})
            .Parameter("appParameterDataLc", "appVariable",
                       Json::List({Light("客厅灯1", 2), Light("客厅灯2", 2), Light("卧室灯", 3), Light("门厅灯", 4),
                                   Light("窗帘", 2, false), Light("客厅灯", 2, false)}));
    case TwoReadings::SharedRegionName:
        return LightsProject(languageType)
            .Parameter("appParameterDataLc", "regionConfig",
                       Json::List({region(1, "一楼", 0), region(2, "客厅", 1), region(3, "卧室", 1),
                                   region(4, "门厅", 1), region(5, "二楼", 0), region(6, "客厅", 5)}));
    case TwoReadings::ScenePage:
        break;
    }
    return LightsProject(languageType)
        .Parameter("appParameterDataLc", "scenePageConfig",
                   Json::List({Json::EmptyObject().Set("Ordinal", 1).Set("Name", "会客"),
                               Json::EmptyObject().Set("Ordinal", 2).Set("Name", "窗帘打开")}));
}

// A word that two recognisers read is refused naming both readings (5410),
// whichever comes first, wherever the word stands: in an action or a
// condition, in either language, in a delayed statement written either way,
// a macro's statement or a user element's description, in either flavour of
// file.
TEST(QuilletCompile, AWordWithTwoReadingsIsRefusedWhereverItStands)
{
    const std::string action = "客厅灯2=1;客厅灯1=1";
    const struct {
        TwoReadings kind;
        std::string languageType;
        std::string statement;  // with 巡查() the macro, with 回家 the element, for `word`
        std::string word;
        std::string first;
        std::string second;
    } cases[] = {
        {TwoReadings::DeviceInRegion, "0", "门磁==1@客厅灯亮", "客厅灯亮", "客厅灯=亮", action},
        {TwoReadings::DeviceInRegion, "0", "客厅灯灭时@门厅灯=1", "客厅灯灭时", "客厅灯=灭", "客厅灯2=0,客厅灯1=0"},
        {TwoReadings::DeviceInRegion, "0", "门磁==1@延时10秒后(1,\\\"客厅灯亮\\\")", "客厅灯亮", "客厅灯=亮", action},
        {TwoReadings::DeviceInRegion, "0", "门磁==1@Delay(1,5,\\\"\\\",\\\"客厅灯亮\\\",\\\"\\\")", "客厅灯亮",
         "客厅灯=亮", action},
        {TwoReadings::DeviceInRegion, "0", "巡查()", "客厅灯亮", "客厅灯=亮", action},
        {TwoReadings::DeviceInRegion, "0", "门磁==1@回家", "客厅灯亮", "客厅灯=亮", action},
        {TwoReadings::SharedRegionName, "0", "门磁==1@客厅灯亮", "客厅灯亮", "一楼.客厅灯亮", "二楼.客厅灯亮"},
        {TwoReadings::SharedRegionName, "0", "客厅灯灭时@门厅灯=1", "客厅灯灭时", "一楼.客厅灯灭时", "二楼.客厅灯灭时"},
        {TwoReadings::SharedRegionName, "0", "门磁==1@延时10秒后(1,\\\"客厅灯亮\\\")", "客厅灯亮", "一楼.客厅灯亮",
         "二楼.客厅灯亮"},
        {TwoReadings::SharedRegionName, "0", "巡查()", "客厅灯亮", "一楼.客厅灯亮", "二楼.客厅灯亮"},
        {TwoReadings::SharedRegionName, "1", "门磁==1@客厅 light on", "客厅 light on", "一楼.客厅 light on",
         "二楼.客厅 light on"},
        {TwoReadings::SharedRegionName, "1", "门磁==1@回家", "客厅 light off", "一楼.客厅 light off",
         "二楼.客厅 light off"},
        {TwoReadings::ScenePage, "0", "门磁==1@窗帘打开", "窗帘打开", "表<scenePageConfig>的<窗帘打开>", "窗帘=打开"},
        {TwoReadings::ScenePage, "0", "窗帘打开@门厅灯=1", "窗帘打开", "表<scenePageConfig>的<窗帘打开>", "窗帘=打开"},
        {TwoReadings::ScenePage, "0", "巡查()", "窗帘打开", "表<scenePageConfig>的<窗帘打开>", "窗帘=打开"},
        {TwoReadings::ScenePage, "1", "门磁==1@回家", "窗帘打开", "表<scenePageConfig>的<窗帘打开>", "窗帘=打开"},
    };
    for (const auto& c : cases) {
        for (const char* fileType : {"2", "3"}) {
            SCOPED_TRACE(c.statement + " (" + c.word + ", file type " + fileType + ")");
            CompiledProject compiled(
                TwoReadingsProject(c.kind, c.languageType)
                    .Configure("VMFileType", fileType)
                    .Macros({MacroRow("巡查", 0, {"门磁==1@" + c.word})})
                    .Parameter("appParameterDataLc", "userElementConfig", Json::List({Element(1, "回家", c.word)}))
                    .Statement(1, c.statement));
            EXPECT_EQ(compiled.Errors(),
                      "5410 {" + c.word + "}既可读作{" + c.first + "}，又可读作{" + c.second + "}，无法确定其含义！\n");
        }
    }
}

// Where one reading is left the word compiles as it: the region by its
// path, the device phrase that no region's phrase matches, the scene with a
// mode; and a device qualified by a short region name that two regions
// share is the device, in whichever of them it lies.
TEST(QuilletCompile, AWordWithOneReadingLeftCompilesAsIt)
{
    const struct {
        TwoReadings kind;
        std::string languageType;
        std::string phrase;
        std::string statement;
    } cases[] = {
        {TwoReadings::DeviceInRegion, "0", "门磁==1@亮客厅灯", "门磁==1@客厅灯=亮"},
        {TwoReadings::DeviceInRegion, "0", "当客厅灯灭时@门厅灯=1", "客厅灯==灭@门厅灯=1"},
        {TwoReadings::DeviceInRegion, "1", "门磁==1@客厅灯亮", "门磁==1@客厅灯=亮"},
        {TwoReadings::SharedRegionName, "0", "门磁==1@一楼.客厅灯亮", "门磁==1@客厅灯2=1;客厅灯1=1"},
        {TwoReadings::SharedRegionName, "1", "门磁==1@一楼.客厅 light on", "门磁==1@客厅灯2=1;客厅灯1=1"},
        {TwoReadings::SharedRegionName, "0", "门磁==1@客厅.窗帘打开", "门磁==1@窗帘=打开"},
        {TwoReadings::SharedRegionName, "0", "门磁==0@除了客厅.客厅灯1外其它灯灭",
         "门磁==0@门厅灯=0;客厅灯2=0;卧室灯=0"},
        {TwoReadings::ScenePage, "0", "门磁==1@窗帘打开正序切换", "门磁==1@AdaptSceneTable(2,2)"},
        {TwoReadings::ScenePage, "1", "门磁==1@窗帘打开 switching", "门磁==1@AdaptSceneTable(2,2)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.phrase);
        const std::string packed = PackedFile(TwoReadingsProject(c.kind, c.languageType).Statement(1, c.phrase).Text());
        EXPECT_FALSE(packed.empty());
        EXPECT_EQ(packed, PackedFile(TwoReadingsProject(c.kind, c.languageType).Statement(1, c.statement).Text()));
    }
}

// A light phrase of a region that holds no light, or of all lights in a
// project without lights, says so (5570) rather than leaving an unknown word,
// on every road; a region the project lacks is an unknown word as before.
TEST(QuilletCompile, ALightPhraseWithoutLightsSaysSo)
{
    const auto kitchen = [](const std::string& languageType) {
        const auto region = [](int ordinal, const std::string& name, int parent) {
            return Json::EmptyObject().Set("Ordinal", ordinal).Set("Name", name).Set("ParentRegionNo", parent);
        };
        return LightsProject(languageType)
            .Parameter("appParameterDataLc", "regionConfig",
                       Json::List({region(1, "一楼", 0), region(2, "客厅", 1), region(3, "卧室", 1),
                                   region(4, "门厅", 1), region(5, "厨房", 1)}));
    };
    const auto noLights = [](const std::string& languageType) {
        return LightsProject(languageType).Parameter("appParameterDataLc", "appVariable", Json::List({}));
    };
    const struct {
        std::function<ProjectBuilder(const std::string&)> project;
        std::string languageType;
        std::string statement;  // with 巡查() the macro, with 回家 the element, for `word`
        std::string word;
        std::string place;
    } cases[] = {
        {kitchen, "0", "门磁==1@厨房灯亮", "厨房灯亮", "区域<厨房>"},
        {kitchen, "0", "厨房灯灭时@门厅灯=1", "厨房灯灭时", "区域<厨房>"},
        {kitchen, "0", "门磁==1@一楼.厨房灯亮", "一楼.厨房灯亮", "区域<一楼.厨房>"},
        {kitchen, "0", "门磁==1@延时10秒后(1,\\\"厨房灯亮\\\")", "厨房灯亮", "区域<厨房>"},
        {kitchen, "0", "门磁==1@Delay(1,5,\\\"\\\",\\\"厨房灯灭\\\",\\\"\\\")", "厨房灯灭", "区域<厨房>"},
        {kitchen, "0", "巡查()", "厨房灯亮", "区域<厨房>"},
        {kitchen, "1", "门磁==1@回家", "厨房 light on", "区域<厨房>"},
        {kitchen, "1", "厨房 light off@门厅灯=1", "厨房 light off", "区域<厨房>"},
        {noLights, "0", "门磁==1@全部灯亮", "全部灯亮", "表<appVariable>"},
        {noLights, "1", "any light on@窗帘=关闭", "any light on", "表<appVariable>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement + " (" + c.word + ")");
        CompiledProject compiled(
            c.project(c.languageType)
                .Macros({MacroRow("巡查", 0, {"门磁==1@" + c.word})})
                .Parameter("appParameterDataLc", "userElementConfig", Json::List({Element(1, "回家", c.word)}))
                .Statement(1, c.statement));
        EXPECT_EQ(compiled.Errors(),
                  "5570 语义分析：{" + c.word + "}所指的" + c.place + "中没有灯，无灯可开关或判断\n");
    }
}

// Two hundred other variables bring six hundred value names: the device
// phrase is recognised all the same, and packs as the assignment it stands
// for.
TEST(QuilletCompile, ADevicePhraseHoldsAmongManyValueNames)
{
    std::vector<Json> others;
    for (int n = 0; n < 200; ++n) {
        const std::string number = std::to_string(n);
        others.push_back(
            VariableRow(-1, "阀门" + number, std::to_string(100 + n), "uint8")
                .Set("valueDescription", "[开启" + number + "=1,关断" + number + "=0,检修" + number + "=2]"));
    }
    const std::string packed = PackedFile(LightsProject("0", others).Statement(1, "门磁==1@窗帘打开").Text());
    EXPECT_FALSE(packed.empty());
    EXPECT_EQ(packed, PackedFile(LightsProject("0", others).Statement(1, "门磁==1@窗帘=打开").Text()));
}

// The project's text with the first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Reported once, and the word stays as it was: an empty text in its place
// would add a syntax error of its own.
TEST(QuilletCompile, AUserElementWithoutDescriptionIsOneError)
{
    CompiledProject compiled(LightsProject().Statement(1, "门磁==1@离家"));
    EXPECT_EQ(compiled.Errors(), "2008 表<userElementConfig>错误：名称<离家>的描述值未填写或不合法\n");

    // A description of the wrong JSON type is no description either: reported
    // once, not again as a table fault.
    CompiledProject wronglyTyped(Replaced(LightsProject().Statement(1, "门磁==1@离家").Text(),
                                          R"("Name":"离家","Type":"","Description":"")",
                                          R"("Name":"离家","Type":"","Description":5)"));
    EXPECT_EQ(wronglyTyped.Errors(), "2008 表<userElementConfig>错误：名称<离家>的描述值未填写或不合法\n");
}

// Elements that delay themselves or each other would make delayed statements
// without end: the first use is refused, naming the loop, and the compile
// ends there, also where the delayed statements are the quoted texts.
TEST(QuilletCompile, UserElementsThatDelayThemselvesAreRefusedAtOnce)
{
    const struct {
        const char* what;
        std::string version;
        std::string home;
        std::string away;
        std::string loop;
    } cases[] = {
        {"itself", "1.0", "客厅灯亮", R"(延时1秒后(1,\"离家\"))", "离家->离家"},
        {"each other", "1.0", R"(延时2秒后(2,\"离家\"))", R"(延时1秒后(1,\"回家\"))", "离家->回家->离家"},
        {"quoted delays", "2.0", "客厅灯亮", R"(延时1秒后(1,\"离家\"))", "离家->离家"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompiledProject compiled(LightsProject()
                                     .Configure("CompilerSysFileVersion", c.version)
                                     .Parameter("appParameterDataLc", "userElementConfig",
                                                Json::List({Element(1, "回家", c.home), Element(2, "离家", c.away)}))
                                     .Statement(1, "门磁==1@离家"));
        EXPECT_EQ(compiled.Errors(),
                  "2005 表<userElementConfig>数据错误：用户元素<离家>的描述又用到了它自己：" + c.loop + "\n");
    }
}

// A word that a phrase rewrites, but that is also a value name of the variable
// it is compared with or assigned to, could mean either: the user element 打开
// described 关闭 would make 窗帘=打开 close the curtain. It is refused once
// with message 5410 as the core refuses a variable or a constant of that name,
// on every road to the comparison or assignment.
TEST(QuilletCompile, AWordThatAPhraseRewritesAndAValueNameMeetsIsRefused)
{
    const Json elements = Json::List(
        {Element(1, "打开", "关闭"), Element(2, "开帘", "窗帘=打开"), Element(3, "帘", "窗帘")});
    const struct {
        const char* what;
        std::string languageType;
        std::string statement;
        std::string table;
        Json rows;
        std::string rewritten;
    } cases[] = {
        {"device phrase", "0", "门磁==1@窗帘打开", "userElementConfig", elements, "关闭"},
        {"device phrase, English", "1", "门磁==1@窗帘打开", "userElementConfig", elements, "关闭"},
        {"当…时", "0", "当窗帘打开时@门厅灯=1", "userElementConfig", elements, "关闭"},
        {"qualified device phrase", "0", "门磁==1@一楼.客厅.窗帘打开", "userElementConfig", elements, "关闭"},
        {"assignment", "0", "门磁==1@门厅灯=1;窗帘=打开", "userElementConfig", elements, "关闭"},
        {"assignment, English", "1", "门磁==1@窗帘=打开", "userElementConfig", elements, "关闭"},
        {"qualified variable", "0", "门磁==1@客厅.窗帘=打开", "userElementConfig", elements, "关闭"},
        {"comparison", "0", "窗帘==打开@门厅灯=1", "userElementConfig", elements, "关闭"},
        {"comparison, value first", "0", "打开==窗帘@门厅灯=1", "userElementConfig", elements, "关闭"},
        {"alternatives", "0", "门磁==1+(窗帘==打开)@门厅灯=1", "userElementConfig", elements, "关闭"},
        {"variable from a user element", "0", "帘==打开@门厅灯=1", "userElementConfig", elements, "关闭"},
        {"user element's description", "0", "门磁==1@开帘", "userElementConfig", elements, "关闭"},
        {"delayed statement", "0", R"(门磁==1@延时1分后(1,\"窗帘==关闭@窗帘=打开\"))", "userElementConfig", elements,
         "关闭"},
        {"holiday", "0", "窗帘==打开@门厅灯=1", "languageElementConfig", Json::List({Element(1, "打开")}),
         "HomeHoliday(1)"},
        {"scene", "0", "门磁==1@窗帘=打开", "scenePageConfig",
         Json::List({Json::EmptyObject().Set("Ordinal", 1).Set("Name", "打开")}), "AdaptSceneTable(1,0)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompiledProject compiled(
            LightsProject(c.languageType).Parameter("appParameterDataLc", c.table, c.rows).Statement(1, c.statement));
        EXPECT_EQ(compiled.Errors(), "5410 {打开}既是变量{窗帘}的值描述中的值名称，又被插件改写为{" + c.rewritten +
                                         "}，无法确定其含义！\n");
    }

    // A macro's statement meets the same check.
    const std::string project = LightsProject()
                                    .Parameter("appParameterDataLc", "userElementConfig", elements)
                                    .Macros({MacroRow("开帘宏", 1, {"#0==1@窗帘=打开"})})
                                    .Statement(1, "开帘宏(门磁)")
                                    .Text();
    EXPECT_EQ(CompiledProject(project).Errors(),
              "5410 {打开}既是变量{窗帘}的值描述中的值名称，又被插件改写为{关闭}，无法确定其含义！\n");
}

// Where the word meets no variable with that value name it has one meaning,
// and compiles as the text it stands for.
TEST(QuilletCompile, AWordThatMeetsNoSuchValueNameIsRewritten)
{
    const auto project = [](const std::string& statement) {
        return LightsProject()
            .Parameter("appParameterDataLc", "userElementConfig", Json::List({Element(1, "打开", "1")}))
            .Statement(1, statement)
            .Text();
    };
    const std::string packed = PackedFile(project("门磁==1@门厅灯=打开"));
    EXPECT_FALSE(packed.empty());
    EXPECT_EQ(packed, PackedFile(project("门磁==1@门厅灯=1")));
    EXPECT_EQ(PackedFile(project("门厅灯==打开@窗帘=关闭")), PackedFile(project("门厅灯==1@窗帘=关闭")));
}

// The device 客厅灯1 listed again as "客厅灯1 " in 卧室 would be the
// living-room light under 卧室灯亮: the name is refused, and the compile
// ends with that message.
TEST(QuilletCompile, ANameWithABlankAtAnEndIsRefused)
{
    CompiledProject compiled(Replaced(LightsProject().Statement(1, "人体感应==1@卧室灯亮").Text(), R"("name":"卧室灯")",
                                      R"("name":"客厅灯1 ")"));
    EXPECT_EQ(compiled.Errors(), "2005 表<appVariable>数据错误：变量<客厅灯1 >的名称首尾有空白\n");
}

// A user element named after a value name comes back through the device
// action that its description delays (窗帘打开 becomes 窗帘=打开): the same
// loop, named with the action, in either language.
TEST(QuilletCompile, AUserElementThatComesBackThroughADeviceActionIsRefusedAtOnce)
{
    for (const std::string languageType : {"0", "1"}) {
        SCOPED_TRACE(languageType);
        CompiledProject compiled(LightsProject(languageType)
                                     .Parameter("appParameterDataLc", "userElementConfig",
                                                Json::List({Element(1, "打开", R"(延时1秒后(1,\"窗帘打开\"))")}))
                                     .Statement(1, "门磁==1@窗帘打开"));
        EXPECT_EQ(compiled.Errors(),
                  "2005 表<userElementConfig>数据错误：用户元素<打开>的描述又用到了它自己：打开->窗帘打开->打开\n");
    }
}

// User elements E0 ... En whose descriptions name the next one twice (or
// twelve times) are no loop, but the statement doubles at each level: it is
// refused once its rewrites pass the bound, naming the statement and the
// word it wrote, also where each level is delayed. A few levels compile to
// the statement written out.
TEST(QuilletCompile, UserElementsThatMultiplyAreRefusedOnceTheyPassTheBound)
{
    const auto elements = [](int levels, const std::string& opening, const std::string& closing, int copies) {
        std::vector<Json> rows;
        for (int level = 0; level < levels; ++level) {
            std::string description;
            for (int copy = 0; copy < copies; ++copy)
                description += (copy == 0 ? "" : ";") + std::string("E") + std::to_string(level + 1);
            rows.push_back(Element(level + 1, "E" + std::to_string(level),
                                   level + 1 == levels ? "门厅灯=1" : opening + description + closing));
        }
        return Json::List(std::move(rows));
    };
    const struct {
        const char* what;
        Json elements;
        const char* word;
    } cases[] = {
        {"doubling", elements(22, "", "", 2), "E0"},
        {"twelve each", elements(6, "", "", 12), "E0"},
        {"delayed", elements(22, R"(延时1秒后(1,\")", R"(\"))", 2), "E8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompiledProject compiled(LightsProject()
                                     .Parameter("appParameterDataLc", "userElementConfig", c.elements)
                                     .Statement(1, "人体感应==1@E0"));
        EXPECT_EQ(compiled.Errors(),
                  "10001 语句{1}的改写共写出超过16384个字符：{" + std::string(c.word) + "}一再展开，无法结束！\n");
    }

    CompiledProject few(LightsProject()
                            .Parameter("appParameterDataLc", "userElementConfig", elements(5, "", "", 2))
                            .Statement(1, "人体感应==1@E0"));
    std::string written = "人体感应==1@门厅灯=1";
    for (int copy = 1; copy < 16; ++copy)
        written += ";门厅灯=1";
    CompiledProject statement(LightsProject().Statement(1, written));
    EXPECT_EQ(few.Errors(), "");
    // The rewritten words group their actions in pairs; the actions, in
    // order, are those written.
    const auto actions = [](std::vector<std::string> texts) {
        for (std::string& text : texts)
            text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return c == '[' || c == ']'; }),
                       text.end());
        return texts;
    };
    EXPECT_EQ(actions(few.texts), actions(statement.texts));
}

// A word rewritten within its own rewriting goes 32 levels deep: a chain of
// 32 user elements, each described as the next, compiles, and one more is
// refused; the plug-in phrase that the last element holds is a level too.
TEST(QuilletCompile, RewritesWithinRewritesGo32LevelsDeep)
{
    const auto chain = [](int levels, const std::string& last) {
        std::vector<Json> rows;
        for (int level = 1; level <= levels; ++level)
            rows.push_back(
                Element(level, "U" + std::to_string(level), level == levels ? last : "U" + std::to_string(level + 1)));
        return LightsProject()
            .Parameter("appParameterDataLc", "userElementConfig", Json::List(std::move(rows)))
            .Statement(1, "门磁==1@U1");
    };
    const struct {
        const char* what;
        int levels;
        std::string last;
        std::string tooDeep;
    } cases[] = {
        {"elements", 32, "门厅灯=1", "门厅灯=1"},
        {"a light phrase last", 31, "门厅灯亮", "门厅灯=1"},
        {"a device action last", 31, "窗帘打开", "窗帘=打开"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CompiledProject atLimit(chain(c.levels, c.last));
        EXPECT_EQ(atLimit.Errors(), "");
        EXPECT_EQ(atLimit.texts, CompiledProject(LightsProject().Statement(1, "门磁==1@" + c.tooDeep)).texts);
        CompiledProject past(chain(c.levels + 1, c.last));
        EXPECT_EQ(past.Errors(), "10001 语义分析：逻辑语句更改{" + c.tooDeep + "}的子节点嵌套超出上限{32}层！\n");
    }
}

// Faults of the plug-in's tables that would make lights quietly none: a
// table given twice, of which one copy would be read, and a device type given
// as a text.
TEST(QuilletCompile, TablesThatWouldLoseLightsAreReported)
{
    const std::string project = LightsProject().Statement(1, "人体感应==1@客厅灯亮").Text();
    const struct {
        const char* what;
        std::string text;
        std::string errors;
    } cases[] = {
        {"table given twice", Replaced(project, R"("appVariable":)", R"("appVariable":[],"appVariable":)"),
         "5006 parameterData.appParameterDataLc中字段{appVariable}重复!\n"},
        {"device type as text", Replaced(project, R"("loadDeviceType":32513)", R"("loadDeviceType":"32513")"),
         "2005 表<appVariable>数据错误：变量<客厅灯1>的loadDeviceType<\"32513\">不是整数\n"},
        {"region number as text", Replaced(project, R"("Ordinal":2,)", R"("Ordinal":"2",)"),
         "2005 表<regionConfig>数据错误：区域<客厅>的Ordinal<\"2\">不是整数\n"},
        {"variable name as number", Replaced(project, R"("name":"客厅灯2")", R"("name":2)"),
         "2005 表<appVariable>数据错误：变量<>的name<2>不是字符串\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Data data(c.text);
        data.GetLanguageDebug()->SetOutputCallback(nullptr);
        if (!data.GetLanguageDebug()->HasError()) {
            RunBackEnd(&data);
        }
        EXPECT_EQ(ErrorSummary(*data.GetLanguageDebug()), c.errors);
    }
}

// The plug-in checks its tables and settings as it loads, before any
// statement is read: their faults come alone, whatever the statements hold
// (here a statement that does not parse, one with an unknown word and one
// that quotes badly).
TEST(QuilletCompile, TheTablesFaultsComeBeforeAnyStatementsWhateverTheyHold)
{
    const std::string region = R"({"Ordinal":2,"Name":"客厅","ParentRegionNo":1})";
    const struct {
        const char* what;
        std::string languageType;
        std::string from;
        std::string to;
        std::string error;
    } tables[] = {
        {"region with a full-width mark", "0", region, R"({"Ordinal":2,"Name":"客厅（东）","ParentRegionNo":1})",
         "2005 表<regionConfig>数据错误：区域<客厅（东）>的名称含全角符号<（>，语句中它读作<(>\n"},
        {"device with a blank at an end", "1", R"("name":"门厅灯")", R"("name":"门厅灯 ")",
         "2005 表<appVariable>数据错误：变量<门厅灯 >的名称首尾有空白\n"},
        {"language of no phrases", "English", "", "",
         "2005 "
         "表<compileConfigure>数据错误：LanguageType<English>须是整数：<1>为英文短语，其它整数（如<0>）为中文短语\n"},
    };
    for (const auto& table : tables) {
        for (const char* statement :
             {"门磁==1@客厅（东）灯亮", "门磁==1@@门厅灯=1", "门磁==1@开灯()", "门磁==1@Notify(\\\"未完)"}) {
            SCOPED_TRACE(std::string(table.what) + ": " + statement);
            const std::string project = LightsProject(table.languageType).Statement(1, statement).Text();
            CompiledProject compiled(table.from.empty() ? project : Replaced(project, table.from, table.to));
            EXPECT_EQ(compiled.Errors(), table.error);
        }
    }
}

// "LanguageType" "1" takes the English phrases and any other whole number
// the Chinese ones; a value that is no whole number would leave the phrases
// of the language meant unread, and is refused naming the value.
TEST(QuilletCompile, ALanguageTypeThatIsNoWholeNumberIsRefused)
{
    for (const char* value : {"English", "1.0", "", " 1", "99999999999"}) {
        SCOPED_TRACE(value);
        CompiledProject compiled(LightsProject(value).Statement(1, "人体感应==1@门厅灯=1"));
        EXPECT_EQ(compiled.Errors(), "2005 表<compileConfigure>数据错误：LanguageType<" + std::string(value) +
                                         ">须是整数：<1>为英文短语，其它整数（如<0>）为中文短语\n");
    }
    for (const char* chinese : {"0", "2", "-1"})
        EXPECT_EQ(CompiledProject(LightsProject(chinese).Statement(1, "人体感应==1@客厅灯亮")).Errors(), "") << chinese;
    EXPECT_EQ(CompiledProject(LightsProject("1").Statement(1, "人体感应==1@客厅 light on")).Errors(), "");
}

// A time becomes a comparison of the variable TimeValue: a project without
// it is told that the variable table lacks it, at the time's place, however
// the time is written.
TEST(QuilletCompile, ATimeWithoutTimeValueNamesTheVariableTheTableLacks)
{
    const struct {
        const char* statement;
        int32_t pos;
        bool plugin;
    } cases[] = {
        {"门磁==1,07:00:00@门厅灯=1", 6, true},
        {"门磁==1,7时0分0秒@门厅灯=1", 6, false},
        {"门磁==1,2026-12-24 18:00:00@门厅灯=1", 6, true},
        {"门磁==1@延时5秒后(1,\\\"07:00:00@门厅灯=1\\\")", 6, true},
        {"门磁==1,早上()@门厅灯=1", 6, false},
    };
    for (const auto& route : cases) {
        SCOPED_TRACE(route.statement);
        const auto project = [&route](const std::vector<Json>& variables) {
            ProjectBuilder builder = LightsProject("0", variables);
            builder
                .Function(FunctionRow(-2, "-2", "Calendar", "120", "bool",
                                      {ParamRow("int16"), ParamRow("int8"), ParamRow("int8")}))
                .Configure({{"SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,"
                                                 "VariableSemanticAnalyzer,DelaySemanticAnalyzer,TimeSemanticAnalyzer"},
                            {"LibSemanticAnalyzer", route.plugin ? "Quillet.dll" : ""}})
                .Macros({MacroRow("早上", 0, {"07:00:00"})})
                .Statement(1, route.statement);
            return builder;
        };
        const Json timeValue = VariableRow(-2, "TimeValue", "20", "int32").Set("eventType", 1);
        EXPECT_EQ(CompiledProject(project({timeValue})).Errors(), "");
        CompiledProject compiled(project({}));
        ExpectOnlyError(*compiled.data.GetLanguageDebug(),
                        {5570,
                         "语义检查器：变量表中没有变量{TimeValue}，无法处理时间与它的比较",
                         {{"tokenValue", "TimeValue"}, {"variableName", "TimeValue"}},
                         1,
                         route.pos});
    }
}

TEST(QuilletCompile, TheCoreLoadsThePluginWhichAnnouncesItself)
{
    Data data(LightsProject().Statement(1, "门磁==1@全部灯亮").Configure("DebugMessage", "true").Text());
    data.GetLanguageDebug()->SetOutputCallback(nullptr);
    RunBackEnd(&data);
    const std::vector<std::string> lines = TextsAt(*data.GetLanguageDebug(), DebugLevel);
    const auto loaded = std::find(lines.begin(), lines.end(), "LibSemanticAnalyzer:Quillet.dll");
    ASSERT_NE(loaded, lines.end());
    EXPECT_EQ(*(loaded + 1), "家居语义分析器版本：V3.01.00.00");
    EXPECT_EQ(ErrorSummary(*data.GetLanguageDebug()), "");
}

// The library's file name on this system names it as well as its configured
// ".dll" name; a file that is not there is reported with the places looked at.
TEST(QuilletCompile, TheCoreLoadsThePluginByItsOwnFileName)
{
    const std::string statement = "人体感应==1@客厅灯亮";
    CompiledProject configured(LightsProject().Statement(1, statement));
    CompiledProject named(LightsProject().Statement(1, statement).Configure("LibSemanticAnalyzer", "libQuillet.so"));
    EXPECT_EQ(named.Errors(), "");
    EXPECT_EQ(named.texts, configured.texts);

    CompiledProject missing(LightsProject().Statement(1, statement).Configure("LibSemanticAnalyzer", "Quillet.so"));
    const std::string beside = GlobalCommonMethod->GetExeDirectory();
    EXPECT_NE(missing.Errors().find("5572 CreateObject: Quillet.so; Load DLL Error or DLL not exist; looked for /"),
              std::string::npos)
        << missing.Errors();
    EXPECT_NE(missing.Errors().find(beside + "/Quillet.so"), std::string::npos) << missing.Errors();
}

// The lights examples, through the library's export, as a host compiles
// them, and their event-execution files read back: the project's seven
// variables and two functions; a state, an action and a condition record for
// each of the fourteen statements that the plug-in makes of the eleven (the
// third, "any light is on", becomes one statement for each of the four
// lights); an event for each of the seven variables that the conditions
// test (the four lights, the curtain and the two sensors), under which every
// statement is registered.
TEST(QuilletCompile, TheLightsExamplesCompileToTheirFiles)
{
    for (const char* example : {"lights.json", "lights-english.json"}) {
        SCOPED_TRACE(example);
        const std::string project = ExampleProject(example);
        ASSERT_FALSE(project.empty());
        int32_t length = 0;
        char* result = Compile(project.data(), static_cast<int32_t>(project.size()), &length);
        ASSERT_NE(result, nullptr);
        rapidjson::Document document;
        document.Parse(result, static_cast<std::size_t>(length));
        ReleaseMemory(result);
        ASSERT_FALSE(document.HasParseError());
        ASSERT_TRUE(document.HasMember("log") && document["log"].IsArray());
        EXPECT_EQ(document["log"].Size(), 0u);

        const media_file::Bytes bytes = GlobalCommonMethod->Base64Decode(document["binBase64File"].GetString());
        ASSERT_GT(bytes.size(), 30u);
        const media_file::File file = media_file::Read(bytes, false);
        EXPECT_EQ(file.total, bytes.size());
        EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
        EXPECT_EQ(file.encryption, 0);
        EXPECT_EQ(file.sysVersion, media_file::Bytes({1, 0}));
        // Variables, functions, events; state, action and condition logic.
        ASSERT_EQ(file.counts.size(), 7u);
        EXPECT_EQ(file.counts[0], 7u);
        EXPECT_EQ(file.counts[1], 2u);
        EXPECT_EQ(file.counts[2], 7u);
        EXPECT_EQ(file.counts[3], 14u);
        EXPECT_EQ(file.counts[4], 14u);
        EXPECT_EQ(file.counts[5], 14u);

        const std::vector<std::string> events = media_file::EventLines(file.sections.at(4));
        EXPECT_EQ(events.size(), file.counts[2]);
        EXPECT_EQ(media_file::ConditionsOfEvents(events).size(), 14u);
    }
}

// A call that the compiler writes in place of the user's word (a weekday, a
// date, a time, a delay, a ",", a scene, a holiday), of a function that the
// function table lacks, is reported as that lack, at the user's word: with
// and without the plug-in, in Chinese and English, in a macro and in a
// delayed statement.
TEST(QuilletCompile, ACallWrittenForTheUserNamesTheFunctionTheTableLacks)
{
    int key = 100;
    const auto row = [&key](const std::string& name, const std::string& returnType, std::vector<Json> params) {
        return FunctionRow(-2, "-2", name, std::to_string(key++), returnType, std::move(params));
    };
    const std::vector<Json> rows = {
        row("WeekDay", "bool", {ParamRow("uint8")}),
        row("Calendar", "bool", {ParamRow("int16"), ParamRow("int8"), ParamRow("int8")}),
        row("TimeRange", "bool",
            {ParamRow("int16"), ParamRow("int8"), ParamRow("int8"), ParamRow("int32"), ParamRow("int16"),
             ParamRow("int8"), ParamRow("int8"), ParamRow("int32")}),
        row("LunarTime", "bool", {ParamRow("int8"), ParamRow("int8")}),
        row("StartParallel", "void", {}),
        row("EndParallel", "void", {}),
        row("Delay", "void",
            {ParamRow("int32"), ParamRow("uint32"), ParamRow("string"), ParamRow("string"), ParamRow("string")}),
        row("CancelDelay", "void", {ParamRow("int32")}),
        row("AdaptSceneTable", "void", {ParamRow("uint8"), ParamRow("uint8")}),
        row("HomeHoliday", "bool", {ParamRow("uint8")}),
        row("Beep", "void", {ParamRow("int32")}),
    };
    const struct {
        const char* lacking;
        const char* statement;
        int32_t pos;
        bool plugin;
        std::string languageType;
    } cases[] = {
        {"WeekDay", "门磁==1,星期六@门厅灯=1", 6, true, "0"},
        {"WeekDay", "门磁==1,星期一到星期五@门厅灯=1", 6, false, "0"},
        {"WeekDay", "门磁==1,Saturday@门厅灯=1", 6, true, "1"},
        {"WeekDay", "门磁==1,周末()@门厅灯=1", 6, false, "0"},
        {"WeekDay", "门磁==1@延时5秒后(1,\\\"星期六:门厅灯=1\\\")", 6, true, "0"},
        {"Calendar", "门磁==1,2026-12-24@门厅灯=1", 6, false, "0"},
        {"TimeRange", "门磁==1,22:00:00-06:00:00@门厅灯=1", 6, true, "0"},
        {"TimeRange", "门磁==1,阳历1月1日@门厅灯=1", 6, false, "0"},
        {"LunarTime", "门磁==1,阴历8月15日@门厅灯=1", 6, true, "0"},
        {"Delay", "门磁==1@延时5分钟后(1,\\\"门厅灯=0\\\")", 6, true, "0"},
        {"Delay", "门磁==1@门厅灯=1;延时5秒后(1,\\\"门厅灯=0\\\")", 12, false, "0"},
        {"CancelDelay", "门磁==1@取消延时(1)", 6, false, "0"},
        {"StartParallel", "门磁==1@Beep(1),Beep(2)", 13, false, "0"},
        {"EndParallel", "门磁==1@门厅灯=1;Beep(1),Beep(2)", 19, true, "0"},
        {"AdaptSceneTable", "门磁==1@会客", 6, true, "0"},
        {"AdaptSceneTable", "门磁==1@会客 reverse switching", 6, true, "1"},
        {"HomeHoliday", "春节,门磁==1@门厅灯=1", 0, true, "0"},
        {"HomeHoliday", "门磁==1,假日()@门厅灯=1", 6, true, "0"},
    };
    for (const auto& route : cases) {
        std::vector<Json> kept;
        for (const Json& function : rows) {
            if (function.Get("fullName")->Text() != "\"" + std::string(route.lacking) + "\"")
                kept.push_back(function);
        }
        const auto project = [&route](const std::vector<Json>& functions) {
            ProjectBuilder builder = LightsProject(route.languageType);
            builder.Functions(functions)
                .Configure(
                    {{"SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer,"
                                          "DelaySemanticAnalyzer,WorkingDaySemanticAnalyzer,TimeSemanticAnalyzer,"
                                          "LunarCalendarSemanticAnalyzer"},
                     {"LibSemanticAnalyzer", route.plugin ? "Quillet.dll" : ""}})
                .Macros({MacroRow("周末", 0, {"双休日"}), MacroRow("假日", 0, {"春节"})})
                .Statement(1, route.statement);
            return builder;
        };
        EXPECT_EQ(CompiledProject(project(rows)).Errors(), "") << route.statement;
        CompiledProject compiled(project(kept));
        const std::vector<CompileMessageInfo>& errors = MessagesAt(*compiled.data.GetLanguageDebug(), ErrorLevel);
        ASSERT_EQ(errors.size(), 1u) << route.statement << "\n" << compiled.Errors();
        EXPECT_EQ(errors[0].msgCode, 5570) << route.statement;
        EXPECT_EQ(errors[0].pos, route.pos) << route.statement;
        const std::string named = "函数表中没有函数{" + std::string(route.lacking) + "}";
        EXPECT_NE(errors[0].text.find(named), std::string::npos) << route.statement << "\n" << errors[0].text;
    }
}

}  // namespace

namespace {

// How many assignments (`=`, operator code 69, packed 3:32:69) the compiled
// statements of an event-execution file hold, read from its bytes: the logic
// records of the binary flavour, the statements of the JSON flavour.
int PackedAssignments(const std::string& base64, const std::string& fileType)
{
    const media_file::Bytes bytes = GlobalCommonMethod->Base64Decode(base64);
    const media_file::File file = media_file::Read(bytes, false);
    const media_file::EventFileTables tables = fileType == "3" ? media_file::EventTablesOfJson(file)
                                                               : media_file::EventTablesOfBinary(file);
    int count = 0;
    for (const std::string& record : tables.logic) {
        for (std::size_t at = record.find("3:32:69"); at != std::string::npos; at = record.find("3:32:69", at + 1))
            ++count;
    }
    return count;
}

// `门厅灯=1` written `count` times, joined by `;`: 2,047 characters for 341.
std::string HallLightOn(int count)
{
    std::string text = "门厅灯=1";
    for (int n = 1; n < count; ++n)
        text += ";门厅灯=1";
    return text;
}

// A statement of more actions than 2,047 is a list as long, and so a tree as
// tall: within the rewrite budget it compiles on every route that writes
// such a list (a phrase over thousands of lights, macros, user elements
// within user elements, each in both flavours), and every action is in the
// file. Delays written both ways take a delayed statement as long, and a
// delay that a macro writes far past 2,048 characters is still a delay.
TEST(QuilletCompile, StatementsOfThousandsOfActionsCompileOnEveryRoute)
{
    std::vector<Json> nested;
    for (int level = 0; level < 7; ++level) {
        const std::string inner = level == 0 ? "" : "U" + std::to_string(level - 1) + ";";
        nested.push_back(Element(10 + level, "U" + std::to_string(level), inner + HallLightOn(level == 0 ? 341 : 340)));
    }
    const Json elements = Json::List(nested);
    const Json macro = MacroRow("M", 0, {HallLightOn(341)});
    std::string sevenCalls = "门磁==0@M()";
    for (int n = 1; n < 7; ++n)
        sevenCalls += ";M()";
    std::string hundreds = "#0";
    for (int n = 1; n < 600; ++n)
        hundreds += ";#0";
    const struct {
        const char* what;
        std::function<ProjectBuilder(const std::string&)> project;
        int assignments;  // 0: in a delayed statement, not counted here
    } cases[] = {
        {"phrase over 2,100 lights",
         [](const std::string& type) {
             return ManyLightsProject(2100, "0", LetteredLight)
                 .Configure("VMFileType", type)
                 .Statement(1, "门磁==0@全部灯灭");
         },
         2104},
        {"macros",
         [&](const std::string& type) {
             return LightsProject().Configure("VMFileType", type).Macros({macro}).Statement(1, sevenCalls);
         },
         7 * 341},
        {"user elements within user elements",
         [&](const std::string& type) {
             return LightsProject()
                 .Configure("VMFileType", type)
                 .Parameter("appParameterDataLc", "userElementConfig", elements)
                 .Statement(1, "门磁==0@U6");
         },
         7 * 340 + 1},
        {"delayed user elements",
         [&](const std::string& type) {
             return LightsProject()
                 .Configure("VMFileType", type)
                 .Parameter("appParameterDataLc", "userElementConfig", elements)
                 .Statement(1, R"(门磁==0@延时5秒后(1,\"U6\"))");
         },
         0},
        {"a delay a macro writes",
         [&](const std::string& type) {
             return LightsProject()
                 .Configure("VMFileType", type)
                 .Macros({MacroRow("D", 1, {R"(延时5秒后(1,\")" + hundreds + R"(\"))"})})
                 .Statement(1, "门磁==0@D(门厅灯=1)");
         },
         0},
    };
    for (const auto& c : cases) {
        for (const std::string type : {"2", "3"}) {
            SCOPED_TRACE(std::string(c.what) + ", VMFileType " + type);
            const std::string file = PackedFile(c.project(type).Text());
            ASSERT_FALSE(file.empty());
            if (c.assignments != 0)
                EXPECT_EQ(PackedAssignments(file, type), c.assignments);
        }
    }

    // Each delay packs as the call written out.
    const std::string delayedElements = PackedFile(LightsProject()
                                                       .Parameter("appParameterDataLc", "userElementConfig", elements)
                                                       .Statement(1, R"(门磁==0@Delay(1,5,\"\",\"U6\",\"\"))")
                                                       .Text());
    EXPECT_EQ(delayedElements, PackedFile(cases[3].project("2").Text()));
    const std::string delayCall = PackedFile(
        LightsProject()
            .Macros({MacroRow("D", 1, {R"(Delay(1,5,\"\",\")" + hundreds + R"(\",\"\"))"})})
            .Statement(1, "门磁==0@D(门厅灯=1)")
            .Text());
    EXPECT_EQ(delayCall, PackedFile(cases[4].project("2").Text()));
}

// Past the height a statement's tree may have (a list of conditions that
// macros make of thousands of `1`, each a character and a `,`), the
// statement is refused, naming the limit.
TEST(QuilletCompile, AListTallerThanTheCompilerTakesIsRefusedNamingTheLimit)
{
    std::string ones = "1";
    for (int n = 1; n < 1024; ++n)
        ones += ",1";
    for (const char* plugin : {"Quillet.dll", ""}) {
        SCOPED_TRACE(plugin);
        CompiledProject compiled(LightsProject()
                                     .Configure("LibSemanticAnalyzer", plugin)
                                     .Macros({MacroRow("M", 0, {ones})})
                                     .Statement(1, "门磁==0,M(),M(),M(),M(),M()@门厅灯=1"));
        const std::vector<CompileMessageInfo>& errors = MessagesAt(*compiled.data.GetLanguageDebug(), ErrorLevel);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].msgCode, 10001);
        EXPECT_NE(errors[0].text.find("{4096}"), std::string::npos) << errors[0].text;
        EXPECT_EQ(errors[0].rowNo, 1);
    }
}

}  // namespace

namespace {

// The result JSON that a host gets for the project (GBK text).
std::string ResultText(const std::string& project)
{
    const std::string utf8 = std::unique_ptr<ICodeConvert>(newCodeConvert())->AnsiToUtf8(project);
    int32_t length = 0;
    char* result = Compile(utf8.data(), static_cast<int32_t>(utf8.size()), &length);
    if (result == nullptr)
        return "no result";
    const std::string text(result, static_cast<std::size_t>(length));
    ReleaseMemory(result);
    return text;
}

// The project laid out as a host may write it: a line break and `indent`
// blanks after each "{", "[" and "," between the parts of the JSON.
std::string Indented(const std::string& project, std::size_t indent)
{
    std::string text;
    bool inText = false;
    for (std::size_t at = 0; at < project.size(); ++at) {
        const char c = project[at];
        text += c;
        if (static_cast<unsigned char>(c) >= 0x80 && at + 1 < project.size()) {
            text += project[++at];  // the trail byte of a GBK character
        } else if (inText && c == '\\' && at + 1 < project.size()) {
            text += project[++at];
        } else if (c == '"') {
            inText = !inText;
        } else if (!inText && (c == '{' || c == '[' || c == ',')) {
            text += "\n" + std::string(indent, ' ');
        }
    }
    return text;
}

// The bound of the project's rewrites counts what the project holds, not
// its layout: three statements that copy a wide phrase 256 times each pass
// the bound of this project (the third is refused, as
// SplitOffCopiesCountTowardTheProjectsBound shows), and they pass it as
// much when the project comes indented by a hundred blanks a line, which
// would have made room for all three: the same answer, the same message.
TEST(QuilletCompile, AProjectGetsTheSameAnswerWhateverItsLayout)
{
    std::string statement;
    for (int n = 0; n < 8; ++n)
        statement += std::string(n == 0 ? "" : ",") + "(门磁==1+人体感应==1)";
    statement += "@全部灯亮";
    const std::string compact =
        ManyLightsProject(300).Statement(1, statement).Statement(2, statement).Statement(3, statement).Text();
    const std::string answer = ResultText(compact);
    EXPECT_NE(answer.find("\"msgCode\":10001"), std::string::npos) << answer.substr(0, 300);
    EXPECT_EQ(ResultText(Indented(compact, 100)), answer);

    // A project within its bound gives the same file either way.
    const std::string small = ManyLightsProject(300).Statement(1, "门磁==1@全部灯亮").Text();
    const std::string file = ResultText(small);
    EXPECT_EQ(file.find("\"log\":[]"), file.size() - 9) << file.substr(0, 300);
    EXPECT_EQ(ResultText(Indented(small, 2)), file);
}

}  // namespace
