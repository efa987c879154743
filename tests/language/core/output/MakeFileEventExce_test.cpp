#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "MakerProject.h"
#include "MediaFileReader.h"
#include "Messages.h"
#include "VmRows.h"
#include "model/GlobalServices.h"
#include "output/MakeFileEventExce.h"

namespace {

using LanguageV3::MakeFileEventExce;

// The maker with its tables in reach.
class Probe : public MakeFileEventExce {
public:
    explicit Probe(maker::Compiled& compiled) : MakeFileEventExce(compiled.store.get())
    {
        statements = &compiled.trees;
    }

    // Works on these statements instead of the compiled ones.
    void Use(StatementList& others) { statements = &others; }

    using MakeFileEventExce::PrepareTables;
    using MakeFileEventExce::vmData;
};

// The logic records as "number,type" in the order made.
std::vector<std::string> LogicIds(const VMData& tables)
{
    std::vector<std::string> ids;
    for (const LogicData& row : tables.logicDataTable.rows.items)
        ids.push_back(std::to_string(row.logicNo) + "," + std::to_string(row.logicType));
    return ids;
}

// The event table as "variable: condition,state,true,false ..." lines.
std::vector<std::string> Events(const VMData& tables)
{
    std::vector<std::string> lines;
    for (const EventData& event : tables.eventTable.rows.items) {
        std::string line = std::to_string(event.variableId) + ":";
        for (const EventItem& item : event.itemList.items) {
            line += " " + std::to_string(item.conditionNo) + "," + std::to_string(item.statusNo) + "," +
                    std::to_string(item.trueActionNo) + "," + std::to_string(item.falseActionNo);
            EXPECT_EQ(item.tableNo, INT32_MIN);
        }
        lines.push_back(line);
    }
    return lines;
}

std::string Id(const maker::Compiled& compiled, const std::string& name)
{
    return std::to_string(compiled.VariableId(name));
}

TEST(MakeFileEventExce, NumbersConditionsAndStatesByStatementAndActionsAcrossTheFile)
{
    maker::Compiled compiled(maker::WithStatements({
        "sensor.motion==1@lamp1.on=1",
        "sensor.motion==0@lamp1.on=0:lamp2.on=1",
        "sensor.motion==1+lamp1.on==1@Beep()",
    }));
    Probe probe(compiled);
    probe.PrepareTables();
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    EXPECT_EQ(LogicIds(probe.vmData),
              (std::vector<std::string>{"0,3", "0,1", "0,2", "1,3", "1,1", "1,2", "2,2", "2,3", "2,1", "3,2"}));
    // Two event variables or-combined: the statement under both, in the
    // order of its event variables (ascending id).
    EXPECT_EQ(Events(probe.vmData),
              (std::vector<std::string>{Id(compiled, "sensor.motion") + ": 0,0,0,-1 1,1,1,2 2,2,3,-1",
                                        Id(compiled, "lamp1.on") + ": 2,2,3,-1"}));
    // The false action of the second statement.
    const LogicData& falseAction = probe.vmData.logicDataTable.rows.items[6];
    ASSERT_EQ(falseAction.tokens.items.size(), 3u);
    EXPECT_EQ(falseAction.tokens.items[0].value.GetUInt16(), compiled.VariableId("lamp2.on"));
    EXPECT_EQ(falseAction.tableNo, INT32_MIN);
    EXPECT_EQ(falseAction.vmFileType, 2);
}

// The file numbers actions in 16 bits: one per statement, two for one with
// a false action. Past 65,535 the file is refused once, before the event
// search, and no record is made.
TEST(MakeFileEventExce, MoreActionsThanTheFileNumbersAreRefusedOnce)
{
    maker::Compiled compiled(
        maker::WithStatements({"sensor.motion==0@lamp1.on=0:lamp2.on=1", "sensor.motion==1@lamp1.on=1"}));
    StatementList statements;
    for (int copy = 0; copy < 32767; ++copy)
        statements.Append(std::unique_ptr<ISyntaxTreeNode>(compiled.trees[0]->DeepCopy()));
    for (int copy = 0; copy < 2; ++copy)
        statements.Append(std::unique_ptr<ISyntaxTreeNode>(compiled.trees[1]->DeepCopy()));
    Probe probe(compiled);
    probe.Use(statements);
    probe.PrepareTables();
    ExpectOnlyError(compiled.Log(),
                    {5685, "事件执行文件最多容纳{65535}个动作（每条语句一个，有假动作的语句两个），实有{65536}个", {}});
    EXPECT_TRUE(probe.vmData.logicDataTable.rows.items.empty());
    EXPECT_TRUE(probe.vmData.eventTable.rows.items.empty());
}

// A Delay call that the project writes itself, with no delay step to make
// its delayed statement, holds texts where code belongs: refused.
TEST(MakeFileEventExce, ADelayCallWithoutTheDelayStepIsRefused)
{
    maker::Compiled compiled(
        maker::WithStatements({"sensor.motion==1@Delay(1,5,\\\"sensor.motion==1\\\",\\\"lamp1.on=1\\\",\\\"\\\")"},
                              maker::Builder().Configure("SemanticAnalyzer", "ConstSemanticAnalyzer,"
                                                                             "FunctionSemanticAnalyzer,"
                                                                             "VariableSemanticAnalyzer")));
    Probe probe(compiled);
    probe.PrepareTables();
    ExpectOnlyError(compiled.Log(),
                    {5820, "延时函数{Delay}的延时语句未经延时分析，须配置DelaySemanticAnalyzer！", {}, 1, 17});
}

TEST(MakeFileEventExce, AStatementWithoutTriggerIsReportedAndStillStored)
{
    // An alternative without an event variable is named, at its place.
    const struct {
        const char* condition;
        const char* text;
        ILanguageDebug::KeywordMap keywords;
        int pos;
    } cases[] = {
        {"lamp1.level==1", "条件中不存在触发事件！", {}, -1},
        {"sensor.motion==1+lamp1.level==1",
         "条件中的逻辑或语句的一项{lamp1.level==1}不存在触发事件的变量！",
         {{"tokenValue", "lamp1.level==1"}},
         17},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.condition);
        maker::Compiled compiled(
            maker::WithStatements({"sensor.motion==1@lamp1.on=1", std::string(c.condition) + "@lamp1.on=0"}));
        Probe probe(compiled);
        probe.PrepareTables();
        ExpectOnlyError(compiled.Log(), {5640, c.text, c.keywords, 2, c.pos});
        EXPECT_EQ(LogicIds(probe.vmData), (std::vector<std::string>{"0,3", "0,1", "0,2", "1,3", "1,1", "1,2"}));
        EXPECT_EQ(Events(probe.vmData), (std::vector<std::string>{Id(compiled, "sensor.motion") + ": 0,0,0,-1"}));
    }
}

