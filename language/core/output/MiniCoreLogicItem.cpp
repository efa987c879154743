/*
 * Turns the token lists of micro-kernel statements into one run of bytes, with an offset and a
 * length per statement. PackMiniCoreLogicItems calls Pack on each item, which writes the four
 * lists one after the other through a RowPacker and takes the run size from ListRunSize. The limit
 * is checked on run size plus packed length before the item reaches the outputs. Errors travel
 * through the shared log: Pack gives null whenever the log holds one, even one reported before the
 * call.
 */
#include "output/MiniCoreLogicItem.h"

#include <algorithm>
#include <limits>

#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/IToken.h"
#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/VmTableNames.h"
#include "output/PackTableRows.h"
#include "store/StageLog.h"

namespace {

constexpr int ListIndent = 2;

// The memory the virtual machine spends on one list: 12, and per token 24
// for a variable, 24 for a constant (with twice its length for a text), 16
// for an operator or a function.
uint64_t ListRunSize(const std::vector<TokenVM>& tokens)
{
    // A list of a variable, an operator and a text constant of length 5 costs 12 + 24 + 16 + (24 +
    // 10) = 86; an empty list still costs 12.
    uint64_t size = 12;
    for (const TokenVM& token : tokens) {
        switch (token.tokenType) {
        case TokenNamedValue:
            size += 24;
            break;
        case TokenConstant:
            size += 24;
            if (token.value.GetType() == DataTypeString)
                size += 2 * uint64_t{token.value.GetString().size()};
            break;
        case TokenOperator:
        case TokenFunction:
            size += 16;
            break;
        default:
            // Other token types add nothing to the run size, though Pack still writes their bytes.
            break;
        }
    }
    return size;
}

}  // namespace

std::size_t MiniCoreLogicItem::GetPackedSize() const
{
    std::size_t size = 20;
    for (const std::vector<TokenVM>& tokens : lists) {
        for (const TokenVM& token : tokens)
            size += token.GetPackedSize();
    }
    return size;
}

// For each logic type 1 to 4:
// | field  | encoding                                            |
// |--------|-----------------------------------------------------|
// | count  | array header, the number of tokens of the list      |
// | tokens | each token's packed bytes (TokenVM::Pack), in order |
PackedBytes* MiniCoreLogicItem::Pack(ILanguageDebug* log, uint32_t& runSize) const
{
    RowPacker packer(log, GetPackedSize(), ListIndent);
    uint64_t largest = 0;
    for (std::size_t list = 0; list < lists.size(); ++list) {
        const std::vector<TokenVM>& tokens = lists[list];
        log->Print(GlobalCommonMethod->Format("<<logic:%d, logicType:%d>>", logicNo, static_cast<int>(list + 1)),
                   ListIndent);
        packer.ArraySize("token数组长度", tokens.size());
        for (const TokenVM& token : tokens) {
            const OwnedPackedBytes bytes(token.Pack(log));
            if (bytes == nullptr || bytes->size == 0) {
                StageLog(log).Report(MessageRow::LogicDataPackFailed, PackFailedText(VmTableNames::LogicData));
                // Leaves the token loop alone: the remaining lists are still walked, so their bad
                // tokens are reported in the same pass.
                break;
            }
            packer.Insert(bytes.get());
        }
        // The lists are compared, not summed: sizes of 40, 86, 12 and 12 give 86.
        largest = std::max(largest, ListRunSize(tokens));
    }
    // Clamped, so that a size past 32 bits becomes 4294967295 instead of wrapping to a small
    // number that could pass the caller's limit.
    runSize = static_cast<uint32_t>(std::min<uint64_t>(largest, std::numeric_limits<uint32_t>::max()));
    if (log->HasError())
        return nullptr;
    return packer.Finish(MessageRow::LogicDataPackFailed, PackFailedText(VmTableNames::LogicData));
}

bool PackMiniCoreLogicItems(const std::vector<MiniCoreLogicItem>& items, ILanguageDebug* log, uint32_t limit,
                            std::vector<unsigned char>& bytes, std::vector<MiniCoreIndexEntry>& entries)
{
    log->Print(TableBanner(VmTableNames::LogicData), 0);
    uint64_t offset = 0;
    for (const MiniCoreLogicItem& item : items) {
        uint32_t runSize = 0;
        const OwnedPackedBytes packed(item.Pack(log, runSize));
        // An entry holds its offset as int32_t, so an item may start at 2147483647 at the latest;
        // the offset is summed in 64 bits so that this test sees the true value.
        if (packed == nullptr || packed->size == 0 ||
            offset > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            StageLog(log).Report(MessageRow::LogicDataPackFailed, PackFailedText(VmTableNames::LogicData));
            return false;
        }
        log->Print(GlobalCommonMethod->Format("逻辑数据id:%dvm_run_bytes：%ubin bytes：%u", item.logicNo, runSize,
                                              packed->size),
                   0);
        // With a limit of 100 and a run size of 86, 14 packed bytes are accepted and 15 are
        // refused.
        if (limit != 0 && uint64_t{runSize} + packed->size > limit) {
            StageLog(log).ReportAt(MessageRow::StatementTooLong, item.logicNo, NoPlace,
                                   GlobalCommonMethod->Format(
                                       "逻辑编号{%d}的逻辑数据长度{%llu}（运行字节{%u}加打包字节{%u}）"
                                       "超出配置限制最长语句长度{%u}",
                                       item.logicNo, static_cast<unsigned long long>(uint64_t{runSize} + packed->size),
                                       runSize, packed->size, limit));
            return false;
        }
        GlobalCommonMethod->AppendArray2Vector(packed->data, packed->size, bytes);
        // The offset counts from the first byte this call appends, so it is a position in the
        // output only if that was empty at the start.
        entries.push_back({static_cast<int32_t>(offset), static_cast<int32_t>(packed->size)});
        log->Print("", 0);
        offset += packed->size;
    }
    return true;
}
