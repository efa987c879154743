#pragma once

#include <cstdint>
#include <vector>

#include "model/ILanguageDebug.h"
#include "output/LogicDataTable.h"
#include "output/StatusMachineTransferTable.h"

// Index sections of the state-machine and event-execution files. Every
// number is unsigned and big-endian; an offset is the position of a row's
// first byte in its data section, written in the index width of that
// section (BytesOfEntryLen of its length: 1 byte up to 255, 2 up to 65535,
// 3 up to 16777215, else 4). The key fields of an entry take 2 bytes and
// hold 0 to 65535: any other number (a state of the project above 65535,
// say) is reported with the pack message of the index's table (5684 or
// 5685) naming the field and the number, and no index is made.

// The index of the variable, function, event, state-machine information and
// planar-table sections.
std::vector<unsigned char> MakeOffsetIndex(const std::vector<int32_t>& offsets, uint8_t width);

// The index of the state-machine transfer section; false after message
// 5684.
bool MakeTransferIndex(ILanguageDebug* log, const std::vector<TransferIndexEntry>& entries, uint8_t width,
                       std::vector<unsigned char>& index);

// The index of the logic rows of one type; the table number only in the
// state-machine files. False after message 5685.
bool MakeLogicIndex(ILanguageDebug* log, const std::vector<LogicIndexEntry>& entries, bool withTableNo, uint8_t width,
                    std::vector<unsigned char>& index);
