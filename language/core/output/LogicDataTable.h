#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "model/ILanguageDebug.h"
#include "output/LogicData.h"
#include "rapidjsonhelper/JsonArray.h"

// Where a packed logic row starts, with the row's table and logic number.
struct LogicIndexEntry {
    int32_t tableNo;
    int32_t logicNo;
    int32_t offset;
};

// Per logic type, the entries of its rows in row order.
using LogicIndexMap = std::map<int32_t, std::vector<LogicIndexEntry>>;

// The compiled code of every statement part.
class LogicDataTable : public ORLIX::RapidJsonHelper::JsonBase {
public:
    // {"logicList": [rows]}.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Reads nothing: the tables are never read back.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue&) override {}

    // Appends the packed rows to `bytes` and per row its entry to the list
    // of its logic type; the offsets count the rows of every type. False at
    // the first row that cannot be packed (message 5685) or, when the limit
    // is not 0, that is longer than the limit (message 5601).
    bool Pack(ILanguageDebug* log, uint32_t limit, std::vector<unsigned char>& bytes, LogicIndexMap& entries) const;
    // Ascending by (logicType, tableNo, logicNo); rows with equal keys keep
    // their order.
    void Sort();

    ORLIX::RapidJsonHelper::JsonArray<LogicData> rows;
};
