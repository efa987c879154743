#include "output/SectionIndex.h"

#include <string>

#include "model/IntegerBytes.h"
#include "model/MessageCodeTable.h"
#include "output/ByteOperations.h"

namespace {

constexpr int32_t KeyFieldMax = 0xFFFF;
constexpr uint8_t KeyFieldBits = 16;

// Appends one key field of an entry; false after message 10000 when the
// number does not fit in it.
bool AppendKeyField(ILanguageDebug* log, const char* operation, const char* field, int32_t number,
                    std::vector<unsigned char>& index)
{
    if (number < 0 || number > KeyFieldMax) {
        log->ReportWithKeywords(MessageRow::InternalError,
                                std::string("编译器内部错误：") + operation + "！索引字段{" + field + "}的值{" +
                                    std::to_string(number) + "}不在0到65535之间",
                                {{"fieldName", field}}, ErrorLevel);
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
    constexpr const char* operation = "MakeTransferIndex";
    std::vector<unsigned char> made;
    for (const TransferIndexEntry& entry : entries) {
        if (!AppendKeyField(log, operation, "tableNo", entry.tableNo, made) ||
            !AppendKeyField(log, operation, "rowIndex", entry.rowIndex, made) ||
            !AppendKeyField(log, operation, "status", entry.status, made))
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
bool MakeLogicIndex(ILanguageDebug* log, const std::vector<LogicIndexEntry>& entries, bool withTableNo,
                    uint8_t width, std::vector<unsigned char>& index)
{
    constexpr const char* operation = "MakeLogicIndex";
    std::vector<unsigned char> made;
    for (const LogicIndexEntry& entry : entries) {
        if ((withTableNo && !AppendKeyField(log, operation, "tableNo", entry.tableNo, made)) ||
            !AppendKeyField(log, operation, "logicNo", entry.logicNo, made))
            return false;
        AppendOffset(entry.offset, width, made);
    }
    AppendBytes(index, made);
    return true;
}
