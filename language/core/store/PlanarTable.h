#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "rapidjsonhelper/JsonArray.h"
#include "store/PlanarTableCell.h"

// A named two-dimensional table of text cells from the project's
// "planarTables": "tableName", "tableData" (rows of cells; rows may differ in
// length). Read only: writing it writes nothing. An absent name stays empty.
class PlanarTable : public ORLIX::RapidJsonHelper::JsonBase {
public:
    std::string tableName;
    // Not in JSON: the number by which compiled statements name the table,
    // its position among the packed tables (BuildPlanarTableMap); -1 for a
    // table without cells, which is not packed.
    int32_t tableIndex = 0;
    ORLIX::RapidJsonHelper::JsonArray<ORLIX::RapidJsonHelper::JsonArray<PlanarTableCell>> tableData;

    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& json) override;

    bool HasCells() const;
    // The first size of the packing buffer: the packed-string estimate of
    // every cell value.
    std::size_t GetPackedSize() const;
    // An array of rows, each an array of its cells' values as UTF-8 strings;
    // a table without cells packs to no bytes at all. Null after message 5686
    // when a cell cannot be written. The caller frees the result.
    PackedBytes* Pack(ILanguageDebug* log) const;
};
