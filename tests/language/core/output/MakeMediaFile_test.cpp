/*
 * Checks the media files built by MakeBinFile and MakeJsonFile byte by byte: headers, sections,
 * indexes, encryption, application part, size limits and log texts. The helpers build small
 * unsorted tables and a loaded Data store; a maker turns both into bytes, and media_file::Read
 * splits those into sections, offsets, widths and counts to compare. Expected bytes are either
 * written out by hand or packed from a second, sorted copy of the same tables. Errors are
 * collected in the store's language debug object, so tests check its summary before parsing, and
 * use a new store for each file they make.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "MediaFileReader.h"
#include "Messages.h"
#include "ProjectBuilder.h"
#include "VmRows.h"
#include "model/MessageCodeTable.h"
#include "output/MakeBinFile.h"
#include "output/MakeJsonFile.h"
#include "output/PackPlanarTables.h"
#include "store/Data.h"

namespace {

using media_file::Bytes;

// Read-back key for the cases with EncryptionType 1. Their configuration has no EncryptionKey
// entry, so the maker must arrive at this same value itself, or decryption in the test gives other
// bytes.
constexpr const char* BuiltInKey = "a41d7e0c93f2b85e6d1c0f47a9e23b58";
// Keys for EncryptionType 2, handed over through the EncryptionKey entry. They are hex text of 32
// and 64 characters, 16 and 32 bytes, so both key lengths are exercised.
constexpr const char* Key16 = "000102030405060708090a0b0c0d0e0f";
constexpr const char* Key32 = "000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f";

// Apart from id and key every field is fixed, so the packed length varies with the key alone: "a"
// gives the 5 bytes 20 01 ff a1 61 and "bb" gives 6. The expected variable index 00 05 rests on
// this.
VariableOut Variable(int32_t id, const std::string& key)
{
    VariableOut variable;
    variable.variableId = id;
    variable.classId = 1;
    variable.variableKey = key;
    variable.dataType = DataTypeUInt8;
    variable.defaultValue.SetUInt8(1);
    return variable;
}

// beginStatus and isMain are the two bytes 02 01 seen in section 5. The id does not appear there,
// so every packed row looks alike and takes two bytes.
StatusInfo Info(int32_t id)
{
    StatusInfo info;
    info.statusId = id;
    info.beginStatus = 2;
    info.isMain = 1;
    return info;
}

// Rows differ only in rowIndex and therefore pack to the same length, which lets a test find the
// second row at half the packed size. tableNo 1 and status 2 come back in the index entry.
StatusElement Element(int32_t rowIndex)
{
    StatusElement element;
    element.tableNo = 1;
    element.rowIndex = rowIndex;
    element.status = 2;
    element.trueActionId = 0;
    element.falseActionId = -1;
    element.trueNextStatus = 3;
    element.falseNextStatus = 0;
    return element;
}

// The token list is the same for every logic type, so rows of any type have equal packed length.
// Tests divide the section size by the row count to get offsets; giving one type other tokens
// would break that.
LogicData Logic(int32_t logicType, int32_t tableNo, int32_t logicNo, int32_t vmFileType)
{
    LogicData logic;
    logic.logicType = logicType;
    logic.tableNo = tableNo;
    logic.logicNo = logicNo;
    logic.vmFileType = vmFileType;
    logic.tokens.items = {VariableToken(1), VariableToken(2), OperatorToken(70)};
    return logic;
}

// Variables, state machines and statements of every logic type but
// sequences, in an unsorted order.
void FillTables(VMData& tables, int32_t vmFileType)
{
    // Ids run 2, 1 here, and the other tables are out of order too, so a maker that skipped
    // sorting would give different section bytes.
    tables.variableTable.rows.items = {Variable(2, "bb"), Variable(1, "a")};
    if (VmFileTypes::IsStateMachine(vmFileType)) {
        tables.statusInfoTable.rows.items = {Info(2), Info(0), Info(1)};
        tables.statusMachineTransferTable.rows.items = {Element(1), Element(0)};
    }
    tables.logicDataTable.rows.items = {Logic(3, 1, 7, vmFileType), Logic(1, 1, 5, vmFileType),
                                        Logic(2, 1, 6, vmFileType)};
}

// Loads a project of the given type and fails the test if loading reports an error. Entries are
// applied after the basic configuration. The statement here only makes the project loadable: the
// logic rows that reach a file come from the VMData a test passes to the maker, while planar
// tables and the application group come from this store.
std::unique_ptr<Data> Store(const std::string& vmFileType, const project::Entries& entries = {},
                            project::ProjectBuilder builder = project::ProjectBuilder())
{
    // One statement, in a state-machine table for the state-machine file.
    builder.Configure(project::BasicConfiguration(vmFileType)).Configure(entries).Statement(1, "1@1");
    // State-machine types also get a state table for the statement. The two sequence cells are
    // blanked, so the row refers to no sequence.
    if (VmFileTypes::IsStateMachine(std::stoi(vmFileType)))
        builder.StateTable("T1", {project::StateRow(1, 0, 0, 0, -1).Set("trueSequence", "").Set("falseSequence", "")});
    auto data = std::make_unique<Data>(builder.Text());
    data->GetLanguageDebug()->SetOutputCallback(nullptr);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns something.
    EXPECT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
    return data;
}

// The file of that type, made from the tables of FillTables.
Bytes MakeFile(Data& data)
{
    // The tables are local and filled anew on each call, so a test needing the expected rows must
    // fill and sort its own copy. An empty result means that the maker refused to write the file.
    VMData tables;
    FillTables(tables, data.GetVmFileType());
    Bytes out;
    if (data.IsJsonFlavour()) {
        MakeJsonFile(&data, &tables).MakeFile(out);
    } else {
        MakeBinFile(&data, &tables).MakeFile(out);
    }
    return out;
}

void Append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// Checks what holds for any file with default versions. The CRC is taken from byte 2 on, leaving
// out its own two bytes. vmHeader[2] is skipped because it changes with the file type, for example
// 0 for type 0 and 2 for type 2.
void ExpectFileHeader(const media_file::File& file, const Bytes& bytes, uint8_t encryption, uint8_t vmHeaderLength)
{
    EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
    EXPECT_EQ(file.total, bytes.size());
    EXPECT_EQ(file.encryption, encryption);
    EXPECT_EQ(file.sysVersion, (Bytes{1, 0}));
    EXPECT_EQ(file.appVersion, (Bytes{1, 0}));
    EXPECT_EQ(file.vmHeaderLength, vmHeaderLength);
    EXPECT_EQ(file.reserved, Bytes(14, 0));
    EXPECT_EQ(file.vmHeader[0], 0xAB);
    EXPECT_EQ(file.vmHeader[1], 0x07);
    EXPECT_EQ(file.vmHeader[3], 0x01);
}

// The packed sections and their indexes, expected from the row bytes.
TEST(MakeBinFile, WritesTheStateMachineFileWithEveryHeaderFieldAndIndex)
{
    // A version other than the default 1.0 shows that the setting lands in appVersion as the bytes
    // 2 and 3, while sysVersion stays 1, 0.
    const auto data = Store("0", {{"VMAppFileVersion", "2.3"}});
    const Bytes bytes = MakeFile(*data);
    ASSERT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
    const media_file::File file = media_file::Read(bytes, true);

    EXPECT_EQ(file.crc, media_file::Crc16(bytes, 2));
    EXPECT_EQ(file.total, bytes.size());
    EXPECT_EQ(file.encryption, 0);
    EXPECT_EQ(file.sysVersion, (Bytes{1, 0}));
    EXPECT_EQ(file.appVersion, (Bytes{2, 3}));
    EXPECT_EQ(file.vmHeaderLength, 99);
    // Without an application part its offset points at the end of the file instead of being zero.
    EXPECT_EQ(file.appOffset, bytes.size());
    EXPECT_EQ(file.reserved, Bytes(14, 0));
    EXPECT_EQ(HexText(Bytes(file.vmHeader.begin(), file.vmHeader.begin() + 4)), "ab 07 00 01");
    // 30 bytes of file header come first, then the 99 of the VM header: 30 + 99 = 129. An event
    // execution file has 71 there and starts its sections at 101.
    EXPECT_EQ(file.offsets.at(2), 129u);

    // Sorted rows.
    EXPECT_EQ(HexText(file.sections.at(2)), "20 01 ff a1 61 20 01 ff a2 62 62");
    // One-byte offsets of the two variable rows: the first at 0, the second at 5, after the five
    // bytes of "a".
    EXPECT_EQ(HexText(file.sections.at(9)), "00 05");
    EXPECT_EQ(HexText(file.sections.at(5)), "02 01 02 01 02 01");
    // Three rows of two bytes each start at 0, 2 and 4.
    EXPECT_EQ(HexText(file.sections.at(12)), "00 02 04");
    EXPECT_TRUE(file.sections.at(3).empty());
    EXPECT_TRUE(file.sections.at(10).empty());
    EXPECT_TRUE(file.sections.at(8).empty());
    EXPECT_TRUE(file.sections.at(18).empty());

    VMData tables;
    FillTables(tables, 0);
    // Pack is called on sorted rows because the file holds them sorted; without this the expected
    // offsets would belong to other rows.
    tables.SortTables();
    QuietLog log;
    Bytes transfer;
    std::vector<TransferIndexEntry> transferEntries;
    ASSERT_TRUE(tables.statusMachineTransferTable.Pack(&log, transfer, transferEntries));
    EXPECT_EQ(file.sections.at(6), transfer);
    Bytes transferIndex;
    for (uint32_t row = 0; row < 2; ++row) {
        // An entry is tableNo, rowIndex and status in two bytes each, high byte first, then the
        // row's offset. Both rows are equally long, so the offset is 0 for row 0 and half the
        // section for row 1.
        Append(transferIndex, {0, 1, 0, static_cast<unsigned char>(row), 0, 2});
        transferIndex.push_back(static_cast<unsigned char>(row * transfer.size() / 2));
    }
    EXPECT_EQ(file.sections.at(13), transferIndex);

    Bytes logic;
    LogicIndexMap logicEntries;
    ASSERT_TRUE(tables.logicDataTable.Pack(&log, 0, logic, logicEntries));
    EXPECT_EQ(file.sections.at(7), logic);
    // Keeps the one-byte offsets below valid: at 256 bytes or more the casts could cut a value and
    // the index could need wider entries.
    ASSERT_LT(logic.size(), 256u);
    const uint32_t row = static_cast<uint32_t>(logic.size() / 3);
    // tableNo, logicNo, offset of one byte: state logic first, then action, then condition.
    EXPECT_EQ(HexText(file.sections.at(15)), "00 01 00 05 00");
    // Logic types map to sections by their numbers: type 1 with logicNo 5 is in 15, type 2 with 6
    // in 16, type 3 with 7 in 14. The packed rows follow type order, hence offsets 0, row and 2 *
    // row.
    EXPECT_EQ(file.sections.at(16), (Bytes{0, 1, 0, 6, static_cast<unsigned char>(row)}));
    EXPECT_EQ(file.sections.at(14), (Bytes{0, 1, 0, 7, static_cast<unsigned char>(2 * row)}));
    EXPECT_TRUE(file.sections.at(17).empty());

    // A width is the byte size of an index's offsets, 0 for an index with no rows. The logic
    // indexes share one width, the sixth, but each has its own count, which is why there are ten
    // counts and only seven widths.
    EXPECT_EQ(file.widths, (std::vector<uint8_t>{1, 0, 0, 1, 1, 1, 0}));
    EXPECT_EQ(file.counts, (std::vector<uint16_t>{2, 0, 0, 3, 2, 1, 1, 1, 0, 0}));

    // Every offset is where the section starts in the file.
    uint32_t at = 129;
    // Sections must follow one another in the order of file.ids without gaps. An empty one has the
    // same offset as its successor, and the last ends at the file's total because there is no
    // application part.
    for (int id : file.ids) {
        EXPECT_EQ(file.offsets.at(id), at) << id;
        at += static_cast<uint32_t>(file.sections.at(id).size());
    }
    EXPECT_EQ(at, file.total);
}

TEST(MakeBinFile, EventExecutionFileHasNoStateMachineSections)
{
    // FillTables adds no state rows for type 2, so the test puts in a status row and a logic row
    // of type 4 by hand and passes its own tables to the maker.
    const auto data = Store("2");
    VMData tables;
    FillTables(tables, 2);
    // Rows of state machines and sequences are left out of this file.
    tables.statusInfoTable.rows.items = {Info(0)};
    tables.logicDataTable.rows.items.push_back(Logic(4, 1, 9, 2));
    Bytes bytes;
    MakeBinFile(data.get(), &tables).MakeFile(bytes);
    ASSERT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
    const media_file::File file = media_file::Read(bytes, false);
    ExpectFileHeader(file, bytes, 0, 71);
    EXPECT_EQ(file.vmHeader[2], 2);
    EXPECT_EQ(file.offsets.at(2), 101u);
    // logicNo and a one-byte offset, no tableNo.
    EXPECT_EQ(HexText(file.sections.at(15)), "00 05 00");
    // Five widths and seven counts instead of seven and ten: the state machine and sequence
    // entries are absent from the header, not merely zero.
    EXPECT_EQ(file.widths, (std::vector<uint8_t>{1, 0, 0, 1, 0}));
    EXPECT_EQ(file.counts, (std::vector<uint16_t>{2, 0, 0, 1, 1, 1, 0}));
    // Packs the same logic rows, type 4 included, to learn the section's length. In the sum below,
    // 101 is the start of the sections, 11 the variable rows (5 + 6), 2 their index, and each 3 a
    // logic index with one entry.
    VMData sorted;
    FillTables(sorted, 2);
    sorted.logicDataTable.rows.items.push_back(Logic(4, 1, 9, 2));
    sorted.SortTables();
    QuietLog log;
    Bytes logic;
    LogicIndexMap entries;
    ASSERT_TRUE(sorted.logicDataTable.Pack(&log, 0, logic, entries));
    // The body ends with the planar index: nothing of sections 5, 6, 12, 13, 17.
    EXPECT_EQ(file.total, 101u + 11 + logic.size() + 2 + 3 + 3 + 3);
}

TEST(MakeBinFile, PacksThePlanarTablesOfTheStore)
{
    using project::Cells;
    const auto data = Store(
        "2", {},
        project::ProjectBuilder().PlanarTables({project::PlanarTableRow("b", {Cells{{"k", "v"}}}),
                                                project::PlanarTableRow("a", {Cells{{"k", "1"}}, Cells{{"k", "2"}}})}));
    // Left empty on purpose: planar tables are read from the store, not from VMData.
    VMData tables;
    Bytes bytes;
    MakeBinFile(data.get(), &tables).MakeFile(bytes);
    ASSERT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
    const media_file::File file = media_file::Read(bytes, false);
    QuietLog log;
    Bytes planar;
    std::vector<int32_t> offsets;
    // Packs the store's own planar tables to get the expected bytes. There is one offset per
    // table, and the first is 0.
    ASSERT_TRUE(PackPlanarTables(data->GetPlanarTables(), &log, planar, offsets));
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_EQ(file.sections.at(8), planar);
    EXPECT_EQ(file.sections.at(18), (Bytes{0, static_cast<unsigned char>(offsets[1])}));
    // In the event execution layout the planar index has the last width and the last count.
    EXPECT_EQ(file.widths[4], 1);
    EXPECT_EQ(file.counts[6], 2);
}

TEST(MakeBinFile, LogicIndexesStayEmptyWithoutConditionLogic)
{
    const auto data = Store("0");
    VMData tables;
    // State and action logic but no row of type 3. The rows are still packed into section 7, yet
    // none of the logic indexes is made: the counts stay 0 although the shared width is already 1.
    tables.logicDataTable.rows.items = {Logic(1, 1, 5, 0), Logic(2, 1, 6, 0)};
    Bytes bytes;
    MakeBinFile(data.get(), &tables).MakeFile(bytes);
    ASSERT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
    const media_file::File file = media_file::Read(bytes, true);
    for (int id : {14, 15, 16, 17})
        EXPECT_TRUE(file.sections.at(id).empty()) << id;
    EXPECT_FALSE(file.sections.at(7).empty());
    EXPECT_EQ(file.widths[5], 1);
    EXPECT_EQ(file.counts, std::vector<uint16_t>(10, 0));
}

TEST(MakeBinFile, CountOver65535IsReportedNotCut)
{
    // Both sides of the 16-bit limit: 65535 rows still fit the count field, 65536 do not.
    for (const std::size_t rows : {std::size_t{65535}, std::size_t{65536}}) {
        const auto data = Store("2");
        VMData tables;
        tables.variableTable.rows.items.assign(rows, Variable(1, "a"));
        Bytes bytes;
        MakeBinFile(data.get(), &tables).MakeFile(bytes);
        if (rows == 65535) {
            ASSERT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
            const media_file::File file = media_file::Read(bytes, false);
            EXPECT_EQ(file.counts[0], 65535);
            // Each row takes 5 bytes, so the last starts at 65534 * 5 = 327670. That exceeds two
            // bytes, and every entry of the index becomes three bytes wide.
            EXPECT_EQ(file.widths[0], 3);
            EXPECT_EQ(file.sections.at(9).size(), 3u * 65535);
        } else {
            // The refusal leaves no partial file behind, and the count error is the sole one
            // reported.
            EXPECT_TRUE(bytes.empty());
            ExpectOnlyError(*data->GetLanguageDebug(), {5680, "变量索引个数{65536}超出上限{65535}", {}});
        }
    }
}

// The logic sub-indexes count in 16 bits too: the first that passes is
// reported, once, and the others are not made.
TEST(MakeBinFile, LogicRowsOver65535AreReportedOnce)
{
    const auto data = Store("2");
    VMData tables;
    // One condition row is needed for the logic indexes to be made at all; without it the action
    // rows would not be counted and no error would appear.
    tables.logicDataTable.rows.items.push_back(Logic(3, -1, 0, 2));
    LogicData action = Logic(2, -1, 0, 2);
    // Dropping the tokens keeps 65536 rows small; the limit concerns their number, not their size.
    action.tokens.items.clear();
    // The bound is inclusive: 0 to 65535 makes 65536 rows, one more than fits, each with its own
    // logicNo.
    for (int32_t no = 0; no <= 65535; ++no) {
        action.logicNo = no;
        tables.logicDataTable.rows.items.push_back(action);
    }
    Bytes bytes;
    MakeBinFile(data.get(), &tables).MakeFile(bytes);
    EXPECT_TRUE(bytes.empty());
    ExpectOnlyError(*data->GetLanguageDebug(), {5685, "动作逻辑数据索引个数{65536}超出上限{65535}", {}});
}

// The same tables, encrypted, decrypt to the plain file's sections with
// zero padding; empty sections stay empty.
TEST(MakeMediaFile, EncryptsEveryPieceButTheFileHeader)
{
    // Decryption in the reader depends on an external Python module, so a machine without it skips
    // the test instead of failing.
    if (!media_file::AesAvailable())
        GTEST_SKIP() << "/usr/bin/python3 with its cryptography module is not installed";
    struct Case {
        const char* vmFileType;
        const char* encryptionType;
        const char* key;
        uint8_t headerLength;
        uint32_t firstSection;
    };
    // Covers the four file types, both encryption types and both key lengths. The header is padded
    // to whole 16-byte blocks, 99 to 112 and 71 to 80, which moves the first section to 30 + 112 =
    // 142 or 30 + 80 = 110.
    const Case cases[] = {{"0", "1", BuiltInKey, 112, 142}, {"2", "1", BuiltInKey, 80, 110},
                          {"0", "2", Key16, 112, 142},      {"2", "2", Key32, 80, 110},
                          {"1", "2", Key32, 112, 142},      {"3", "1", BuiltInKey, 80, 110}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.vmFileType) + " " + c.encryptionType + " " + c.key);
        const bool stateMachine = VmFileTypes::IsStateMachine(std::stoi(c.vmFileType));
        project::ProjectBuilder app;
        app.Group("appParameterDataVm", project::Json::EmptyObject().Set("a", 1));
        project::Entries entries = {{"EncryptionType", c.encryptionType}, {"VMAppFileType", "1"}};
        if (std::string(c.encryptionType) == "2")
            entries.push_back({"EncryptionKey", c.key});
        const auto data = Store(c.vmFileType, entries, app);
        const Bytes bytes = MakeFile(*data);
        ASSERT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
        // The reference is made from the same builder and tables with no encryption set, so any
        // difference beyond padding comes from the encryption step.
        const auto plainData = Store(c.vmFileType, {{"VMAppFileType", "1"}}, app);
        const media_file::File plain = media_file::Read(MakeFile(*plainData), stateMachine);
        const media_file::File file = media_file::Read(bytes, stateMachine, c.key);

        ExpectFileHeader(file, bytes, static_cast<uint8_t>(std::stoi(c.encryptionType)), c.headerLength);
        EXPECT_EQ(file.offsets.at(2), c.firstSection);
        // Only the first four header bytes are compared whole: the section offsets further on
        // differ, since padded sections push later ones back.
        EXPECT_EQ(Bytes(file.vmHeader.begin(), file.vmHeader.begin() + 4),
                  Bytes(plain.vmHeader.begin(), plain.vmHeader.begin() + 4));
        for (int id : file.ids) {
            Bytes padded = plain.sections.at(id);
            // Rounds up to a multiple of 16: 11 bytes become 16, 16 stay 16, and 0 stays 0, so an
            // empty section gets no block.
            padded.resize((padded.size() + 15) / 16 * 16, 0);
            EXPECT_EQ(file.sections.at(id), padded) << id;
            EXPECT_EQ(file.storedLengths.at(id) % 16, 0u) << id;
        }
        // The part is {"a":1}, 7 bytes, padded to one block. A longer group here would need the
        // rounding used for the sections, as resize(16) would cut it.
        Bytes app16 = plain.appPart;
        app16.resize(16, 0);
        EXPECT_EQ(file.appPart, app16);
        // Widths and counts describe the rows before padding, so encryption leaves them as they
        // were.
        EXPECT_EQ(file.widths, plain.widths);
        EXPECT_EQ(file.counts, plain.counts);
    }
}

TEST(MakeMediaFile, KeysNeverReachTheLog)
{
    // Debug messages are switched on so that the most detailed texts are searched too. The check
    // for a non-empty file shows that encryption really ran; an early stop would pass the search
    // for no reason. No decryption is needed, so nothing is skipped.
    for (const char* key : {Key16, Key32}) {
        const auto data = Store("0", {{"EncryptionType", "2"}, {"EncryptionKey", key}, {"DebugMessage", "true"}});
        EXPECT_FALSE(MakeFile(*data).empty());
        for (const auto& level : data->GetLanguageDebug()->GetMessages())
            for (const CompileMessageInfo& message : level.second.items)
                EXPECT_EQ(message.text.find(key), std::string::npos) << message.text;
    }
    const auto data = Store("0", {{"EncryptionType", "1"}, {"DebugMessage", "true"}});
    EXPECT_FALSE(MakeFile(*data).empty());
    for (const auto& level : data->GetLanguageDebug()->GetMessages())
        for (const CompileMessageInfo& message : level.second.items)
            EXPECT_EQ(message.text.find(BuiltInKey), std::string::npos) << message.text;
}

TEST(MakeJsonFile, StoresTablesAsUtf8JsonWithoutIndexes)
{
    for (const char* type : {"1", "3"}) {
        SCOPED_TRACE(type);
        const bool stateMachine = std::string(type) == "1";
        // The planar table is there to show that a JSON file leaves it out: sections 8 and up must
        // be empty even though the store has one.
        const auto data = Store(
            type, {},
            project::ProjectBuilder().PlanarTables({project::PlanarTableRow("t", {project::Cells{{"k", "v"}}})}));
        VMData tables;
        FillTables(tables, std::stoi(type));
        // GBK text whose trail byte is 0x5C (U+76F6 is 0xB1 0x5C).
        tables.variableTable.rows.items[0].variableKey = "\xB1\x5C";
        Bytes bytes;
        MakeJsonFile(data.get(), &tables).MakeFile(bytes);
        ASSERT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
        const media_file::File file = media_file::Read(bytes, stateMachine);
        ExpectFileHeader(file, bytes, 0, stateMachine ? 99 : 71);
        EXPECT_EQ(file.offsets.at(2), stateMachine ? 129u : 101u);
        const std::string variables(file.sections.at(2).begin(), file.sections.at(2).end());
        EXPECT_EQ(variables.find("{\"variableList\":["), 0u) << variables;
        EXPECT_NE(variables.find(u8"\"盶\""), std::string::npos) << variables;
        // The trail byte 0x5C equals a backslash. Escaping before the conversion to UTF-8 would
        // double it, so no pair of backslashes may appear.
        EXPECT_EQ(variables.find("\\\\"), std::string::npos) << variables;
        // An empty table is still written as an object with an empty list, unlike the binary file,
        // where its section has no bytes.
        const std::string functions(file.sections.at(3).begin(), file.sections.at(3).end());
        EXPECT_EQ(functions, "{\"funDatasList\":[]}");
        const std::string logic(file.sections.at(7).begin(), file.sections.at(7).end());
        EXPECT_EQ(logic.find("{\"logicList\":["), 0u);
        if (stateMachine) {
            const std::string infos(file.sections.at(5).begin(), file.sections.at(5).end());
            EXPECT_EQ(infos.find("{\"statusInfoList\":["), 0u);
        }
        // Everything after the logic table has length 0, so all those offsets coincide with the
        // end of section 7.
        const uint32_t endOfLogic = file.offsets.at(7) + static_cast<uint32_t>(file.sections.at(7).size());
        for (int id : file.ids) {
            if (id >= 8) {
                EXPECT_EQ(file.offsets.at(id), endOfLogic) << id;
                EXPECT_TRUE(file.sections.at(id).empty()) << id;
            }
        }
        EXPECT_EQ(file.widths, std::vector<uint8_t>(stateMachine ? 7 : 5, 0));
        EXPECT_EQ(file.counts, std::vector<uint16_t>(stateMachine ? 10 : 7, 0));
    }
}

// Makes a type 0 file with the given group and returns its application part as text. With
// appFileType "1" the part is JSON, with "0" the raw bytes from a list of numbers.
std::string AppPartOf(const project::Json& group, const std::string& appFileType)
{
    const auto data = Store("0", {{"VMAppFileType", appFileType}},
                            project::ProjectBuilder().Group("appParameterDataVm", group));
    const Bytes bytes = MakeFile(*data);
    EXPECT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
    const media_file::File file = media_file::Read(bytes, true);
    EXPECT_EQ(file.appOffset + (bytes.size() - file.appOffset), file.total);
    return std::string(file.appPart.begin(), file.appPart.end());
}

TEST(MakeMediaFile, ApplicationPartIsValidJsonOrTheGivenBytes)
{
    using project::Json;
    EXPECT_EQ(AppPartOf(Json::EmptyObject().Set("a", 1).Set("b", "x"), "1"), "{\"a\":1,\"b\":\"x\"}");
    // Names and values escaped; nested values kept.
    EXPECT_EQ(AppPartOf(Json::EmptyObject().Set("q\\\"", Json::Written("[1,{\"c\":\"\\\\\"}]")), "1"),
              "{\"q\\\"\":[1,{\"c\":\"\\\\\"}]}");
    // GBK text comes out as UTF-8.
    EXPECT_EQ(AppPartOf(Json::EmptyObject().Set("n", "\xB1\x5C"), "1"), u8"{\"n\":\"盶\"}");
    EXPECT_EQ(AppPartOf(Json::List({Json(1), Json(2), Json(255)}), "0"), "\x01\x02\xff");
    // An empty object carries nothing; the loading refuses one with members.
    EXPECT_EQ(AppPartOf(Json::EmptyObject(), "0"), "");
}

// A parsed document would keep the nearest double of each number and write
// that back: -9223372036854775809 as -9223372036854776000.0.
TEST(MakeMediaFile, ApplicationPartCarriesNumbersAsWritten)
{
    using project::Json;
    // Values that a round trip through double or a 64-bit integer would alter: one below the int64
    // minimum, 2^64, negative zero, the trailing zero of 1.10, and 1e-400, which would become 0.
    // Only white space between tokens is dropped, as the member m shows.
    const std::string numbers =
        "[-9223372036854775809,18446744073709551616,-0.0,-0,1.10,1E+2,1e-2,"
        "1.7976931348623157e308,4.9e-324,1e-400,0.30000000000000004,123456789012345678901234567890]";
    // The members in the order of their names, as the store keeps them.
    const std::string expected = "{\"k\":2.50,\"m\":{\"x\":-0.0},\"n\":" + numbers + "}";
    // Types 0 and 2 go through MakeBinFile, 1 and 3 through MakeJsonFile; the part must be the
    // same from both.
    for (const char* vmFileType : {"0", "1", "2", "3"}) {
        SCOPED_TRACE(vmFileType);
        const auto data = Store(
            vmFileType, {{"VMAppFileType", "1"}},
            project::ProjectBuilder().Group("appParameterDataVm", Json::EmptyObject()
                                                                      .Set("n", Json::Written(numbers))
                                                                      .Set("m", Json::Written("{ \"x\" : -0.0 }"))
                                                                      .Set("k", Json::Written("2.50"))));
        const Bytes bytes = MakeFile(*data);
        ASSERT_EQ(ErrorSummary(*data->GetLanguageDebug()), "");
        const media_file::File file = media_file::Read(bytes, VmFileTypes::IsStateMachine(std::stoi(vmFileType)));
        EXPECT_EQ(std::string(file.appPart.begin(), file.appPart.end()), expected);
    }
}

TEST(MakeMediaFile, ApplicationGroupWithoutObjectsIsAnEmptyJsonObject)
{
    const auto data = Store("0", {{"VMAppFileType", "1"}});
    // Naming the group by index adds it with no objects inside, after loading. It then yields {},
    // whereas a store with no such group writes no part at all.
    data->GetCustomObjects()["appParameterDataVm"];
    const Bytes bytes = MakeFile(*data);
    const media_file::File file = media_file::Read(bytes, true);
    EXPECT_EQ(std::string(file.appPart.begin(), file.appPart.end()), "{}");
}

TEST(MakeMediaFile, NoApplicationGroupLeavesThePartEmpty)
{
    const auto data = Store("2", {{"VMAppFileType", "1"}});
    const Bytes bytes = MakeFile(*data);
    const media_file::File file = media_file::Read(bytes, false);
    EXPECT_EQ(file.appOffset, bytes.size());
}

TEST(MakeMediaFile, FileLargerThanBytesPerFileIsRefused)
{
    // A limit of 0 means none; this run measures the size that the next two use as their limits.
    const auto unlimited = Store("0", {{"BytesPerFile", "0"}});
    const std::size_t size = MakeFile(*unlimited).size();
    // More than the 129 header bytes, so the file has a body and size - 1 below cannot wrap
    // around.
    ASSERT_GT(size, 129u);

    // The limit is inclusive: a file of exactly that size is written, while one byte less refuses
    // it and returns nothing.
    const auto exact = Store("0", {{"BytesPerFile", std::to_string(size)}});
    EXPECT_EQ(MakeFile(*exact).size(), size);
    EXPECT_EQ(ErrorSummary(*exact->GetLanguageDebug()), "");

    const auto under = Store("0", {{"BytesPerFile", std::to_string(size - 1)}});
    EXPECT_TRUE(MakeFile(*under).empty());
    ExpectOnlyError(
        *under->GetLanguageDebug(),
        {5603, "bin文件大小{" + std::to_string(size) + "}超出配置限制的大小{" + std::to_string(size - 1) + "}", {}});
}

TEST(MakeMediaFile, WritesTheHeaderFieldsToTheDebugLog)
{
    const auto data = Store("0", {{"DebugMessage", "true"}});
    const Bytes bytes = MakeFile(*data);
    const std::vector<std::string> texts = TextsAt(*data->GetLanguageDebug(), DebugLevel);
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of a
    // log line, such as its byte dump, may follow freely.
    const auto has = [&texts](const std::string& start) {
        for (const std::string& text : texts)
            if (text.rfind(start, 0) == 0)
                return true;
        return false;
    };
    EXPECT_TRUE(has("校验码 "));
    EXPECT_TRUE(has("文件总长度 " + std::to_string(bytes.size())));
    // The length's line shows its four bytes as the file holds them.
    char length[32];
    // Bytes 2 to 5 hold the total, high byte first: a size of 300 would print as 0x00 00 01 2C.
    // The text needs 13 characters and a terminator, well within the buffer.
    std::snprintf(length, sizeof length, "0x%02X %02X %02X %02X", bytes[2], bytes[3], bytes[4], bytes[5]);
    EXPECT_TRUE(has("文件总长度 " + std::to_string(bytes.size()) + "，字节流-大端模式大端编码" + length));
    // These numbers are those of the plain type 0 file: header length 99, first section at 129,
    // and a variable index of two entries with one-byte offsets.
    EXPECT_TRUE(has("虚拟机文件头长度 99"));
    EXPECT_TRUE(has("变量表偏移量 129"));
    EXPECT_TRUE(has("变量索引长度:1"));
    EXPECT_TRUE(has("变量索引个数 2"));
    EXPECT_TRUE(has("********** 变量索引 *********"));
    EXPECT_TRUE(has("  变量索引编号：1 偏移量 "));
    EXPECT_TRUE(has("***********  应用文件  *********"));
}

}  // namespace
