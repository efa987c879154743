/*
 * Puts together the bytes of an output file: a file header, a VM part and an application part,
 * closed by a checksum. MakeFile drives the work, and the VM part has to be made before the file
 * header, which records its header length and size. Derived classes fill the table and index
 * sections through the virtual Make...Section methods, leaving bytes in m_sections and widths and
 * counts in maps that WriteVmHeader reads later. Sections are encrypted before their offsets are
 * worked out, because offsets refer to the bytes as stored. A failing step reports to the log and
 * leaves the caller's output untouched.
 */
#include "output/MakeMediaFile.h"

#include <cassert>
#include <limits>
#include <utility>

#include "model/BasicData.h"
#include "model/IBasicObject.h"
#include "model/JoinWithBlank.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/ByteOperations.h"
#include "output/MediaSections.h"
#include "rapidjsonhelper/JsonBase.h"
#include "store/Data.h"
#include "store/StageLog.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

// The sum of the fields in the table above WriteFileHeader: 16 bytes of content and 14 reserved.
// MakeFile asserts it.
constexpr uint32_t FileHeaderLength = 30;
constexpr std::size_t ReservedLength = 14;
// Made up of 4 leading bytes, 17 offsets of 4 bytes, 7 widths of 1 byte and 10 counts of 2 bytes:
// 4 + 68 + 7 + 20 = 99. A new section changes this sum, and the offsets go wrong if the constant
// does not follow.
constexpr uint8_t StateMachineHeaderLength = 99;
// The same sum without the state-machine fields: 4 + 12 * 4 + 5 + 7 * 2 = 71.
constexpr uint8_t EventExecutionHeaderLength = 71;
constexpr uint8_t AesBlockLength = 16;
constexpr int32_t BuiltInKeyEncryption = 1;
constexpr int32_t OwnKeyEncryption = 2;

// The value set under the section id, else 0.
template <typename Value>
Value SetOrZero(const std::map<int, Value>& values, int id)
{
    const auto found = values.find(id);
    return found == values.end() ? 0 : found->second;
}

}  // namespace

// The members are initialised from store, which the base class sets up first. An encryption type
// other than the two known ones leaves the key unset, and Encrypted() is then false.
MakeMediaFile::MakeMediaFile(IData* data, VMData* tables)
    : MakeFileCommon(data), m_tables(tables), m_vmFileType(store->GetVmFileType()),
      m_sections(store->GetLanguageDebug()),
      m_encryptionType(
          static_cast<int32_t>(GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::EncryptionType))))
{
    if (m_encryptionType == BuiltInKeyEncryption)
        m_key = DefaultEncryptionKey;
    else if (m_encryptionType == OwnKeyEncryption)
        m_key = store->GetConfigValue(ConfigKeys::EncryptionKey);
}

ILanguageDebug* MakeMediaFile::Log() const { return store->GetLanguageDebug(); }

bool MakeMediaFile::IsStateMachineFile() const { return VmFileTypes::IsStateMachine(m_vmFileType); }

bool MakeMediaFile::Encrypted() const
{
    return m_encryptionType == BuiltInKeyEncryption || m_encryptionType == OwnKeyEncryption;
}

uint8_t MakeMediaFile::GetIndexWidth(int tableId) const { return SetOrZero(m_indexWidths, tableId); }

// Keeps the count for the VM header, where it has 2 bytes. A count above the limit is reported
// under the message of the table the index belongs to and is not stored.
bool MakeMediaFile::SetIndexCount(int indexId, std::size_t count)
{
    if (count > MaxIndexCount) {
        const IndexSection& index = IndexSectionOf(indexId);
        StageLog(store).Report(TableSectionOf(index.table).packMessage, std::string(index.name) + "个数{" +
                                                                            std::to_string(count) + "}超出上限{" +
                                                                            std::to_string(MaxIndexCount) + "}");
        return false;
    }
    m_indexCounts[indexId] = static_cast<uint16_t>(count);
    return true;
}

void MakeMediaFile::WriteBanner(const std::string& title) { WriteLog("***********  " + title + "  *********"); }

// Tables first, then indexes. MakeVmPart appends the section bytes in this order, and
// WriteVmHeader adds up the offsets in the same one; if the two differed, the offsets would point
// into the wrong sections.
std::vector<int> MakeMediaFile::SectionOrder() const
{
    std::vector<int> ids;
    for (const TableSection& table : TableSectionsOf(IsStateMachineFile()))
        ids.push_back(table.id);
    for (const IndexSection& index : IndexSectionsOf(IsStateMachineFile()))
        ids.push_back(index.id);
    return ids;
}

