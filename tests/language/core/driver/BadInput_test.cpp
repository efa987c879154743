#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ProjectBuilder.h"
#include "ProjectFiles.h"
#include "driver/Exports.h"
#include "driver/SyntaxCheck.h"
#include "model/MessageCodeTable.h"

// Broken and hostile projects: each gets a result JSON whose log holds a
// message, and no crash, hang or leak (the sanitizer builds watch the latter).

namespace {

std::string CompileText(const std::string& project)
{
    int32_t length = -1;
    char* result = Compile(project.data(), static_cast<int32_t>(project.size()), &length);
    std::string copy = result ? std::string(result, static_cast<std::size_t>(length)) : std::string();
    ReleaseMemory(result);
    return copy;
}

// Compiles the project and checks that the result is a JSON object with a
// log that holds at least one coded message (or any log when `needsMessage`
// is false); gives the result text.
std::string ExpectMessage(const std::string& project, const std::string& what, bool needsMessage = true)
{
    const std::string result = CompileText(project);
    rapidjson::Document document;
    document.Parse(result.c_str());
    EXPECT_TRUE(!document.HasParseError() && document.IsObject() && document.HasMember("log") &&
                document["log"].IsArray())
        << what << ": " << result.substr(0, 400);
    if (document.HasParseError() || !document.IsObject() || !document.HasMember("log") || !document["log"].IsArray())
        return result;
    bool coded = false;
    for (const auto& entry : document["log"].GetArray())
        if (entry.IsObject() && entry.HasMember("message") && entry["message"].IsArray())
            for (const auto& message : entry["message"].GetArray())
                coded = coded || (message.IsObject() && message.HasMember("msgCode"));
    EXPECT_TRUE(coded || !needsMessage) << what << ": " << result.substr(0, 400);
    return result;
}

std::string Write(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

TEST(BadInput, EveryFixtureGivesAMessage)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(FIXTURE_DIR) + "/bad"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    ASSERT_FALSE(files.empty());
    for (const auto& file : files)
        ExpectMessage(ReadFile(file.string()), file.filename().string());
}

TEST(BadInput, TruncatedExampleProjectsGiveMessages)
{
    const std::string project = ExampleProject();
    ASSERT_FALSE(project.empty());
    for (std::size_t length = 1; length < project.size(); length += 499)
        ExpectMessage(project.substr(0, length), "first " + std::to_string(length) + " bytes");
    // Cut inside a multi-byte character.
    const std::size_t chinese = project.find("\xe4\xb8\xbb");
    ASSERT_NE(chinese, std::string::npos);
    ExpectMessage(project.substr(0, chinese + 1), "cut inside a character");
}

TEST(BadInput, AMillionNestedBracketsGiveAMessage)
{
    constexpr std::size_t depth = 1000000;
    ExpectMessage(std::string(depth, '['), "nested arrays");
    ExpectMessage("{\"classList\":" + std::string(depth, '[') + std::string(depth, ']') + "}", "nested table");
    std::string objects;
    for (std::size_t i = 0; i < depth; ++i)
        objects += "{\"a\":";
    ExpectMessage(objects, "nested objects");
}

// Optional tables: null stands for absent, as for every member. A parameter
// group may be an object or an array of bytes.
const char* const OptionalTables[] = {
    "/variableList",
    "/functionList",
    "/functionList/0/paramList",
    "/parameterData/appParameterDataVm",
    "/parameterData/appParameterDataLc",
    "/parameterData/systemParameterDataVm",
    "/parameterData/systemParameterDataVm/planarTables/0/tableData",
    "/parameterData/systemParameterDataLc/logicObjectRelated/0/objectList",
};

template <std::size_t N>
bool Holds(const char* const (&paths)[N], const std::string& path)
{
    return std::find(std::begin(paths), std::end(paths), path) != std::end(paths);
}

// Whether the table at `path` given as `value` must give a message.
bool NeedsMessage(const std::string& path, const rapidjson::Value& value)
{
    if (Holds(OptionalTables, path) && value.IsNull())
        return false;
    const bool group = path.rfind("/parameterData/", 0) == 0 && path.find('/', 15) == std::string::npos;
    return !(group && (value.IsObject() || value.IsArray()));
}

// Every table and every first row of a table, in turn, as each JSON type it is not.
TEST(BadInput, TablesOfTheWrongJsonTypeGiveMessages)
{
    rapidjson::Document project;
    ASSERT_FALSE(project.Parse(ExampleProject().c_str()).HasParseError());
    std::vector<rapidjson::Value*> tables;
    std::vector<std::string> paths;
    auto collect = [&](auto& self, rapidjson::Value& value, const std::string& path) -> void {
        if (value.IsObject()) {
            for (auto& member : value.GetObject()) {
                const std::string memberPath = path + "/" + member.name.GetString();
                if (member.value.IsObject() || member.value.IsArray()) {
                    tables.push_back(&member.value);
                    paths.push_back(memberPath);
                }
                self(self, member.value, memberPath);
            }
        } else if (value.IsArray() && !value.Empty()) {
            if (value[0].IsObject() || value[0].IsArray()) {
                tables.push_back(&value[0]);
                paths.push_back(path + "/0");
            }
            self(self, value[0], path + "/0");
        }
    };
    collect(collect, project, "");
    ASSERT_GT(tables.size(), 10u);

    // Swapping (not assigning) keeps the tables below this one where the
    // pointers to them point.
    for (std::size_t i = 0; i < tables.size(); ++i) {
        std::vector<rapidjson::Value> wrongs;
        wrongs.emplace_back(rapidjson::kNullType);
        wrongs.emplace_back(true);
        wrongs.emplace_back(7);
        wrongs.emplace_back("x");
        wrongs.emplace_back(tables[i]->IsArray() ? rapidjson::kObjectType : rapidjson::kArrayType);
        for (auto& wrong : wrongs) {
            const std::string shown = Write(wrong);
            const bool needsMessage = NeedsMessage(paths[i], wrong);
            tables[i]->Swap(wrong);
            ExpectMessage(Write(project), paths[i] + " as " + shown, needsMessage);
            tables[i]->Swap(wrong);
        }
    }
}

TEST(BadInput, NumbersTooLargeForSixtyFourBitsGiveMessages)
{
    const std::string project = ExampleProject();
    for (const char* number :
         {"18446744073709551616", "-9223372036854775809", "1e400", "123456789012345678901234567890"}) {
        std::string changed = project;
        ReplaceAll(changed, "\"objectId\": 1,", std::string("\"objectId\": ") + number + ",");
        ASSERT_NE(changed, project);
        ExpectMessage(changed, number);
    }
}

// The example project with the first statement or the first object's name
// replaced.
std::string WithFirst(const char* table, const char* key, const std::string& text)
{
    rapidjson::Document project;
    project.Parse(ExampleProject().c_str());
    project[table][0][key].SetString(text.data(), static_cast<rapidjson::SizeType>(text.size()),
                                     project.GetAllocator());
    return Write(project);
}

// Statements are not analysed by the compile yet: a long one only must not
// hurt. A name that long is refused.
TEST(BadInput, HundredThousandCharacterTextsGiveAResult)
{
    std::string valid = "hallSensor.motion==1@livingLight.switch=1";
    while (valid.size() < 100000)
        valid += ",livingLight.switch=1";
    std::string chinese;
    while (chinese.size() < 300000)
        chinese += u8"灯";
    for (const std::string& statement : {valid, chinese, std::string(100000, 'x')})
        ExpectMessage(WithFirst("logicList", "logic", statement), statement.substr(0, 30), false);
    ExpectMessage(WithFirst("objectList", "objectName", std::string(100000, 'x')), "long name", false);
}

const char* const TrailByteCharacters[] = {u8"丂", u8"園", u8"乗", u8"淺", u8"亅", u8"東"};

// GBK characters whose trail byte is '@', '\' or '|' in names: they stay
// whole characters, never split into separators.
TEST(BadInput, GbkTrailBytesThatLookLikeSeparatorsStayPartOfTheirCharacters)
{
    const std::string example = ExampleProject();
    const std::string clean = CompileText(example);
    for (const char* character : TrailByteCharacters) {
        std::string renamed = example;
        ReplaceAll(renamed, "livingLight", std::string("living") + character);
        EXPECT_EQ(CompileText(renamed), clean) << character;
    }
}

TEST(BadInput, GbkTrailBytesThatLookLikeSeparatorsInStatements)
{
    for (const char* character : TrailByteCharacters) {
        const std::string name = std::string(character) + "x" + character;
        const std::string correct = project::StatementRow(1, name + "==1@" + name + "=2").Text();
        char* answer = SyntaxCheck(correct.c_str());
        EXPECT_EQ(answer, nullptr) << correct << ": " << answer;
        ReleaseMemory(answer);

        // The error lies after the name; its position counts characters.
        const std::string wrong = project::StatementRow(1, name + "==1)@b=1").Text();
        answer = SyntaxCheck(wrong.c_str());
        ASSERT_NE(answer, nullptr) << wrong;
        EXPECT_NE(std::string(answer).find("\"pos\":6,"), std::string::npos) << answer;
        ReleaseMemory(answer);
    }
}

struct Refusal {
    int code;
    std::string text;  // UTF-8
};

// The errors of the compile's result, and whether it holds a file.
std::vector<Refusal> ErrorsOf(const std::string& project, bool& madeFile)
{
    const std::string result = CompileText(project);
    rapidjson::Document document;
    document.Parse(result.c_str());
    std::vector<Refusal> errors;
    madeFile = false;
    EXPECT_TRUE(document.IsObject() && document["log"].IsArray() && document["binBase64File"].IsString()) << result;
    if (!document.IsObject() || !document["log"].IsArray() || !document["binBase64File"].IsString())
        return errors;
    madeFile = document["binBase64File"].GetStringLength() != 0;
    for (const auto& entry : document["log"].GetArray()) {
        if (std::string(entry["type"].GetString()) != "error")
            continue;
        for (const auto& message : entry["message"].GetArray())
            errors.push_back({message["msgCode"].GetInt(), message["text"].GetString()});
    }
    return errors;
}

// The home example with the text of its Notify call (line 810, from column
// 45) replaced; the text goes in as JSON text.
std::string WithNotice(const std::string& notice)
{
    return Restated(ExampleProject(), "frontDoor.state==open@Notify(\\\"" + notice + "\\\")", u8"前门被打开");
}

std::string UnreachableCharacter(int line, int column, const char* character)
{
    return u8"项目文本第{" + std::to_string(line) + u8"}行第{" + std::to_string(column) + u8"}列的字符{" + character +
           u8"}不在编译器的代码页GBK中!";
}

std::string NotUtf8(int line, int column, const char* byte)
{
    return u8"项目文本第{" + std::to_string(line) + u8"}行第{" + std::to_string(column) + u8"}列的字节{" + byte +
           u8"}不是UTF-8字符，项目文本须为UTF-8!";
}

// A text that GBK, the code page of every text inside, cannot carry would be
// packed with '?' in place of its characters, or cut: it is refused, with
// its place, and no file is made.
TEST(BadInput, TextsThatGbkCannotCarryAreRefusedWithTheirPlace)
{
    std::string renamed = ExampleProject();
    ReplaceAll(renamed, "livingLight", u8"living😀Light");
    const struct {
        const char* what;
        std::string project;
        std::string error;
    } cases[] = {
        {"emoji in a text", WithNotice(u8"😀 hi"), UnreachableCharacter(810, 45, "U+1F600")},
        {"emoji as escapes", WithNotice("\\ud83d\\ude00 hi"), UnreachableCharacter(810, 45, "U+1F600")},
        {"emoji in a name", renamed, UnreachableCharacter(74, 25, "U+1F600")},
        {"Latin-1 text", WithNotice("caf\xE9 cr\xE8me"), NotUtf8(810, 48, "E9")},
        {"Latin-1 file", ReadFixtureFile("bad/latin1_text.json"), NotUtf8(7, 44, "E9")},
        {"GBK file", ReadFixtureFile("bad/gbk_text.json"), NotUtf8(7, 41, "C4")},
        {"byte-order mark", u8"\uFEFF" + ExampleProject(), u8"项目文本以UTF-8字节顺序标记{EF BB BF}开头，请去掉它!"},
        {"NUL byte", WithNotice(std::string(1, '\0')),
         u8"项目文本第{810}行第{45}列是空字符{U+0000}，它会截断项目文本!"},
        {"NUL escape", WithNotice("a\\u0000b"), u8"logicList[2]中字段{logic}的文本含有空字符{U+0000}!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool madeFile = true;
        const std::vector<Refusal> errors = ErrorsOf(c.project, madeFile);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code, 5000);
        EXPECT_EQ(errors[0].text, c.error);
        EXPECT_FALSE(madeFile);
    }
}

// Characters that GBK holds compile as before, written or escaped alike.
TEST(BadInput, TextsThatGbkCarriesMakeTheSameFileWrittenOrEscaped)
{
    const std::pair<std::string, std::string> pairs[] = {
        {u8"café crème", "caf\\u00e9 cr\\u00e8me"},
        {u8"€ 中文 ·", "\\u20ac \\u4e2d\\u6587 \\u00b7"},
    };
    for (const auto& [written, escaped] : pairs) {
        SCOPED_TRACE(written);
        bool madeFile = false;
        EXPECT_TRUE(ErrorsOf(WithNotice(written), madeFile).empty());
        EXPECT_TRUE(madeFile);
        EXPECT_EQ(CompileText(WithNotice(escaped)), CompileText(WithNotice(written)));
    }
}

// The micro-kernel example, or the same home as an event-execution file
// (type 2), with the configuration entries set and, when `statements` is
// more than it has, copies of its last statement numbered on up to that many.
std::string GreenhouseProject(const std::string& vmFileType,
                              const std::vector<std::pair<std::string, std::string>>& entries, int statements = 0)
{
    std::string text = ExampleProject("minicore.json");
    if (vmFileType != "4") {
        for (const auto& entry : std::vector<std::pair<std::string, std::string>>{{"VMFileType", vmFileType},
                                                                                  {"VMAppFileType", "0"},
                                                                                  {"CompilerAppFileVersion", "1.0"},
                                                                                  {"VMSysFileVersion", "1.0"},
                                                                                  {"VMAppFileVersion", "1.0"},
                                                                                  {"VMFileVariableRule", "3"}})
            text = Reconfigured(text, entry.first, entry.second);
    }
    for (const auto& entry : entries)
        text = Reconfigured(text, entry.first, entry.second);
    rapidjson::Document project;
    project.Parse(text.c_str());
    rapidjson::Value& rows = project["logicList"];
    auto& allocator = project.GetAllocator();
    for (int no = static_cast<int>(rows.Size()) + 1; no <= statements; ++no) {
        rapidjson::Value row(rows[rows.Size() - 1], allocator);
        row["no"].SetInt(no);
        rows.PushBack(row, allocator);
    }
    return Write(project);
}

struct CompileOutcome {
    std::vector<int> codes;  // of the logged messages, in order
    std::string file;  // the Base64 text of the file
};

CompileOutcome CompileOutcomeOf(const std::string& project)
{
    const std::string result = CompileText(project);
    rapidjson::Document document;
    document.Parse(result.c_str());
    CompileOutcome outcome;
    EXPECT_TRUE(document.IsObject() && document["log"].IsArray() && document["binBase64File"].IsString()) << result;
    if (!document.IsObject() || !document["log"].IsArray() || !document["binBase64File"].IsString())
        return outcome;
    for (const auto& entry : document["log"].GetArray())
        for (const auto& message : entry["message"].GetArray())
            outcome.codes.push_back(message["msgCode"].GetInt());
    outcome.file = document["binBase64File"].GetString();
    return outcome;
}

// Without limits, with as many statements as a micro-kernel file holds; the
// micro-kernel file reads none of the limits but "BytesPerLogic".
TEST(BadInput, TheGreenhouseWithoutLimitsMakesItsFiles)
{
    const std::vector<std::pair<std::string, std::string>> otherLimits = {
        {"BytesPerFile", "100"}, {"LogicAmountPerEvent", "1"}, {"TokensPerSublogic", "1"}};
    for (const char* vmFileType : {"2", "3", "4"}) {
        const CompileOutcome outcome = CompileOutcomeOf(GreenhouseProject(vmFileType, {}, 255));
        EXPECT_TRUE(outcome.codes.empty()) << vmFileType;
        EXPECT_FALSE(outcome.file.empty()) << vmFileType;
    }
    const CompileOutcome outcome = CompileOutcomeOf(GreenhouseProject("4", otherLimits));
    EXPECT_TRUE(outcome.codes.empty());
    EXPECT_FALSE(outcome.file.empty());
}

// A project over one of the makers' limits, or with a limit that is no
// number, gets that message and no file.
TEST(BadInput, ProjectsOverTheMakersLimitsGetTheirMessageAndNoFile)
{
    struct Case {
        const char* what;
        const char* vmFileType;
        std::vector<std::pair<std::string, std::string>> entries;
        int statements;
        int row;
    };
    const Case cases[] = {
        {"file larger than BytesPerFile", "2", {{"BytesPerFile", "100"}}, 0, MessageRow::FileTooLarge},
        {"JSON file larger than BytesPerFile", "3", {{"BytesPerFile", "100"}}, 0, MessageRow::FileTooLarge},
        {"statement longer than BytesPerLogic", "2", {{"BytesPerLogic", "8"}}, 0, MessageRow::StatementTooLong},
        {"item longer than BytesPerLogic", "4", {{"BytesPerLogic", "8"}}, 0, MessageRow::StatementTooLong},
        {"two statements on one event", "2", {{"LogicAmountPerEvent", "1"}}, 0, MessageRow::TooManyStatementsPerEvent},
        {"more variables than TokensPerSublogic", "2", {{"TokensPerSublogic", "1"}}, 0, MessageRow::TooManyNodes},
        {"256 micro-kernel statements", "4", {}, 256, MessageRow::LogicDataPackFailed},
        {"BytesPerFile no number", "2", {{"BytesPerFile", "big"}}, 0, MessageRow::BadFileSizeLimit},
        {"BytesPerLogic no number", "2", {{"BytesPerLogic", "-1"}}, 0, MessageRow::BadBytesPerStatementLimit},
        {"LogicAmountPerEvent no number",
         "2",
         {{"LogicAmountPerEvent", "1.5"}},
         0,
         MessageRow::BadStatementsPerEventLimit},
        {"TokensPerSublogic past 32 bits", "2", {{"TokensPerSublogic", "99999999999"}}, 0, MessageRow::BadNodeLimit},
    };
    for (const Case& limit : cases) {
        SCOPED_TRACE(limit.what);
        const CompileOutcome outcome = CompileOutcomeOf(
            GreenhouseProject(limit.vmFileType, limit.entries, limit.statements));
        EXPECT_NE(std::find(outcome.codes.begin(), outcome.codes.end(), MessageCodeTable[limit.row].msgCode),
                  outcome.codes.end());
        EXPECT_EQ(outcome.file, "");
    }
}

}  // namespace

