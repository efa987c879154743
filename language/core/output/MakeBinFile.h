#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "output/LogicDataTable.h"
#include "output/MakeMediaFile.h"
#include "output/MediaSections.h"

// The binary flavour of the state-machine and event-execution files: every
// table as packed rows with an index of row offsets.
class MakeBinFile : public MakeMediaFile {
public:
    MakeBinFile(IData* data, VMData* tables) : MakeMediaFile(data, tables) {}

private:
    void MakeVariableSection() override;
    void MakeFunctionSection() override;
    void MakeEventSection() override;
    void MakeStatusInfoSection() override;
    void MakeStatusTransferSection() override;
    void MakeLogicSection() override;
    void MakePlanarTableSection() override;

    // Stores the packed table and the offset index of that id, with its
    // width and count.
    void StoreOffsetTable(int indexId, std::vector<unsigned char> bytes, const std::vector<int32_t>& offsets);
    // Packs a table whose index holds its rows' offsets and stores it so.
    template <typename Table>
    void PackOffsetTable(const Table& table, int indexId)
    {
        std::vector<unsigned char> bytes;
        std::vector<int32_t> offsets;
        if (table.Pack(Log(), bytes, offsets))
            StoreOffsetTable(indexId, std::move(bytes), offsets);
    }
    // The logic sub-index of the row's type; false after a message.
    bool MakeLogicKindIndex(const LogicIndexMap& entries, const IndexSection& index);
    // The width of a data section; false after message 10000 when its
    // length passes 32 bits.
    bool WidthOf(const std::vector<unsigned char>& bytes, uint8_t& width);
};