bool MakeMediaFile::CheckFileLength(uint64_t length) const
{
    // A configured limit of 0 means no limit; a file exactly as long as the limit passes.
    const uint32_t limit = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::BytesPerFile));
    if (limit != 0 && limit < length) {
        StageLog(store).Report(MessageRow::FileTooLarge, "bin文件大小{" + std::to_string(length) +
                                                             "}超出配置限制的大小{" + std::to_string(limit) + "}");
        return false;
    }
    // Lengths and offsets are stored in 4 bytes, so this bound holds even without a configured
    // limit.
    if (length > std::numeric_limits<uint32_t>::max()) {
        StageLog(store).Internal("MakeMediaFile::MakeFile", "文件大小{" + std::to_string(length) + "}超过32位");
        return false;
    }
    return true;
}

// Turns "N.N" into two bytes, so "1.2" gives 1 and 2, while "1.2.3" or a part that does not
// convert to a byte is refused. The bytes are appended even on failure, so the caller must drop
// them when the result is false.
bool MakeMediaFile::VersionBytes(const char* key, Bytes& bytes) const
{
    const std::string text = store->GetConfigValue(key);
    const std::vector<std::string> parts = GlobalCommonMethod->Split(text, ".", -1);
    bool ok = parts.size() == 2;
    for (const std::string& part : parts) {
        bool partOk = false;
        bytes.push_back(GlobalTypeConvert->StringToUInt8(part, &partOk));
        ok = ok && partOk;
    }
    if (!ok)
        StageLog(store).Internal("MakeMediaFile::MakeFile", std::string(key) + "{" + text + "}不是N.N形式");
    return ok;
}

// File header, 30 bytes, big-endian:
// | offset | bytes | field                                                  |
// |--------|-------|--------------------------------------------------------|
// | 0      | 2     | CRC-16/XMODEM of every byte from offset 2 to the end   |
// | 2      | 4     | total length of the file                               |
// | 6      | 1     | encryption type                                        |
// | 7      | 2     | VM file version, one byte per number of "N.N"          |
// | 9      | 2     | application file version, one byte per number          |
// | 11     | 1     | VM header length as stored                             |
// | 12     | 4     | application data offset: 30 + length of the VM part    |
// | 16     | 14    | reserved, zero                                         |
void MakeMediaFile::WriteFileHeader(uint32_t total, uint32_t appOffset, const Bytes& sysVersion,
                                    const Bytes& appVersion, Bytes& file)
{
    const uint8_t encryptionByte = GlobalTypeConvert->StringToUInt8(store->GetConfigValue(ConfigKeys::EncryptionType));
    // Holds the place of the checksum, which can be filled in only when all the bytes after it are
    // there.
    AppendBytes(file, {0, 0});
    AppendBytes(file, BigEndian32(total));
    file.push_back(encryptionByte);
    AppendBytes(file, sysVersion);
    AppendBytes(file, appVersion);
    // Set by MakeVmPart, which therefore has to run before this.
    file.push_back(m_vmHeaderLength);
    AppendBytes(file, BigEndian32(appOffset));
    file.resize(file.size() + ReservedLength, 0);
}

// The output must be empty on entry and is assigned only at the very end, so every early return
// leaves it empty. The tables are sorted before a section is made from them.
void MakeMediaFile::MakeFile(std::vector<unsigned char>& out)
{
    m_tables->SortTables();
    Bytes vmPart;
    if (!MakeVmPart(vmPart) || Log()->HasError())
        return;
    Bytes appPart;
    if (!MakeAppPart(appPart) || Log()->HasError())
        return;
    // The sum is 64 bits wide, so that CheckFileLength sees the true length before it is narrowed
    // to 32 bits.
    const uint64_t total = uint64_t{FileHeaderLength} + vmPart.size() + appPart.size();
    if (!CheckFileLength(total))
        return;
    Bytes sysVersion;
    Bytes appVersion;
    if (!VersionBytes(ConfigKeys::VMSysFileVersion, sysVersion) ||
        !VersionBytes(ConfigKeys::VMAppFileVersion, appVersion))
        return;
    // With a VM part of 1000 bytes the application data starts at 1030. The cast loses nothing, as
    // the offset is at most the total just checked.
    const auto appOffset = static_cast<uint32_t>(FileHeaderLength + vmPart.size());

    Bytes file;
    file.reserve(total);
    WriteFileHeader(static_cast<uint32_t>(total), appOffset, sysVersion, appVersion, file);
    assert(file.size() == FileHeaderLength);
    AppendBytes(file, vmPart);
    AppendBytes(file, appPart);
    // Has to come after the last byte is appended, since the checksum covers everything from
    // offset 2 to the end.
    SealWithCrc(file);
    WriteField32("文件总长度", static_cast<uint32_t>(total));
    WriteLog(JoinWithBlank("加密方式", std::to_string(file[6])));
    BasicData version(store->GetConfigValue(ConfigKeys::VMSysFileVersion));
    WriteLog(GetFieldDebugText("虚拟机文件版本号", &version, sysVersion));
    version = BasicData(store->GetConfigValue(ConfigKeys::VMAppFileVersion));
    WriteLog(GetFieldDebugText("应用数据文件版本号", &version, appVersion));
    WriteLog(JoinWithBlank("虚拟机文件头长度", std::to_string(m_vmHeaderLength)));
    WriteField32("应用数据偏移量", appOffset);

    assert(out.empty());
    out = std::move(file);
}

