#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "output/TokenVM.h"

// The compiled code of one statement of the micro-kernel file: four token
// lists, one per logic type (state, action, condition, sequence).
class MiniCoreLogicItem {
public:
    // The four lists, each an array of its packed tokens, in logic-type
    // order; `runSize` gets the largest run size of the four lists (the
    // memory the virtual machine spends running one). A token without bytes
    // reports message 5685 and ends its list. Null when the log holds an
    // error afterwards. The caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log, uint32_t& runSize) const;
    // The first size of the packing buffer.
    std::size_t GetPackedSize() const;

    int32_t logicNo = 0;
    // Indexed by logic type - 1.
    std::array<std::vector<TokenVM>, 4> lists;
};

// Where a packed item starts and how long it is.
struct MiniCoreIndexEntry {
    int32_t offset;
    int32_t length;
};

// Packs the items in order into `bytes`, with an entry per item. False at
// the first item that cannot be packed (message 5685) or, when the limit is
// not 0, whose run size and packed length together pass the limit (message
// 5601); the items before it stay in the outputs.
bool PackMiniCoreLogicItems(const std::vector<MiniCoreLogicItem>& items, ILanguageDebug* log, uint32_t limit,
                            std::vector<unsigned char>& bytes, std::vector<MiniCoreIndexEntry>& entries);
