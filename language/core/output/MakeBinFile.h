#pragma once

#include <cstdint>
#include <vector>

#include "output/LogicDataTable.h"
#include "output/MakeMediaFile.h"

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

    // Stores the packed table and its offset index, with its width and count.
    void StoreOffsetTable(int dataId, int indexId, IndexWidth width, IndexCount count, std::vector<unsigned char> bytes,
                          const std::vector<int32_t>& offsets);
    // The logic sub-index of one type under the id; false after a message.
    bool MakeLogicKindIndex(const LogicIndexMap& entries, int32_t logicType, int id);
    // The width of a data section; false after message 10000 when its
    // length passes 32 bits.
    bool WidthOf(const std::vector<unsigned char>& bytes, uint8_t& width);
};
