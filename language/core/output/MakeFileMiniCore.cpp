#include "output/MakeFileMiniCore.h"

#include <cassert>
#include <string>

#include "compiler/StatementParts.h"
#include "model/GlobalServices.h"
#include "model/JoinWithBlank.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/ByteOperations.h"
#include "output/StatementCapacity.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace LanguageV3 {

namespace {

constexpr uint32_t HeaderLength = 11;
constexpr uint32_t IndexEntryLength = 4;

}  // namespace

MakeFileMiniCore::MakeFileMiniCore(IData* data) : LanguageMakeFile(data), MakeFileCommon(data) {}

void MakeFileMiniCore::PrepareTables()
{
    // No delay step runs for this file: a Delay call is the project's own,
    // whose texts no step has read, and is refused as in the other files.
    StageLog(store).RunSteps({
        {[this] { DetachDelayedStatements(); }},
        {[this] { MakeLogicItems(); }},
        {[this] { BeforeMakeFile(); }},
    });
}

void MakeFileMiniCore::MakeLogicItems()
{
    if (!CheckStatementCapacity(*Log(), VmFileTypes::MicroKernel, statements->size()))
        return;
    for (ISyntaxTreeNode* root : *statements) {
        MiniCoreLogicItem item;
        item.logicNo = root->GetToken()->GetLogicNo();
        const std::optional<StatementParts> parts = PartsOf(root);
        if (!parts || parts->stateCondition == nullptr) {
            StageLog(store).InternalAt(item.logicNo, NoPlace, "MakeFileMiniCore::MakeLogicItems");
            return;
        }
        item.lists[0] = MakeTokenVMList(parts->condition);
        item.lists[1] = MakeTokenVMList(parts->stateCondition);
        item.lists[2] = MakeTokenVMList(parts->trueAction);
        if (parts->falseAction != nullptr)
            item.lists[3] = MakeTokenVMList(parts->falseAction);
        items.push_back(std::move(item));
    }
}

// The file, all numbers big-endian (n items):
// | offset     | bytes | field                                               |
// |------------|-------|-----------------------------------------------------|
// | 0          | 2     | CRC-16/XMODEM of every byte from offset 2 to the end |
// | 2          | 4     | total length: 11 + 4 n + length of the logic data    |
// | 6          | 4     | offset of the logic data: 11 + 4 n                   |
// | 10         | 1     | n                                                    |
// | 11         | 4 n   | per item, its position in the logic data             |
// | 11 + 4 n   |       | the packed items, one after the other                |
void MakeFileMiniCore::MakeFile(Statements* statements, std::vector<unsigned char>& out)
{
    assert(statements != nullptr);
    this->statements = statements;
    PrepareTables();
    if (Log()->HasError())
        return;
    const uint32_t limit = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::BytesPerLogic));
    std::vector<unsigned char> data;
    std::vector<MiniCoreIndexEntry> entries;
    PackMiniCoreLogicItems(items, Log(), limit, data, entries);

    std::vector<unsigned char> index;
    for (const MiniCoreIndexEntry& entry : entries) {
        const auto position = static_cast<uint32_t>(entry.offset);
        WriteField32("逻辑索引：", position);
        AppendBytes(index, BigEndian32(position));
    }
    const auto dataOffset = static_cast<uint32_t>(HeaderLength + IndexEntryLength * entries.size());
    const auto total = static_cast<uint32_t>(dataOffset + data.size());

    std::vector<unsigned char> file = {0, 0};
    AppendBytes(file, BigEndian32(total));
    AppendBytes(file, BigEndian32(dataOffset));
    file.push_back(static_cast<unsigned char>(entries.size()));
    AppendBytes(file, index);
    AppendBytes(file, data);
    SealWithCrc(file);
    WriteField32("文件总长度", total);
    WriteField32("逻辑数据表偏移量", dataOffset);
    WriteLog(JoinWithBlank("逻辑数据索引个数", std::to_string(entries.size())));
    AppendBytes(out, file);
}

}  // namespace LanguageV3
