#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "model/GlobalServices.h"
#include "model/ILanguageDebug.h"
#include "model/PackedBytes.h"
#include "model/VmTableNames.h"
#include "store/StageLog.h"

// Takes every packed row.
struct AcceptAnyRow {
    template <typename Row>
    bool operator()(const Row&, uint32_t) const
    {
        return true;
    }
};

// Packs the rows of one table of the virtual machine into its data section:
// prints the table's banner, then for each row in order appends its bytes
// (Row::Pack) to `bytes` and hands the row with its offset (the bytes this
// call appended before it) to addEntry, followed by an empty debug line.
// At the first row that gives no bytes, or whose offset would not fit the
// entries, reports the table's message and returns false; at the first that
// `accept` refuses (given the row and its packed length; it reports its own
// message) returns false. The rows before it stay in the outputs.
template <typename Row, typename AddEntry, typename Accept = AcceptAnyRow>
bool PackTableRows(ILanguageDebug* log, const char* tableName, const std::vector<Row>& rows, int messageIndex,
                   std::vector<unsigned char>& bytes, AddEntry addEntry, Accept accept = Accept())
{
    log->Print(TableBanner(tableName), 0);
    uint64_t offset = 0;
    for (const Row& row : rows) {
        const OwnedPackedBytes packed(row.Pack(log));
        if (packed == nullptr || packed->size == 0 ||
            offset > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            StageLog(log).Report(messageIndex, PackFailedText(tableName));
            return false;
        }
        if (!accept(row, packed->size))
            return false;
        GlobalCommonMethod->AppendArray2Vector(packed->data, packed->size, bytes);
        addEntry(row, static_cast<int32_t>(offset));
        offset += packed->size;
        log->Print("", 0);
    }
    return true;
}