// Makes the sections, encrypts them if asked, and writes the VM header followed by the sections.
// The header is written after the sections are final but stands before them in the file.
bool MakeMediaFile::MakeVmPart(Bytes& part)
{
    const bool made = StageLog(store).RunSteps({
        {[this] { MakeVariableSection(); }, AfterError::GoOn},
        {[this] { MakeFunctionSection(); }},
        {[this] { MakeEventSection(); }},
        {[this] {
            if (IsStateMachineFile())
                MakeStatusInfoSection();
        }},
        {[this] {
            if (IsStateMachineFile())
                MakeStatusTransferSection();
        }},
        {[this] { MakeLogicSection(); }},
        {[this] { MakePlanarTableSection(); }},
    });
    if (!made)
        return false;
    // Print stores only in a verbose log: spare the listing.
    if (!store->IsJsonFlavour() && store->GetLanguageDebug()->IsVerbose())
        ListIndexSections();

    // The listing above reads m_sections, so it has to come before the sections are taken out, and
    // it shows them before encryption.
    Pieces sections = m_sections.TakeSections();
    Pieces pieces;
    uint64_t length = 0;
    // Indexing a map creates a missing entry, so a section that was never stored becomes an empty
    // piece and WriteVmHeader can look up every id with at().
    for (int id : SectionOrder())
        pieces[id] = std::move(sections[id]);
    if (Encrypted()) {
        WriteLog("加密虚拟机数据....");
        if (!EncryptSections(pieces))
            return false;
    }
    // Measured after encryption, which can change the size of a piece.
    for (const auto& piece : pieces)
        length += piece.second.size();
    // Offsets are 32 bits: a part that cannot be described is refused here.
    const uint64_t bound = FileHeaderLength + uint64_t{StateMachineHeaderLength} + AesBlockLength + length;
    if (bound > std::numeric_limits<uint32_t>::max()) {
        // Called for its report: the bound exceeds 32 bits, so the check fails with one message or
        // the other.
        CheckFileLength(bound);
        return false;
    }

    WriteVmHeader(pieces, part);
    if (Encrypted()) {
        WriteLog("加密虚拟机文件头....");
        if (!EncryptPiece(part, "虚拟机文件头"))
            return false;
    }
    // The length after encryption, at most 112 by the rounding in WriteVmHeader, so it fits the
    // single byte it has in the file header.
    m_vmHeaderLength = static_cast<uint8_t>(part.size());
    part.reserve(part.size() + length);
    for (int id : SectionOrder())
        AppendBytes(part, pieces[id]);
    return true;
}

bool MakeMediaFile::EncryptPiece(Bytes& piece, const char* what)
{
    // An empty piece stays empty instead of growing by padding, so its length remains 0 and it
    // shares its offset with the section after it.
    if (piece.empty())
        return true;
    std::string error;
    if (GlobalCommonMethod->Encrypt(piece, m_key, error))
        return true;
    StageLog(store).Internal("MakeMediaFile::EncryptSections", std::string(what) + "加密失败：" + error);
    return false;
}

// Each section is encrypted on its own, so an offset in the VM header points to the start of a
// complete encrypted piece.
bool MakeMediaFile::EncryptSections(Pieces& pieces)
{
    for (auto& piece : pieces) {
        if (!EncryptPiece(piece.second, ("段" + std::to_string(piece.first)).c_str()))
            return false;
    }
    return true;
}