// The trees are deleted as their records are made, yet a verbose log lists
// every statement as compiled ("=" of a condition compares), after the
// records and only when no error was reported.
TEST(MakeFileEventExce, StatementsAreListedAfterTheirRecordsAndLeaveTheList)
{
    const struct {
        std::vector<std::string> statements;
        std::vector<std::string> listing;
    } cases[] = {
        {{"sensor.motion=1@lamp1.on=1", "sensor.motion==0@lamp1.on=0:lamp2.on=1"},
         {"BeforeMakeFile: 表名=逻辑语句表，逻辑编号=1   ( motion == 1 ) ,( 1 ) @ lamp1 = 1",
          "BeforeMakeFile: 表名=逻辑语句表，逻辑编号=2   ( motion == 0 ) ,( 1 ) @ lamp1 = 0 : lamp2 = 1"}},
        {{"sensor.motion==1@lamp1.on=1", "lamp1.level==1@lamp1.on=0"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statements.back());
        maker::Compiled compiled(
            maker::WithStatements(c.statements, maker::Builder().Configure("DebugMessage", "true")));
        Probe probe(compiled);
        probe.PrepareTables();
        EXPECT_EQ(probe.vmData.logicDataTable.rows.items.size(), c.statements.size() * 3 + (c.listing.empty() ? 0 : 1));
        EXPECT_TRUE(compiled.trees.empty());
        std::vector<std::string> listing;
        for (const std::string& line : TextsAt(compiled.Log(), DebugLevel)) {
            if (line.rfind("BeforeMakeFile: ", 0) == 0)
                listing.push_back(line);
        }
        std::vector<std::string> expected;
        for (std::string line : c.listing) {
            for (const auto& [name, variable] : {std::pair<const char*, const char*>{"motion", "sensor.motion"},
                                                 {"lamp1", "lamp1.on"},
                                                 {"lamp2", "lamp2.on"}}) {
                const std::size_t at = line.find(name);
                if (at != std::string::npos)
                    line.replace(at, std::strlen(name), Id(compiled, variable));
            }
            expected.push_back(line);
        }
        EXPECT_EQ(listing, expected);
    }
}

// Each event variable over the limit is reported once, at the first
// statement beyond it; no statement is registered then.
TEST(MakeFileEventExce, StatementsPerEventBeyondTheLimitAreReportedOncePerVariable)
{
    const std::vector<std::string> statements = {
        "sensor.motion==1@lamp1.on=1", "sensor.motion==1@lamp1.on=0", "lamp1.on==1@Beep()",
        "lamp1.on==1@lamp2.on=1",      "sensor.motion==1@Beep()",
    };
    maker::Compiled compiled(maker::WithStatements(statements, maker::Builder().Configure("LogicAmountPerEvent", "1")));
    Probe probe(compiled);
    probe.PrepareTables();
    const std::vector<CompileMessageInfo>& errors = MessagesAt(compiled.Log(), ErrorLevel);
    ASSERT_EQ(errors.size(), 2u) << ErrorSummary(compiled.Log());
    const auto excess = [&compiled](const std::string& name, const char* count, int row) {
        return ExpectedMessage{5600,
                               "事件变量{" + name + "}以同一条件触发的语句数{" + count +
                                   "}超出配置限制的触发语句上限{1}",
                               {{"variableId", Id(compiled, name)}, {"variableName", name}},
                               row};
    };
    ExpectMessage(errors[0], excess("lamp1.on", "2", 4));
    ExpectMessage(errors[1], excess("sensor.motion", "3", 2));
    EXPECT_TRUE(probe.vmData.eventTable.rows.items.empty());

    for (const char* limit : {"0", "3"}) {
        maker::Compiled within(
            maker::WithStatements(statements, maker::Builder().Configure("LogicAmountPerEvent", limit)));
        Probe maker(within);
        maker.PrepareTables();
        EXPECT_EQ(ErrorSummary(within.Log()), "") << limit;
        EXPECT_EQ(maker.vmData.eventTable.rows.items.size(), 2u);
    }
}

// The file of a statement with two equal delay phrases: both calls keep
// their delayed statement, which leaves the list of statements.
TEST(MakeFileEventExce, TwoEqualDelayPhrasesKeepBothDelaysInTheFile)
{
    maker::Compiled compiled(maker::WithStatements(
        {"sensor.motion==0@延时10秒后(2,\\\"lamp1.on=0\\\");延时10秒后(2,\\\"lamp1.on=0\\\")"}, maker::Builder("3")));
    ASSERT_EQ(compiled.trees.size(), 3u);
    MakeFileEventExce maker(compiled.store.get());
    std::vector<unsigned char> bytes;
    testing::internal::CaptureStdout();
    maker.MakeFile(&compiled.trees, bytes);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "MakeJsonFile...\n");
    ASSERT_EQ(ErrorSummary(compiled.Log()), "");
    // Every statement is deleted once its records are made; the delayed
    // ones left the list before, as the three records of one statement show.
    EXPECT_TRUE(compiled.trees.empty());

    const media_file::File file = media_file::Read(bytes, false);
    const std::vector<unsigned char>& section = file.sections.at(7);
    rapidjson::Document logic;
    ASSERT_FALSE(logic.Parse(std::string(section.begin(), section.end()).c_str()).HasParseError());
    const rapidjson::Value& rows = logic["logicList"];
    ASSERT_EQ(rows.Size(), 3u);
    EXPECT_STREQ(rows[1]["id"].GetString(), "0,2");
    // Per Delay call: its id and delay, then condition, true and false
    // action as packed token lists in Base64, the count 5 and the function.
    const rapidjson::Value& tokens = rows[1]["tokens"];
    std::vector<std::string> parts;
    for (const rapidjson::Value& token : tokens.GetArray()) {
        if (token["dataType"].GetInt() == 160)
            parts.push_back(HexText(GlobalCommonMethod->Base64Decode(token["value"].GetString())));
    }
    const std::string noCondition = "93 02 20 01 02 20 01 03 20 43";
    const std::string switchOff = "93 01 40 00 02 00 00 03 20 45";
    ASSERT_EQ(Id(compiled, "lamp1.on"), "0");
    EXPECT_EQ(parts, (std::vector<std::string>{noCondition, switchOff, "", noCondition, switchOff, ""}));
}

