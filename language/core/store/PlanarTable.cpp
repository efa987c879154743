/*
 * Reads a named table of text cells from JSON and packs its values as nested arrays, one inner
 * array per row. Pack asks HasCells first, takes its starting buffer size from GetPackedSize, then
 * lets one RowPacker write the row count and each row in list order.
 */
#include "store/PlanarTable.h"

#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/VmTableNames.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int TableIndent = 1;

}  // namespace

void PlanarTable::FromJson(const GbkValue& json)
{
    ReadMembers(json, {{"tableName", tableName}, {"tableData", tableData}});
}

bool PlanarTable::HasCells() const
{
    // Rows alone are not enough: a table of two empty rows has no cells and is treated like one
    // without rows.
    for (const JsonArray<PlanarTableCell>& row : tableData.items) {
        if (!row.items.empty())
            return true;
    }
    return false;
}

std::size_t PlanarTable::GetPackedSize() const
{
    std::size_t size = 0;
    for (const JsonArray<PlanarTableCell>& row : tableData.items) {
        for (const PlanarTableCell& cell : row.items)
            size += GlobalCommonMethod->GetPackedStringSize(cell.value);
    }
    return size;
}

// | field | encoding                                                    |
// |-------|-------------------------------------------------------------|
// | rows  | array header, the number of rows                            |
// | row   | per row: array header, the number of its cells, then each   |
// |       | cell's packed bytes (PlanarTableCell::Pack)                 |
PackedBytes* PlanarTable::Pack(ILanguageDebug* log) const
{
    if (!HasCells())
        return NewPackedBytes(nullptr, 0);
    RowPacker packer(log, GetPackedSize(), TableIndent);
    packer.ArraySize("行数", tableData.items.size());
    for (const JsonArray<PlanarTableCell>& row : tableData.items) {
        // An empty row beside filled ones is still written, with the count 0, so the rows after it
        // keep their positions.
        packer.ArraySize("列数", row.items.size());
        packer.InsertEach(row.items);
    }
    return packer.Finish(MessageRow::PlanarTablePackFailed, PackFailedText(VmTableNames::PlanarTable));
}