// VM header, big-endian, the sections in the order of MediaSections.h; (S)
// only in the state-machine file, whose header has 99 bytes (event-execution
// file: 71), rounded up to 112 (80) when encrypted:
// | bytes  | field                                                              |
// |--------|--------------------------------------------------------------------|
// | 1      | 0xAB                                                               |
// | 1      | 0x07                                                               |
// | 1      | VM file type                                                       |
// | 1      | 0x01                                                               |
// | 4 each | offsets in the file of sections 2, 3, 4, (S) 5, (S) 6, 7, 8, 9,    |
// |        | 10, 11, (S) 12, (S) 13, 15, 16, 14, (S) 17, 18                     |
// | 1 each | index widths: variables, functions, events, (S) state-machine      |
// |        | information, (S) state-machine transfer, logic data, planar tables |
// | 2 each | index counts: variables, functions, events, (S) state-machine      |
// |        | information, (S) state-machine transfer, state logic, action      |
// |        | logic, condition logic, (S) sequence logic, planar tables          |
void MakeMediaFile::WriteVmHeader(const Pieces& pieces, Bytes& header)
{
    AppendBytes(header, {0xAB, 0x07, static_cast<unsigned char>(m_vmFileType), 0x01});
    uint32_t length = IsStateMachineFile() ? StateMachineHeaderLength : EventExecutionHeaderLength;
    if (Encrypted())
        length = (length + AesBlockLength - 1) / AesBlockLength * AesBlockLength;
    const std::vector<TableSection> tables = TableSectionsOf(IsStateMachineFile());
    const std::vector<IndexSection> indexes = IndexSectionsOf(IsStateMachineFile());
    uint32_t offset = FileHeaderLength + length;
    // Writes the running offset, then moves it past the section. In an encrypted state-machine
    // file the first section is at 30 + 112 = 142; if it has 48 bytes, the next one is at 190.
    const auto writeOffset = [&](int id, const char* name) {
        AppendBytes(header, BigEndian32(offset));
        WriteField32(std::string(name) + "偏移量", offset);
        offset += static_cast<uint32_t>(pieces.at(id).size());
    };
    for (const TableSection& table : tables)
        writeOffset(table.id, table.name);
    for (const IndexSection& index : indexes)
        writeOffset(index.id, index.name);
    for (const TableSection& table : tables) {
        const uint8_t width = GetIndexWidth(table.id);
        header.push_back(width);
        WriteLog(std::string(table.widthName) + "长度:" + std::to_string(width));
    }
    for (const IndexSection& index : indexes) {
        const uint16_t count = SetOrZero(m_indexCounts, index.id);
        AppendBytes(header, BigEndian16(count));
        WriteField16(std::string(index.name) + "个数", count);
    }
}

// Fills the part from the custom objects, either as raw bytes or as JSON text, depending on the
// configured application file type. Without such objects the part stays empty, and the application
// offset in the file header then equals the file length.
bool MakeMediaFile::MakeAppPart(Bytes& part)
{
    WriteBanner("应用文件");
    const auto owner = store->GetCustomObjects().find(ParameterKeys::AppParameterDataVm);
    if (owner == store->GetCustomObjects().end())
        return true;
    const uint32_t appFileType = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::VMAppFileType));
    if (appFileType == VmAppFileTypes::Bytes) {
        for (ICustomObject* object : owner->second) {
            // The first object of this name that has members gives the whole part; later ones are
            // not looked at.
            if (object->GetName() != ParameterKeys::BinBytes || object->GetMembers().empty())
                continue;
            const auto* value = dynamic_cast<IBasicObject*>(object->GetMembers().begin()->second);
            if (value == nullptr) {
                StageLog(store).Internal();
                return false;
            }
            part = value->GetValue()->GetArray();
            break;
        }
    } else if (!MakeAppJson(owner->second, part)) {
        return false;
    }
    if (Encrypted()) {
        WriteLog("加密应用文件....");
        return EncryptPiece(part, "应用文件");
    }
    return true;
}

