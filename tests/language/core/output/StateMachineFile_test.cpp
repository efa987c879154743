#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <map>
#include <string>
#include <vector>

#include "MediaFileReader.h"
#include "ProjectFiles.h"
#include "driver/LC.h"
#include "model/GlobalServices.h"

// The example of state-machine tables compiled to the state-machine file,
// read back from the format. Table 门厅 (0) jumps to 报警 (1), whose exit
// values 2 and 1 get the exit ids 0 and 1; 门厅's execution sequences run on
// them.
namespace {

using media_file::Bytes;

// The example compiled as the file type given; the file's bytes.
Bytes CompileExample(const std::string& vmFileType)
{
    std::string project = ExampleProject("statemachine.json");
    const std::size_t at = project.find("\"0\"", project.find("\"VMFileType\""));
    EXPECT_NE(at, std::string::npos);
    project.replace(at, 3, "\"" + vmFileType + "\"");
    std::string result;
    testing::internal::CaptureStdout();
    EXPECT_TRUE(LC().Compile(project, result)) << result;
    testing::internal::GetCapturedStdout();
    rapidjson::Document document;
    EXPECT_FALSE(document.Parse(result.c_str()).HasParseError()) << result;
    EXPECT_EQ(document["log"].Size(), 0u) << result;
    return GlobalCommonMethod->Base64Decode(document["binBase64File"].GetString());
}

// The rows a packed section holds at the offsets of its index entries
// (the offset is the entry's last field), each as the values of its
// MessagePack fields joined by blanks; `read` reads one row.
template <typename Read>
std::map<std::string, std::string> RowsAt(const Bytes& section, const std::vector<std::vector<uint32_t>>& entries,
                                          Read read)
{
    std::map<std::string, std::string> rows;
    for (const std::vector<uint32_t>& entry : entries) {
        std::string key;
        for (std::size_t i = 0; i + 1 < entry.size(); ++i)
            key += (i == 0 ? "" : ",") + std::to_string(entry[i]);
        media_file::Unpacker unpacker(section, entry.back(), section.size());
        rows[key] = read(unpacker);
    }
    return rows;
}

std::string Fields(media_file::Unpacker& unpacker, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += (i == 0 ? "" : " ") + unpacker.Next().text;
    return text;
}

TEST(StateMachineFile, BinaryFlavourHoldsTheTablesOfTheExample)
{
    const Bytes bytes = CompileExample("0");
    const media_file::File file = media_file::Read(bytes, true);
    ASSERT_EQ(file.total, bytes.size());
    EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
    // Counts: variables, functions, events, state information, transfer
    // rows, state, action, condition and sequence logic, planar tables.
    EXPECT_EQ(file.counts, (std::vector<uint16_t>{6, 3, 3, 2, 4, 4, 5, 4, 2, 0}));
    const std::vector<uint8_t>& widths = file.widths;

    // State information by table: initial state, main table.
    const auto infos = media_file::IndexEntries(file.sections.at(12), {widths[3]});
    std::vector<std::string> infoRows;
    for (const auto& entry : infos) {
        media_file::Unpacker unpacker(file.sections.at(5), entry[0], file.sections.at(5).size());
        infoRows.push_back(Fields(unpacker, 2));
    }
    EXPECT_EQ(infoRows, (std::vector<std::string>{"1 1", "1 0"}));

    // Transfer rows by table, row index and state: true and false action,
    // true and false next state (S0 written as -1), the two sequences.
    const auto transfers = media_file::IndexEntries(file.sections.at(13), {2, 2, 2, widths[4]});
    EXPECT_EQ(RowsAt(file.sections.at(6), transfers, [](media_file::Unpacker& u) { return Fields(u, 6); }),
              (std::map<std::string, std::string>{{"0,0,1", "0 -1 2 -1  "},
                                                  {"0,1,2", "1 -1 -1 -1 1,0 "},
                                                  {"1,0,1", "0 1 2 -1  "},
                                                  {"1,1,2", "2 -1 -1 -1  "}}));

    // Events: frontDoor.open (0), hallSensor.motion (1) and armed (5), each
    // with its rows as (row index, table).
    const auto events = media_file::IndexEntries(file.sections.at(11), {widths[2]});
    std::vector<std::string> eventRows;
    for (const auto& entry : events) {
        media_file::Unpacker unpacker(file.sections.at(4), entry[0], file.sections.at(4).size());
        std::string row = unpacker.Next().text + ":";
        const media_file::Value items = unpacker.Next();
        for (uint32_t i = 0; i < items.count; ++i)
            row += " " + Fields(unpacker, 2);
        eventRows.push_back(row);
    }
    EXPECT_EQ(eventRows, (std::vector<std::string>{"0: 0 0", "1: 1 0 1 1", "5: 1 0 0 1"}));

    // Logic rows by table and number: conditions by row index, state
    // conditions by state, actions by action id, sequences by exit id.
    const Bytes& logic = file.sections.at(7);
    const auto tokens = [](media_file::Unpacker& u) { return u.TokenList(); };
    const auto logicRows = [&](int section) {
        return RowsAt(logic, media_file::IndexEntries(file.sections.at(section), {2, 2, widths[5]}), tokens);
    };
    const std::map<std::string, std::string> conditions = logicRows(14);
    EXPECT_EQ(conditions.size(), 4u);
    EXPECT_EQ(conditions.at("0,0"), "1:64:0 2:0:1 3:32:70");  // frontDoor.open == 1
    const std::map<std::string, std::string> states = logicRows(15);
    EXPECT_EQ(states, (std::map<std::string, std::string>{
                          {"0,1", "2:32:1"}, {"0,2", "2:32:1"}, {"1,1", "2:32:1"}, {"1,2", "2:32:1"}}));
    const std::map<std::string, std::string> actions = logicRows(16);
    EXPECT_EQ(actions.size(), 5u);
    // The jump: table 1, initial state, any row, three arguments, Go.
    EXPECT_EQ(actions.at("0,1"), "2:64:1 2:64:-1 2:64:-1 2:0:3 4:64:1");
    EXPECT_EQ(actions.at("1,1"), "2:64:0 2:0:1 4:64:2");  // Exit with exit id 0
    const std::map<std::string, std::string> sequences = logicRows(17);
    EXPECT_EQ(sequences, (std::map<std::string, std::string>{{"0,0", u8"2:160:警报已解除 2:0:1 4:64:0"},
                                                             {"0,1", "1:64:2 2:0:0 3:32:69"}}));
}

TEST(StateMachineFile, JsonFlavourHoldsTheTablesOfTheExample)
{
    const Bytes bytes = CompileExample("1");
    const media_file::File file = media_file::Read(bytes, true);
    ASSERT_EQ(file.total, bytes.size());
    EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
    EXPECT_EQ(file.counts, std::vector<uint16_t>(10, 0));
    const auto json = [&file](int section, const char* key) {
        const Bytes& text = file.sections.at(section);
        rapidjson::Document document;
        EXPECT_FALSE(document.Parse(std::string(text.begin(), text.end()).c_str()).HasParseError()) << section;
        std::vector<std::string> rows;
        for (const rapidjson::Value& row : document[key].GetArray()) {
            std::string line;
            for (const auto& member : row.GetObject()) {
                line += line.empty() ? "" : " ";
                line += member.name.GetString() + std::string("=");
                if (member.value.IsString())
                    line += member.value.GetString();
                else if (member.value.IsInt())
                    line += std::to_string(member.value.GetInt());
                else if (member.value.IsArray())
                    line += "[" + std::to_string(member.value.Size()) + "]";
            }
            rows.push_back(line);
        }
        return rows;
    };
    EXPECT_EQ(json(5, "statusInfoList"),
              (std::vector<std::string>{"statusId=0 beginStatus=1 isMain=1", "statusId=1 beginStatus=1 isMain=0"}));
    EXPECT_EQ(json(6, "statusMachineTransferList"),
              (std::vector<std::string>{
                  "id=0,0,1 trueActionId=0 trueNextStatus=2 falseActionId=-1 falseNextStatus=-1 trueSequence= "
                  "falseSequence=",
                  "id=0,1,2 trueActionId=1 trueNextStatus=-1 falseActionId=-1 falseNextStatus=-1 trueSequence=1,0 "
                  "falseSequence=",
                  "id=1,0,1 trueActionId=0 trueNextStatus=2 falseActionId=1 falseNextStatus=-1 trueSequence= "
                  "falseSequence=",
                  "id=1,1,2 trueActionId=2 trueNextStatus=-1 falseActionId=-1 falseNextStatus=-1 trueSequence= "
                  "falseSequence="}));
    EXPECT_EQ(json(4, "eventIndexList"),
              (std::vector<std::string>{"variableId=0 itemList=[1]", "variableId=1 itemList=[2]",
                                        "variableId=5 itemList=[2]"}));
    std::vector<std::string> ids;
    for (const std::string& row : json(7, "logicList"))
        ids.push_back(row.substr(0, row.find(' ')));
    // Sorted by logic type, table and number.
    EXPECT_EQ(ids, (std::vector<std::string>{"id=0,1,1", "id=0,2,1", "id=1,1,1", "id=1,2,1", "id=0,0,2", "id=0,1,2",
                                             "id=1,0,2", "id=1,1,2", "id=1,2,2", "id=0,0,3", "id=0,1,3", "id=1,0,3",
                                             "id=1,1,3", "id=0,0,4", "id=0,1,4"}));
}

}  // namespace
