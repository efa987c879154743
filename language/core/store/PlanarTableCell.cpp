/*
 * Reads one cell's key and value from JSON and packs the value alone, as a single string; the key
 * never reaches the packed bytes.
 */
#include "store/PlanarTableCell.h"

#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/RowPacker.h"
#include "model/VmTableNames.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

constexpr int CellIndent = 2;

}  // namespace

void PlanarTableCell::FromJson(const GbkValue& json) { ReadMembers(json, {{"key", key}, {"value", value}}); }

// | field | encoding       |
// |-------|----------------|
// | value | string, UTF-8  |
PackedBytes* PlanarTableCell::Pack(ILanguageDebug* log) const
{
    RowPacker packer(log, GlobalCommonMethod->GetPackedStringSize(value), CellIndent);
    packer.String("单元格的值", value);
    // A cell has no message row of its own: its failure is reported under the table's row and
    // name.
    return packer.Finish(MessageRow::PlanarTablePackFailed, PackFailedText(VmTableNames::PlanarTable));
}