// Each object's first member as a member of one JSON object, its value
// being the JSON text the store keeps, numbers as written (a text that is no
// JSON is written as a string, so the part is JSON whatever the store holds).
bool MakeMediaFile::MakeAppJson(const std::vector<ICustomObject*>& objects, Bytes& part)
{
    GbkStringBuffer buffer;
    GbkWriter writer(buffer);
    writer.StartObject();
    for (ICustomObject* object : objects) {
        if (object->GetMembers().empty())
            continue;
        const auto& member = *object->GetMembers().begin();
        const auto* value = dynamic_cast<IBasicObject*>(member.second);
        if (value == nullptr) {
            StageLog(store).Internal();
            return false;
        }
        writer.Key(member.first.c_str(), static_cast<rapidjson::SizeType>(member.first.size()));
        const std::string text = value->GetValue()->ToString();
        GbkDocument document;
        // Raw output keeps the text as it stands, so 1.50 is not rewritten as 1.5. A text such as
        // abc does not parse and becomes the string "abc".
        if (ParseJson(text, document))
            writer.RawValue(text.c_str(), text.size(), document.GetType());
        else
            writer.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
    }
    writer.EndObject();
    const std::string json(buffer.GetString(), buffer.GetSize());
    WriteLog(json);
    // Keys and values are written as GBK and converted together here. An empty object list still
    // gives {}.
    GlobalCodeConvert->AnsiToUtf8Bytes(json, part);
    return true;
}

namespace {

// Field lines at indent 1 of the parts of each entry of an index section,
// each part given by its label and length.
void ListEntries(ILanguageDebug* log, const MakeFileCommon& maker, const std::vector<unsigned char>& section,
                 const std::vector<std::pair<std::string, std::size_t>>& parts)
{
    std::size_t entryLength = 0;
    for (const auto& part : parts)
        entryLength += part.second;
    // A zero length would never move the loop below forward.
    if (entryLength == 0)
        return;
    // Only whole entries are listed. With entries of 9 bytes, a section of 20 bytes gives entries
    // at 0 and 9, and the last 2 bytes are left out.
    for (std::size_t at = 0; at + entryLength <= section.size(); at += entryLength) {
        std::size_t from = at;
        for (const auto& part : parts) {
            const std::vector<unsigned char> bytes(section.begin() + static_cast<std::ptrdiff_t>(from),
                                                   section.begin() + static_cast<std::ptrdiff_t>(from + part.second));
            BasicData value;
            value.SetArray(bytes);
            log->Print(maker.GetFieldDebugText(part.first, &value, bytes), 1);
            from += part.second;
        }
        log->Print("", 0);
    }
}

// The parts of an entry of a transfer or a logic index (SectionIndex.h).
std::vector<std::pair<std::string, std::size_t>> EntryParts(IndexEntries entries, bool stateMachineFile, uint8_t width)
{
    // The lengths have to match the entries as stored, or the listing cuts them in the wrong
    // places. With a width of 3 a transfer entry has 2 + 2 + 2 + 3 = 9 bytes; a logic entry has 7
    // in a state-machine file and 5 otherwise.
    if (entries == IndexEntries::Transfer)
        return {{"状态机id", 2}, {"条件id", 2}, {"状态id", 2}, {"偏移量", width}};
    std::vector<std::pair<std::string, std::size_t>> parts;
    if (stateMachineFile)
        parts.emplace_back("状态机id", 2);
    parts.emplace_back("逻辑id", 2);
    parts.emplace_back("偏移量", width);
    return parts;
}

}  // namespace

void MakeMediaFile::ListIndexSections()
{
    for (const IndexSection& index : IndexSectionsOf(IsStateMachineFile())) {
        WriteLog(TableBanner(index.banner));
        const auto stored = m_sections.GetSections().find(index.id);
        const Bytes none;
        const Bytes& section = stored == m_sections.GetSections().end() ? none : stored->second;
        // The offset width belongs to the table that the index points into, not to the index
        // itself.
        const uint8_t width = GetIndexWidth(index.table);
        if (index.entries == IndexEntries::Offsets)
            ListOffsetEntries(index.banner, section, width);
        else
            ListEntries(Log(), *this, section, EntryParts(index.entries, IsStateMachineFile(), width));
    }
}

void MakeMediaFile::ListOffsetEntries(const char* label, const Bytes& section, uint8_t width)
{
    // The test for width 0 keeps the loop from running without end when no width was set. The
    // number printed for an entry is its byte position: with a width of 2, the third entry shows
    // 4.
    for (std::size_t at = 0; width != 0 && at + width <= section.size(); at += width) {
        const Bytes bytes(section.begin() + static_cast<std::ptrdiff_t>(at),
                          section.begin() + static_cast<std::ptrdiff_t>(at + width));
        BasicData value;
        value.SetArray(bytes);
        Log()->Print(GetFieldDebugText(std::string(label) + "编号：" + std::to_string(at) + " 偏移量 ", &value, bytes),
                     1);
    }
    WriteLog("");
}