namespace {

// An event project (or, with "0", a state machine of one table) with the
// events 人体感应 and 门厅灯, the string constants C and D, the functions of
// delays and the delay analysis.
project::ProjectBuilder DelayProject(const std::string& fileType, const std::string& c, const std::string& d = "0")
{
    using namespace project;
    const auto event = [](const std::string& name, const std::string& key) {
        return VariableRow(-1, name, key, "bool").Set("eventType", 1);
    };
    ProjectBuilder builder;
    builder
        .Variables({event(u8"人体感应", "1"), event(u8"门厅灯", "2"), VariableRow(-3, "C", "", "string", c),
                    VariableRow(-3, "D", "", "string", d)})
        .Functions({FunctionRow(
            -2, "-2", "Delay", "108", "void",
            {ParamRow("int32"), ParamRow("uint32"), ParamRow("string"), ParamRow("string"), ParamRow("string")})})
        .Configure(BasicConfiguration(fileType))
        .Configure("SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer,"
                                       "DelaySemanticAnalyzer");
    if (fileType == "0")
        builder.StateTable("T0", {StateRow(1, 0, 1, 1, 1).Set("trueSequence", "").Set("falseSequence", "")});
    return builder;
}

}  // namespace

// A statement whose rewriting would not end or whose rewrites together write
// too much (macros of long values) is refused once its rewrites pass the
// bound, naming the statement and the word that grows. A string constant in a
// Delay call is the text written in its place, so a constant that would delay
// itself again grows until the bound as well, in every kind of file, also
// where two constants name each other or a macro brings the call. No file is
// made.
TEST(BadInput, RewritesWithoutEndAreRefusedNamingTheStatementAndTheWord)
{
    const std::string loop = u8"门厅灯=1;Delay(1,1,\\\"\\\",C,\\\"\\\")";
    const std::string longValue = [] {
        std::string value = u8"门厅灯=1";
        while (value.size() < 3600)
            value += u8";门厅灯=1";
        return value;
    }();
    const std::string grows = u8"语句{1}的改写共写出超过16384个字符：{";
    const struct {
        const char* what;
        project::ProjectBuilder project;
        int code;
        std::string text;
    } cases[] = {
        {"a constant that delays itself",
         DelayProject("2", loop).Statement(1, u8"人体感应==1@Delay(1,1,\\\"\\\",C,\\\"\\\")"), 10001, grows},
        {"in the JSON flavour", DelayProject("3", loop).Statement(1, u8"人体感应==1@Delay(1,1,\\\"\\\",C,\\\"\\\")"),
         10001, grows},
        {"in a state machine", DelayProject("0", loop).Statement(1, u8"人体感应==1@Delay(1,1,\\\"\\\",C,\\\"\\\")"),
         10001, grows},
        {"two constants",
         DelayProject("2", u8"Delay(1,1,\\\"\\\",D,\\\"\\\")", loop)
             .Statement(1, u8"人体感应==1@Delay(1,1,\\\"\\\",D,\\\"\\\")"),
         10001, grows},
        {"a macro",
         DelayProject("2", loop)
             .Macros({project::MacroRow("M", 0, {"Delay(1,1,\\\"\\\",C,\\\"\\\")"})})
             .Statement(1, u8"人体感应==1@M()"),
         10001, grows},
        {"long macro values",
         DelayProject("2", "0")
             .Macros({project::MacroRow("M", 0, {longValue})})
             .Statement(1, u8"人体感应==1@M();M();M();M();M();M();M();M();M();M()"),
         10001, grows + u8"M()}一再展开，无法结束！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bool madeFile = true;
        const std::vector<Refusal> errors = ErrorsOf(c.project.Text(), madeFile);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code, c.code);
        EXPECT_EQ(errors[0].text.rfind(c.text, 0), 0u) << errors[0].text;
        EXPECT_FALSE(madeFile);
    }
}