// The file the compiled statements make; empty after an error.
std::vector<unsigned char> MakeFileOf(maker::Compiled& compiled)
{
    MakeFileEventExce maker(compiled.store.get());
    std::vector<unsigned char> bytes;
    testing::internal::CaptureStdout();
    maker.MakeFile(&compiled.trees, bytes);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(ErrorSummary(compiled.Log()), "");
    return bytes;
}

// The delayed statement's tokens as the event-execution file holds them:
// the texts of the statement's only action record (a Delay call) that are
// packed code, decoded.
std::vector<std::string> DelayedPartsInFile(maker::Compiled& compiled)
{
    const media_file::File file = media_file::Read(MakeFileOf(compiled), false);
    const std::vector<unsigned char>& section = file.sections.at(7);
    rapidjson::Document logic;
    EXPECT_FALSE(logic.Parse(std::string(section.begin(), section.end()).c_str()).HasParseError());
    const rapidjson::Value& rows = logic["logicList"];
    // One statement: its condition, state condition and action.
    EXPECT_EQ(rows.Size(), 3u);
    std::vector<std::string> parts;
    for (const rapidjson::Value& row : rows.GetArray()) {
        if (std::strcmp(row["id"].GetString(), "0,2") != 0)
            continue;
        for (const rapidjson::Value& token : row["tokens"].GetArray()) {
            if (token["dataType"].GetInt() == 160)
                parts.push_back(media_file::PackedTokenList(token["value"].GetString()));
        }
    }
    return parts;
}

