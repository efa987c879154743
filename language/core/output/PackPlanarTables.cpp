/*
 * Concatenates the packed planar tables of the store's map and records where each non-empty one
 * starts, counted from the first byte this call appends.
 */
#include "output/PackPlanarTables.h"

#include <limits>

#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/PackedBytes.h"
#include "model/VmTableNames.h"
#include "store/StageLog.h"

bool PackPlanarTables(const PlanarTableMap& tables, ILanguageDebug* log, std::vector<unsigned char>& bytes,
                      std::vector<int32_t>& offsets)
{
    log->Print(TableBanner(VmTableNames::PlanarTable), 0);
    uint64_t offset = 0;
    for (const auto& entry : tables.items) {
        log->Print("表名：" + entry.first, 0);
        const OwnedPackedBytes packed(entry.second.Pack(log));
        if (packed == nullptr || offset > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            StageLog(log).Report(MessageRow::PlanarTablePackFailed, PackFailedText(VmTableNames::PlanarTable));
            return false;
        }
        // Packed sizes of 10, 0 and 6 give the offsets 0 and 10: an offset's place in the list is
        // the table's place among the non-empty ones, not in the map.
        if (packed->size > 0) {
            GlobalCommonMethod->AppendArray2Vector(packed->data, packed->size, bytes);
            offsets.push_back(static_cast<int32_t>(offset));
            offset += packed->size;
        }
        log->Print("", 0);
    }
    return true;
}
