#pragma once

#include <cstdint>
#include <vector>

#include "model/ILanguageDebug.h"
#include "output/StatusElement.h"
#include "rapidjsonhelper/JsonArray.h"

// Where a packed transfer row starts, with the row's key.
struct TransferIndexEntry {
    int32_t tableNo;
    int32_t rowIndex;
    int32_t status;
    int32_t offset;
};

// The rows of every state-machine transfer table.
class StatusMachineTransferTable : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // {"statusMachineTransferList": [rows]}.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Reads nothing: the tables are never read back.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue&) override {}

    // Appends the packed rows to `bytes` and per row its key and offset to
    // `entries`; false after message 5684 at the first row that cannot be
    // packed.
    bool Pack(ILanguageDebug* log, std::vector<unsigned char>& bytes, std::vector<TransferIndexEntry>& entries) const;
    // Ascending by (tableNo, rowIndex, status); rows with equal keys keep
    // their order.
    void Sort();

    ORLIX::RapidJsonHelper::JsonArray<StatusElement> rows;
};
