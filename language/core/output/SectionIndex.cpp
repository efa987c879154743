#include "output/SectionIndex.h"

#include <string>

#include "model/IntegerBytes.h"
#include "model/MessageCodeTable.h"
#include "output/ByteOperations.h"
#include "store/StageLog.h"

namespace {

// The table an index belongs to: its name in messages and its pack message.
struct IndexTable {
    const char* name;
    int packMessage;
};

constexpr int32_t KeyFieldMax = 0xFFFF;
constexpr uint8_t KeyFieldBits = 16;

// Appends one key field of an entry; false after the pack message of the
// index's table when the number does not fit in it.
bool AppendKeyField(ILanguageDebug* log, const IndexTable& table, const char* field, int32_t number,
                    std::vector<unsigned char>& index)
{
    if (number < 0 || number > KeyFieldMax) {
        StageLog(log).Report(table.packMessage,
                             std::string(table.name) + "索引字段{" + field + "}的值{" + std::to_string(number) +
                                 "}不在0到" + std::to_string(KeyFieldMax) + "之间",
                             {{"fieldName", field}});
        return false;
    }
    AppendBytes(index, UInteToByteBigEndian(static_cast<uint32_t>(number), KeyFieldBits));
    return true;
}

void AppendOffset(int32_t offset, uint8_t width, std::vector<unsigned char>& index)
{
    AppendBytes(index, UInteToByteBigEndian(static_cast<uint32_t>(offset), static_cast<uint8_t>(8 * width)));
}

}  // namespace

// | field  | bytes |
// |--------|-------|
// | offset | width |
std::vector<unsigned char> MakeOffsetIndex(const std::vector<int32_t>& offsets, uint8_t width)
{
    std::vector<unsigned char> index;
    for (int32_t offset : offsets)
        AppendOffset(offset, width, index);
    return index;
}

// | field    | bytes |
// |----------|-------|
// | tableNo  | 2     |
// | rowIndex | 2     |
// | status   | 2     |
// | offset   | width |
bool MakeTransferIndex(ILanguageDebug* log, const std::vector<TransferIndexEntry>& entries, uint8_t width,
                       std::vector<unsigned char>& index)
{
    const IndexTable table{"状态机迁移表", MessageRow::StateMachineTransitionPackFailed};
    std::vector<unsigned char> made;
    for (const TransferIndexEntry& entry : entries) {
        if (!AppendKeyField(log, table, "tableNo", entry.tableNo, made) ||
            !AppendKeyField(log, table, "rowIndex", entry.rowIndex, made) ||
            !AppendKeyField(log, table, "status", entry.status, made))
            return false;
        AppendOffset(entry.offset, width, made);
    }
    AppendBytes(index, made);
    return true;
}

// | field   | bytes                                  |
// |---------|----------------------------------------|
// | tableNo | 2, only in the state-machine files     |
// | logicNo | 2                                      |
// | offset  | width                                  |
bool MakeLogicIndex(ILanguageDebug* log, const std::vector<LogicIndexEntry>& entries, bool withTableNo, uint8_t width,
                    std::vector<unsigned char>& index)
{
    const IndexTable table{"逻辑数据表", MessageRow::LogicDataPackFailed};
    std::vector<unsigned char> made;
    for (const LogicIndexEntry& entry : entries) {
        if ((withTableNo && !AppendKeyField(log, table, "tableNo", entry.tableNo, made)) ||
            !AppendKeyField(log, table, "logicNo", entry.logicNo, made))
            return false;
        AppendOffset(entry.offset, width, made);
    }
    AppendBytes(index, made);
    return true;
}