// A delay inside a delayed statement is packed whole: the outer call's true
// action is the inner call, whose texts are packed code in turn.
TEST(MakeFileEventExce, ADelayInADelayedStatementIsPackedWhole)
{
    maker::Compiled compiled(
        maker::WithStatements({"sensor.motion==1@" + maker::DelayPhrase(10, maker::DelayPhrase(5, "lamp1.on=0", true))},
                              maker::Builder("3")));
    ASSERT_EQ(compiled.trees.size(), 3u);
    const std::vector<std::string> parts = DelayedPartsInFile(compiled);
    ASSERT_EQ(parts.size(), 3u);
    const std::string noCondition = "2:32:1 2:32:1 3:32:67";
    EXPECT_EQ(parts[0], noCondition);
    EXPECT_EQ(parts[2], "");
    // Its first argument 1 and delay 5, then the packed texts as strings.
    const std::string& inner = parts[1];
    const std::string prefix = "2:64:1 2:64:5 2:160:";
    ASSERT_EQ(inner.compare(0, prefix.size(), prefix), 0) << inner;
    std::vector<std::string> innerParts;
    for (std::size_t at = inner.find("2:160:"); at != std::string::npos; at = inner.find("2:160:", at + 1)) {
        const std::size_t from = at + 6;
        innerParts.push_back(media_file::PackedTokenList(inner.substr(from, inner.find(' ', from) - from)));
    }
    ASSERT_EQ(Id(compiled, "lamp1.on"), "0");
    EXPECT_EQ(innerParts, (std::vector<std::string>{noCondition, "1:64:0 2:0:0 3:32:69", ""}));
}

// A Delay call and an equal one delayed by another call of its statement
// each keep their own delayed statement: none is left over as a statement of
// its own.
TEST(MakeFileEventExce, ADelayCallAndAnEqualOneDelayedBesideItKeepTheirStatements)
{
    maker::Compiled compiled(maker::WithStatements({"sensor.motion==1@" + maker::DelayPhrase(1, "lamp1.on=0") + ";" +
                                                    maker::DelayPhrase(2, maker::DelayPhrase(1, "lamp1.on=0", true))},
                                                   maker::Builder("3")));
    ASSERT_EQ(compiled.trees.size(), 4u);
    const std::vector<std::string> parts = DelayedPartsInFile(compiled);
    ASSERT_EQ(parts.size(), 6u);
    ASSERT_EQ(Id(compiled, "lamp1.on"), "0");
    EXPECT_EQ(parts[1], "1:64:0 2:0:0 3:32:69");
}

