#pragma once

#include "output/MakeMediaFile.h"
#include "rapidjsonhelper/JsonBase.h"

// The JSON flavour of the state-machine and event-execution files: every
// table but the planar tables as its UTF-8 JSON text, no index.
class MakeJsonFile : public MakeMediaFile {
public:
    MakeJsonFile(IData* data, VMData* tables) : MakeMediaFile(data, tables) {}

private:
    void MakeVariableSection() override;
    void MakeFunctionSection() override;
    void MakeEventSection() override;
    void MakeStatusInfoSection() override;
    void MakeStatusTransferSection() override;
    void MakeLogicSection() override;
    void MakePlanarTableSection() override;

    // Stores the table's JSON text as the data section of that id, under
    // the table's banner; its indexes stay empty, the widths and counts 0.
    void StoreJsonTable(const ORLIX::RapidJsonHelper::JsonBase& table, int tableId);
};
