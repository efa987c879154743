#pragma once

#include <cstdint>
#include <string>

#include "rapidjsonhelper/JsonArray.h"
#include "store/PlanarTableCell.h"

// A named two-dimensional table of text cells from the project's
// "planarTables": "tableName", "tableData" (rows of cells; rows may differ in
// length). Read only: writing it writes nothing. An absent name stays empty.
class PlanarTable : public ORLIX::RapidJsonHelper::JsonBase {
public:
    std::string tableName;
    // Not in JSON: the table's position in the project's list.
    int32_t tableIndex = 0;
    ORLIX::RapidJsonHelper::JsonArray<ORLIX::RapidJsonHelper::JsonArray<PlanarTableCell>> tableData;

    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;
};