// The limits of the project text, at their bound and one past it: a statement
// of 2,048 characters, counted as characters (Chinese ones here, two bytes each
// in GBK), and arrays nested 256 deep, the document itself being the first
// level and a member that is not read counting too.
TEST(BadInput, TheTextsLimitsHoldAtTheirBoundAndRefuseOnePast)
{
    const auto statement = [](std::size_t characters) {
        const std::string head = "hallSensor.motion==1@Notify(\\\"";
        const std::string tail = "\\\")";
        const std::size_t written = std::string("hallSensor.motion==1@Notify(\"\")").size();
        std::string text = head;
        for (std::size_t at = written; at < characters; ++at)
            text += u8"水";
        return Restated(ExampleProject(), text + tail, "hallSensor.motion==1,homeMode==home");
    };
    const auto nested = [](std::size_t levels) {
        const std::string project = ExampleProject();
        const std::size_t arrays = levels - 1;
        return project.substr(0, project.rfind('}')) + ",\"notes\":" + std::string(arrays, '[') +
               std::string(arrays, ']') + "}";
    };
    const CompileOutcome atLength = CompileOutcomeOf(statement(2048));
    EXPECT_TRUE(atLength.codes.empty());
    EXPECT_FALSE(atLength.file.empty());
    const CompileOutcome pastLength = CompileOutcomeOf(statement(2049));
    EXPECT_EQ(pastLength.codes, std::vector<int>{5300});
    EXPECT_EQ(pastLength.file, "");
    const CompileOutcome atDepth = CompileOutcomeOf(nested(256));
    EXPECT_TRUE(atDepth.codes.empty());
    EXPECT_FALSE(atDepth.file.empty());
    const CompileOutcome pastDepth = CompileOutcomeOf(nested(257));
    EXPECT_EQ(pastDepth.codes, std::vector<int>{5000});
    EXPECT_EQ(pastDepth.file, "");
}

