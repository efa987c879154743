#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MakerProject.h"
#include "MediaFileReader.h"
#include "Messages.h"
#include "model/MessageCodeTable.h"
#include "output/MakeFileEventExce.h"
#include "output/MakeFileMiniCore.h"

namespace {

using LanguageV3::LanguageMakeFile;
using LanguageV3::MakeFileEventExce;
using LanguageV3::MakeFileMiniCore;

// A statement whose item packs to 20 bytes, and one whose item packs to 30.
const std::string Twenty = "sensor.motion@lamp1.level=200";
const std::string Thirty = "sensor.motion==1@notify(\\\"ab\\\")";

// The file of the statements; the log must stay clean.
std::vector<unsigned char> MakeFile(maker::Compiled& compiled, StatementList& statements)
{
    MakeFileMiniCore maker(compiled.store.get());
    std::vector<unsigned char> bytes;
    maker.MakeFile(&statements, bytes);
    EXPECT_EQ(ErrorSummary(compiled.Log()), "");
    return bytes;
}

TEST(MakeFileMiniCore, HeaderAndIndexFollowTheItems)
{
    const struct {
        std::vector<std::string> statements;
        std::size_t total;
        std::vector<uint32_t> index;
    } cases[] = {
        {{}, 11, {}},
        {{Twenty}, 35, {0}},
        {{Twenty, Thirty}, 69, {0, 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        maker::Compiled compiled(maker::WithStatements(
            c.statements.empty() ? std::vector<std::string>{Twenty} : c.statements, maker::MiniCoreBuilder()));
        StatementList none;
        const std::vector<unsigned char> bytes = MakeFile(compiled, c.statements.empty() ? none : compiled.trees);
        ASSERT_EQ(bytes.size(), c.total);
        const media_file::MiniCoreFile file = media_file::ReadMiniCore(bytes);
        EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
        EXPECT_EQ(file.total, c.total);
        EXPECT_EQ(file.dataOffset, 11 + 4 * c.index.size());
        EXPECT_EQ(file.count, c.index.size());
        EXPECT_EQ(file.index, c.index);
    }
}

// Per item its four token lists: condition, state condition, true and false
// action, each an array header and per token its kind, type code and value.
TEST(MakeFileMiniCore, ItemsHoldTheFourTokenListsOfTheirStatement)
{
    maker::Compiled compiled(
        maker::WithStatements({Twenty, "sensor.temp>MAX@lamp1.level=200:Beep()"}, maker::MiniCoreBuilder()));
    const std::vector<unsigned char> bytes = MakeFile(compiled, compiled.trees);
    const media_file::MiniCoreFile file = media_file::ReadMiniCore(bytes);
    ASSERT_EQ(file.count, 2u);
    // The file's ids are the keys.
    const auto id = [&compiled](const char* name) { return std::to_string(compiled.VariableId(name)); };
    ASSERT_EQ(id("sensor.motion"), "14");
    const std::string level = "1:64:" + id("lamp1.level") + " 2:32:200 3:32:69";
    const std::vector<std::vector<std::string>> expected = {
        {"1:64:14", "2:32:1", level, ""},
        {"1:64:" + id("sensor.temp") + " 2:32:100 3:32:76", "2:32:1", level,
         "2:0:0 4:64:" + std::to_string(compiled.FunctionId("Beep", 0))},
    };
    for (std::size_t item = 0; item < expected.size(); ++item) {
        const std::size_t end = item + 1 < file.index.size() ? file.index[item + 1] : file.data.size();
        media_file::Unpacker reader(file.data, file.index[item], end);
        std::vector<std::string> lists;
        for (int list = 0; list < 4; ++list)
            lists.push_back(reader.TokenList());
        EXPECT_EQ(lists, expected[item]);
        EXPECT_TRUE(reader.AtEnd());
    }
}

// A micro-kernel file carries no event table: the event types of the
// variables are not in it, so a condition that reads no event variable is
// packed as any other, and the file is the same whatever the event types.
// The event-execution file refuses such a condition.
TEST(MakeFileMiniCore, EventTypesPlayNoPart)
{
    const std::vector<std::string> statements = {"lamp1.level==1@lamp2.on=0", "lamp2.level>MAX+lamp1.level==2@Beep()"};
    const auto builder = [&statements](const std::string& vmFileType, int eventType) {
        std::vector<project::Json> variables = maker::Variables(false);
        for (project::Json& variable : variables) {
            if (variable.Get("objectId")->Text() != "-3")
                variable.Set("eventType", eventType);
        }
        project::ProjectBuilder project = vmFileType == "4" ? maker::MiniCoreBuilder() : maker::Builder(vmFileType);
        project.Variables(variables);
        return maker::WithStatements(statements, project);
    };
    maker::Compiled quiet(builder("4", 0));
    maker::Compiled eventful(builder("4", 1));
    const std::vector<unsigned char> bytes = MakeFile(quiet, quiet.trees);
    EXPECT_EQ(media_file::ReadMiniCore(bytes).count, 2u);
    EXPECT_EQ(bytes, MakeFile(eventful, eventful.trees));

    maker::Compiled events(builder("2", 0));
    MakeFileEventExce maker(events.store.get());
    std::vector<unsigned char> refused;
    maker.MakeFile(&events.trees, refused);
    EXPECT_EQ(ErrorSummary(events.Log()).substr(0, 5), "5640 ");
    EXPECT_TRUE(refused.empty());
}

// The count is one byte: a file holds 255 statements, and more are
// reported without a file.
TEST(MakeFileMiniCore, AFileHoldsAtMost255Statements)
{
    for (std::size_t count : {std::size_t{255}, std::size_t{256}}) {
        SCOPED_TRACE(count);
        maker::Compiled compiled(maker::WithStatements({Twenty}, maker::MiniCoreBuilder()));
        StatementList statements;
        for (std::size_t i = 0; i < count; ++i)
            statements.Append(std::unique_ptr<ISyntaxTreeNode>(compiled.trees[0]->DeepCopy()));
        MakeFileMiniCore maker(compiled.store.get());
        std::vector<unsigned char> bytes;
        maker.MakeFile(&statements, bytes);
        if (count == MakeFileMiniCore::MaxItems) {
            EXPECT_EQ(ErrorSummary(compiled.Log()), "");
            ASSERT_EQ(bytes.size(), 11 + 255 * (4 + 20));
            EXPECT_EQ(media_file::ReadMiniCore(bytes).count, 255);
        } else {
            ExpectOnlyError(compiled.Log(), {5685, "微内核文件最多容纳{255}条语句，实有{256}条", {}});
            EXPECT_TRUE(bytes.empty());
        }
    }
}

TEST(MakeFileMiniCore, AnErrorBeforeMakesNoFileAndNoFurtherMessage)
{
    maker::Compiled compiled(maker::WithStatements({Twenty, Thirty}, maker::MiniCoreBuilder()));
    compiled.Log().Report(MessageRow::InternalError, "earlier", ErrorLevel);
    MakeFileMiniCore maker(compiled.store.get());
    std::vector<unsigned char> bytes;
    maker.MakeFile(&compiled.trees, bytes);
    EXPECT_TRUE(bytes.empty());
    ExpectOnlyError(compiled.Log(), {10000, "earlier", {}});
}

// An item longer than "BytesPerLogic" (its packed length and the memory of
// its largest list together) ends the packing; the file holds the items
// before it.
TEST(MakeFileMiniCore, AnItemBeyondTheLimitEndsThePacking)
{
    maker::Compiled compiled(
        maker::WithStatements({Twenty, Thirty, Twenty}, maker::MiniCoreBuilder().Configure("BytesPerLogic", "100")));
    MakeFileMiniCore maker(compiled.store.get());
    std::vector<unsigned char> bytes;
    maker.MakeFile(&compiled.trees, bytes);
    ExpectOnlyError(compiled.Log(), {5601,
                                     "逻辑编号{2}的逻辑数据长度{110}（运行字节{80}加打包字节{30}）"
                                     "超出配置限制最长语句长度{100}",
                                     {},
                                     2});
    const media_file::MiniCoreFile file = media_file::ReadMiniCore(bytes);
    EXPECT_EQ(file.count, 1u);
    EXPECT_EQ(file.total, 35u);
}

// A Delay call the project wrote itself holds texts that no step has read:
// the micro-kernel file, which has no delay step, refuses it as the
// event-execution file without the step does, and makes no file.
TEST(MakeFileMiniCore, AHandWrittenDelayCallIsRefusedAsInTheEventFile)
{
    const std::string statement = "sensor.motion==1@Delay(1,5,\\\"\\\",\\\"lamp1.on=0\\\",\\\"\\\")";
    const ExpectedMessage refusal = {
        5820, "延时函数{Delay}的延时语句未经延时分析，须配置DelaySemanticAnalyzer！", {}, 1, 17};
    for (const bool miniCore : {true, false}) {
        SCOPED_TRACE(miniCore ? "micro-kernel file" : "event-execution file");
        maker::Compiled compiled(maker::WithStatements(
            {statement}, miniCore ? maker::MiniCoreBuilder()
                                  : maker::Builder().Configure("SemanticAnalyzer", "ConstSemanticAnalyzer,"
                                                                                   "FunctionSemanticAnalyzer,"
                                                                                   "VariableSemanticAnalyzer")));
        std::unique_ptr<LanguageMakeFile> maker;
        if (miniCore)
            maker = std::make_unique<MakeFileMiniCore>(compiled.store.get());
        else
            maker = std::make_unique<MakeFileEventExce>(compiled.store.get());
        std::vector<unsigned char> bytes;
        maker->MakeFile(&compiled.trees, bytes);
        ExpectOnlyError(compiled.Log(), refusal);
        EXPECT_TRUE(bytes.empty());
    }
}

}  // namespace
