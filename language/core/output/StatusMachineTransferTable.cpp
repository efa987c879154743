/*
 * Writes the transfer rows as one JSON list, sorts them, and packs them while noting where each
 * row starts. Sort belongs before Pack, because offsets noted earlier would no longer match the
 * order of the rows.
 */
#include "output/StatusMachineTransferTable.h"

#include <algorithm>
#include <tuple>

#include "model/MessageCodeTable.h"
#include "output/PackTableRows.h"
#include "rapidjsonhelper/JsonMember.h"

using namespace ORLIX::RapidJsonHelper;

void StatusMachineTransferTable::ToJson(GbkWriter& writer) const
{
    WriteObject(writer, {{"statusMachineTransferList", rows}});
}

bool StatusMachineTransferTable::Pack(ILanguageDebug* log, std::vector<unsigned char>& bytes,
                                      std::vector<TransferIndexEntry>& entries) const
{
    return PackTableRows(log, VmTableNames::StatusTransfer, rows.items, MessageRow::StateMachineTransitionPackFailed,
                         bytes, [&entries](const StatusElement& row, int32_t offset) {
                             entries.push_back({row.tableNo, row.rowIndex, row.status, offset});
                         });
}

void StatusMachineTransferTable::Sort()
{
    // The tie compares table first, then row, then state, so (1, 9, 0) comes before (2, 0, 0).
    std::stable_sort(rows.items.begin(), rows.items.end(), [](const StatusElement& a, const StatusElement& b) {
        return std::tie(a.tableNo, a.rowIndex, a.status) < std::tie(b.tableNo, b.rowIndex, b.status);
    });
}