// The limit of 2,048 characters holds for each text as the user wrote it: a
// statement (above), and a macro's value, which is refused at the call that
// uses it, naming the macro and its length, and which at 2,048 characters
// compiles though the statement that it makes is longer. A delay phrase is
// held to its statement's text too, not to the blanks that reading its
// statement adds: 220 assignments (1,338 characters) compile into the file
// of the same Delay call.
TEST(BadInput, WrittenTextsHoldAtMost2048CharactersAndWhatTheyMakeMore)
{
    // 5 characters, then 6 an assignment, then blanks up to the length.
    const auto assignments = [](std::size_t characters) {
        std::string value = u8"门厅灯=1";
        std::size_t written = 5;
        for (; written + 6 <= characters; written += 6)
            value += u8";门厅灯=1";
        return value + std::string(characters - written, ' ');
    };
    const auto calling = [](const std::string& value) {
        return DelayProject("2", "0").Macros({project::MacroRow("M", 0, {value})}).Statement(1, u8"人体感应==1@M()");
    };
    const CompileOutcome atLength = CompileOutcomeOf(calling(assignments(2048)).Text());
    EXPECT_TRUE(atLength.codes.empty());
    EXPECT_FALSE(atLength.file.empty());
    bool madeFile = true;
    const std::vector<Refusal> past = ErrorsOf(calling(assignments(2049)).Text(), madeFile);
    ASSERT_EQ(past.size(), 1u);
    EXPECT_EQ(past[0].code, 5300);
    EXPECT_EQ(past[0].text, u8"宏{M}的值过长（2049个字符，上限2048个），无法进行词法分析！");
    EXPECT_FALSE(madeFile);

    std::string actions;
    for (int n = 0; n < 110; ++n)
        actions += std::string(n == 0 ? "" : ";") + u8"门厅灯=0;门厅灯=1";
    const CompileOutcome phrase = CompileOutcomeOf(
        DelayProject("2", "0").Statement(1, u8"人体感应==0@延时5秒后(1,\\\"" + actions + "\\\")").Text());
    const CompileOutcome call = CompileOutcomeOf(
        DelayProject("2", "0")
            .Statement(1, u8"人体感应==0@Delay(1,5,\\\"\\\",\\\"" + actions + "\\\",\\\"\\\")")
            .Text());
    EXPECT_TRUE(phrase.codes.empty());
    EXPECT_FALSE(phrase.file.empty());
    EXPECT_EQ(phrase.file, call.file);
}

