#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MediaFileReader.h"
#include "ProjectBuilder.h"
#include "ProjectFiles.h"
#include "driver/LC.h"
#include "model/GlobalServices.h"

// The example project compiled to the event-execution files (types 2 and 3)
// and the micro-kernel file (type 4), read back from the format.
namespace {

using Bytes = std::vector<unsigned char>;

// Statements that the files of these types do not admit: the jump, which
// needs the state-machine tables, and for the micro-kernel file those that
// need its unsupported generators (delays, days, times, calendars).
const std::set<int> JumpStatements = {20};
const std::set<int> GeneratorStatements = {2, 5, 6, 10, 11, 12, 13, 17, 23, 24};

// The example as a file of the type, without the statements given; for the
// micro-kernel file also with the keys it requires (natural numbers) and
// the generators it supports.
std::string ExampleAs(const std::string& vmFileType, const std::set<int>& dropped)
{
    rapidjson::Document project;
    project.Parse(ExampleProject().c_str());
    EXPECT_FALSE(project.HasParseError());
    auto& allocator = project.GetAllocator();
    const bool microKernel = vmFileType == "4";
    for (rapidjson::Value& row : project["parameterData"]["systemParameterDataLc"]["compileConfigure"].GetArray()) {
        const std::string name = row["name"].GetString();
        if (name == "VMFileType")
            row["description"].SetString(vmFileType.c_str(), allocator);
        if (name == "SemanticAnalyzer" && microKernel)
            row["description"].SetString("ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer");
    }
    rapidjson::Value& statements = project["logicList"];
    for (rapidjson::SizeType i = statements.Size(); i-- > 0;) {
        if (dropped.count(statements[i]["no"].GetInt()) != 0)
            statements.Erase(statements.Begin() + i);
    }
    if (microKernel) {
        int key = 200;
        for (rapidjson::Value& row : project["variableList"].GetArray()) {
            if (row["variableKey"].GetStringLength() == 0)
                row["variableKey"].SetString(std::to_string(key++).c_str(), allocator);
        }
        for (rapidjson::Value& row : project["functionList"].GetArray()) {
            const std::string functionKey = row["functionKey"].GetString();
            if (!std::all_of(functionKey.begin(), functionKey.end(), [](char c) { return c >= '0' && c <= '9'; }))
                row["functionKey"].SetString(std::to_string(key++).c_str(), allocator);
        }
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    project.Accept(writer);
    return text.GetString();
}

// The packed file of a compile that reports nothing.
Bytes CompileFile(const std::string& project)
{
    std::string result;
    EXPECT_TRUE(LC().Compile(project, result)) << result;
    rapidjson::Document document;
    document.Parse(result.c_str());
    EXPECT_EQ(document["log"].Size(), 0u) << result;
    return GlobalCommonMethod->Base64Decode(document["binBase64File"].GetString());
}

TEST(ExampleFiles, BothFlavoursOfTheEventExecutionFileHoldTheSameTables)
{
    const Bytes binary = CompileFile(ExampleAs("2", JumpStatements));
    const Bytes json = CompileFile(ExampleAs("3", JumpStatements));
    ASSERT_FALSE(binary.empty());
    ASSERT_FALSE(json.empty());
    const media_file::File binaryFile = media_file::Read(binary, false);
    const media_file::File jsonFile = media_file::Read(json, false);
    for (const auto* file : {&binaryFile, &jsonFile}) {
        const Bytes& bytes = file == &binaryFile ? binary : json;
        EXPECT_EQ(file->total, bytes.size());
        EXPECT_EQ(file->crc, media_file::Crc16(bytes, 2));
    }
    // Variables, functions, events; then state, action and condition logic.
    EXPECT_EQ(binaryFile.counts[0], 13u);
    EXPECT_EQ(binaryFile.counts[1], 19u);
    // The 23 statements; statement 15 alone has a false action.
    EXPECT_EQ(binaryFile.counts[3], 23u);
    EXPECT_EQ(binaryFile.counts[4], 24u);
    EXPECT_EQ(binaryFile.counts[5], 23u);

    const media_file::EventFileTables fromBinary = media_file::EventTablesOfBinary(binaryFile);
    const media_file::EventFileTables fromJson = media_file::EventTablesOfJson(jsonFile);
    EXPECT_EQ(fromBinary.logic, fromJson.logic);
    EXPECT_EQ(fromBinary.events, fromJson.events);
    EXPECT_EQ(fromBinary.logic.size(), 70u);
    EXPECT_EQ(fromBinary.events.size(), binaryFile.counts[2]);

    // Every statement is registered under some event variable; statement 15
    // (the 15th, ordinal 14) with its true and false action.
    EXPECT_EQ(media_file::ConditionsOfEvents(fromJson.events).size(), 23u);
    const bool falseAction = std::any_of(fromJson.events.begin(), fromJson.events.end(), [](const std::string& line) {
        return line.find(" 14,14,14,15") != std::string::npos;
    });
    EXPECT_TRUE(falseAction);
}

// The four token lists of a micro-kernel item (condition, state condition,
// true and false action); empty unless they fill the item's place exactly.
std::vector<std::string> ItemTokenLists(const media_file::MiniCoreFile& file, std::size_t item)
{
    const std::size_t end = item + 1 < file.count ? file.index[item + 1] : file.data.size();
    if (file.index[item] >= end)
        return {};
    media_file::Unpacker reader(file.data, file.index[item], end);
    std::vector<std::string> lists;
    for (int list = 0; list < 4; ++list)
        lists.push_back(reader.TokenList());
    return reader.AtEnd() ? lists : std::vector<std::string>();
}

TEST(ExampleFiles, TheMicroKernelFileHoldsAnItemPerStatement)
{
    std::set<int> dropped = GeneratorStatements;
    dropped.insert(JumpStatements.begin(), JumpStatements.end());
    const Bytes bytes = CompileFile(ExampleAs("4", dropped));
    const media_file::MiniCoreFile file = media_file::ReadMiniCore(bytes);
    EXPECT_EQ(file.total, bytes.size());
    EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
    ASSERT_EQ(file.count, 13u);
    EXPECT_EQ(file.dataOffset, 11u + 4 * 13);
    // Each item is four token lists that fill its place exactly; only
    // statement 15 (the eighth item) has a false action.
    for (std::size_t item = 0; item < file.count; ++item) {
        SCOPED_TRACE(item);
        const std::vector<std::string> lists = ItemTokenLists(file, item);
        ASSERT_EQ(lists.size(), 4u);
        EXPECT_FALSE(lists[0].empty());
        EXPECT_FALSE(lists[2].empty());
        EXPECT_EQ(lists[3].empty(), item != 7);
    }
}

// The micro-kernel file is never encrypted: an encryption it is given makes
// the same file as none, and one that no file could take makes no file.
TEST(ExampleFiles, TheMicroKernelFileIsNeverEncrypted)
{
    const std::string project = ExampleProject("minicore.json");
    const Bytes plain = CompileFile(project);
    ASSERT_GT(plain.size(), 11u);
    const project::Entries encrypted[] = {
        {{"EncryptionType", "1"}},
        {{"EncryptionType", "2"}, {"EncryptionKey", std::string(32, 'a')}},
    };
    for (const project::Entries& entries : encrypted) {
        std::string changed = project;
        for (const auto& [name, value] : entries)
            changed = Reconfigured(changed, name, value);
        EXPECT_EQ(CompileFile(changed), plain) << entries[0].second;
    }

    std::string result;
    EXPECT_FALSE(LC().Compile(Reconfigured(project, "EncryptionType", "9"), result));
    rapidjson::Document document;
    document.Parse(result.c_str());
    EXPECT_STREQ(document["binBase64File"].GetString(), "");
    ASSERT_EQ(document["log"].Size(), 1u);
    EXPECT_EQ(document["log"][0]["message"][0]["msgCode"].GetInt(), 3700);
}

// The entries of a token list ("kind:code:value" items) of the kind.
std::size_t TokensOfKind(const std::string& list, const std::string& kind)
{
    std::istringstream entries(list);
    std::size_t count = 0;
    for (std::string entry; entries >> entry;)
        count += entry.rfind(kind + ":", 0) == 0 ? 1 : 0;
    return count;
}

// The micro-kernel example as it stands: one item per statement, in the
// order of their numbers, whose action lists call as many functions and
// assign as many variables as the statement's actions do.
TEST(ExampleFiles, TheMicroKernelExampleHoldsItsStatements)
{
    const std::string text = ExampleProject("minicore.json");
    rapidjson::Document project;
    project.Parse(text.c_str());
    ASSERT_FALSE(project.HasParseError());
    std::vector<std::string> statements;
    for (const rapidjson::Value& row : project["logicList"].GetArray())
        statements.push_back(row["logic"].GetString());

    const Bytes bytes = CompileFile(text);
    ASSERT_GT(bytes.size(), 11u);
    const media_file::MiniCoreFile file = media_file::ReadMiniCore(bytes);
    EXPECT_EQ(file.total, bytes.size());
    EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
    ASSERT_EQ(file.count, statements.size());
    EXPECT_EQ(file.dataOffset, 11u + 4 * statements.size());
    for (std::size_t item = 0; item < file.count; ++item) {
        SCOPED_TRACE(statements[item]);
        const std::vector<std::string> lists = ItemTokenLists(file, item);
        ASSERT_EQ(lists.size(), 4u);
        EXPECT_FALSE(lists[0].empty());

        const std::string actions = statements[item].substr(statements[item].find('@') + 1);
        const std::size_t colon = actions.find(':');
        const std::string trueActions = actions.substr(0, colon);
        const std::string falseActions = colon == std::string::npos ? "" : actions.substr(colon + 1);
        const auto count = [](const std::string& text, char c) {
            return static_cast<std::size_t>(std::count(text.begin(), text.end(), c));
        };
        for (const auto& [packed, written] :
             {std::make_pair(lists[2], trueActions), std::make_pair(lists[3], falseActions)}) {
            EXPECT_EQ(packed.empty(), written.empty()) << packed;
            EXPECT_EQ(TokensOfKind(packed, "4"), count(written, '(')) << packed;
            EXPECT_EQ(TokensOfKind(packed, "1"), count(written, '=')) << packed;
        }
    }
}

}  // namespace