// A quoted text reaches the file exactly as written between its quotes, in
// an action, in a condition and inside a delayed statement, in both flavours
// of the file alike; blanks around a delayed statement's operators go.
TEST(MakeFileEventExce, QuotedTextsReachTheFileAsWritten)
{
    const std::vector<std::string> statements = {
        "sensor.motion==1@notify(\\\"  lead\\\")",
        "sensor.motion==1@notify(\\\"a , b\\\")",
        "label==\\\"  x \\\"@lamp1.on=1",
        "sensor.motion==0@" + maker::DelayPhrase(5, "lamp1.on = 0 ; notify(\\\\\\\"  in , x \\\\\\\")"),
    };
    std::vector<media_file::EventFileTables> flavours;
    std::string notify;
    std::string label;
    std::string lamp;
    for (const char* vmFileType : {"2", "3"}) {
        SCOPED_TRACE(vmFileType);
        project::ProjectBuilder builder = maker::Builder(vmFileType);
        builder.Variable(project::VariableRow(-1, "label", "19", "string", "").Set("eventType", 1));
        maker::Compiled compiled(maker::WithStatements(statements, builder));
        notify = std::to_string(compiled.FunctionId("notify", 1));
        label = Id(compiled, "label");
        lamp = Id(compiled, "lamp1.on");
        const std::vector<unsigned char> bytes = MakeFileOf(compiled);
        ASSERT_FALSE(bytes.empty());
        const media_file::File file = media_file::Read(bytes, false);
        flavours.push_back(std::string(vmFileType) == "2" ? media_file::EventTablesOfBinary(file)
                                                          : media_file::EventTablesOfJson(file));
    }
    const std::vector<std::string>& rows = flavours[0].logic;
    EXPECT_EQ(rows, flavours[1].logic);
    // Tokens as kind:type:value; a text is of type 160, "==" is 70, "=" 69
    // and ";" 68.
    const auto holds = [&rows](const std::string& row) {
        return std::find(rows.begin(), rows.end(), row) != rows.end();
    };
    EXPECT_TRUE(holds("2:160:  lead 2:0:1 4:64:" + notify));
    EXPECT_TRUE(holds("2:160:a , b 2:0:1 4:64:" + notify));
    EXPECT_TRUE(holds("1:64:" + label + " 2:160:  x  3:32:70"));
    // The Delay call: its id and delay, then condition, true and false action
    // as packed token lists in Base64, the count 5 and the function.
    const auto delay = std::find_if(rows.begin(), rows.end(),
                                    [](const std::string& row) { return row.compare(0, 14, "2:64:1 2:64:5 ") == 0; });
    ASSERT_NE(delay, rows.end());
    const std::size_t from = delay->find("2:160:", delay->find("2:160:") + 1) + 6;
    EXPECT_EQ(media_file::PackedTokenList(delay->substr(from, delay->find(' ', from) - from)),
              "1:64:" + lamp + " 2:0:0 3:32:69 2:160:  in , x  2:0:1 4:64:" + notify + " 3:32:68");
}

// The file the project makes, in its flavour; empty after an error.
std::vector<unsigned char> FileOf(const project::ProjectBuilder& builder)
{
    maker::Compiled compiled(builder);
    return MakeFileOf(compiled);
}

// The statements of a macro with several values delay as the same statements
// written out do, however equal their delays: each Delay call gets its own
// delayed statement, none is left over as a statement of its own, in either
// flavour.
TEST(MakeFileEventExce, StatementsOfAMacroDelayAsTheStatementsWrittenOut)
{
    using maker::DelayPhrase;
    const struct {
        const char* what;
        std::vector<std::string> values;
    } cases[] = {
        {"equal delays",
         {"sensor.motion==0@" + DelayPhrase(5, "sensor.motion==1@lamp1.on=0"),
          "sensor.motion==0@" + DelayPhrase(5, "sensor.motion==1@lamp1.on=0")}},
        {"equal nested delays",
         {"sensor.motion==0@" + DelayPhrase(5, "sensor.motion==1@" + DelayPhrase(3, "lamp1.on=1", true)),
          "sensor.motion==0@" + DelayPhrase(5, "sensor.motion==1@" + DelayPhrase(3, "lamp1.on=1", true))}},
        {"a delay and a statement", {"sensor.motion==0@" + DelayPhrase(5, "lamp1.on=0"), "sensor.motion==1@Beep()"}},
    };
    for (const auto& c : cases) {
        for (const char* flavour : {"2", "3"}) {
            SCOPED_TRACE(std::string(c.what) + ", file type " + flavour);
            project::ProjectBuilder macro = maker::Builder(flavour);
            macro.Macros({project::MacroRow("M", 0, c.values)}).Statement(1, "M()");
            const std::vector<unsigned char> written = FileOf(maker::WithStatements(c.values, maker::Builder(flavour)));
            ASSERT_FALSE(written.empty());
            EXPECT_EQ(HexText(FileOf(macro)), HexText(written));
        }
    }
}

}  // namespace