// The rewrites of a whole project are bounded together, as they are made: a
// macro of 8 values of about 2,000 characters, called by 200 statements,
// would write 3.2 million characters; the statement whose call passes the
// bound (1,048,576 characters for a project this small) is refused naming
// it, in both flavours of the event-execution file, and no file is made.
TEST(BadInput, TheRewritesOfAProjectTogetherAreBounded)
{
    std::string value = u8"人体感应==0@门厅灯=0";
    while (value.size() < 4000)
        value += u8";门厅灯=0";
    for (const char* fileType : {"2", "3"}) {
        SCOPED_TRACE(fileType);
        project::ProjectBuilder builder = DelayProject(fileType, "0");
        builder.Macros({project::MacroRow("M", 0, std::vector<std::string>(8, value))});
        for (int no = 1; no <= 200; ++no)
            builder.Statement(no, "M()");
        bool madeFile = true;
        const std::vector<Refusal> errors = ErrorsOf(builder.Text(), madeFile);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].code, 10001);
        EXPECT_EQ(
            errors[0].text.rfind(u8"工程的改写共写出超过1048576个字符（工程文本的16倍，至少1048576个）：语句{", 0), 0u)
            << errors[0].text;
        EXPECT_NE(errors[0].text.find(u8"的{M()}使之超出，无法结束！"), std::string::npos) << errors[0].text;
        EXPECT_FALSE(madeFile);
    }
}

// A call holds at most 127 arguments: one of 127 compiles, one of 128 is
// refused naming the function and the count, and no file is made.
TEST(BadInput, ACallOfMoreThan127ArgumentsIsRefused)
{
    const auto calling = [](int arguments) {
        rapidjson::Document project;
        project.Parse(ExampleProject().c_str());
        auto& allocator = project.GetAllocator();
        rapidjson::Value parameters(rapidjson::kArrayType);
        std::string call = "hallSensor.motion==1@Many(";
        for (int at = 0; at < arguments; ++at) {
            rapidjson::Value parameter(rapidjson::kObjectType);
            parameter.AddMember("dataType", "uint8", allocator);
            parameters.PushBack(parameter, allocator);
            call += at == 0 ? "1" : ",1";
        }
        rapidjson::Value row(rapidjson::kObjectType);
        row.AddMember("objectId", -1, allocator).AddMember("fullName", "Many", allocator);
        row.AddMember("functionName", "Many", allocator).AddMember("functionKey", "many", allocator);
        row.AddMember("className", "-1", allocator).AddMember("returnDataType", "void", allocator);
        row.AddMember("paramList", parameters, allocator).AddMember("isSynchronize", 0, allocator);
        project["functionList"].PushBack(row, allocator);
        project["logicList"][0]["logic"].SetString((call + ")").c_str(), allocator);
        return Write(project);
    };
    const CompileOutcome atBound = CompileOutcomeOf(calling(127));
    EXPECT_TRUE(atBound.codes.empty());
    EXPECT_FALSE(atBound.file.empty());
    const CompileOutcome pastBound = CompileOutcomeOf(calling(128));
    EXPECT_EQ(pastBound.codes, std::vector<int>{5685});
    EXPECT_EQ(pastBound.file, "");
}
