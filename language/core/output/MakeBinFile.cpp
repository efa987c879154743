/*
 * Fills the file's sections from the prepared tables: each maker packs one table into bytes and
 * row positions, then stores the bytes, the width that their length calls for, and an index
 * written with that width. Packing comes first in every maker, so a table that fails to pack adds
 * no section. The plain offset tables share StoreOffsetTable, while transfers and logic build
 * indexes of their own, logic one per kind.
 */
#include "output/MakeBinFile.h"

#include <limits>

#include "model/IntegerBytes.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/PackPlanarTables.h"
#include "output/SectionIndex.h"
#include "store/Data.h"
#include "store/StageLog.h"

bool MakeBinFile::WidthOf(const std::vector<unsigned char>& bytes, uint8_t& width)
{
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        StageLog(store).Internal("MakeBinFile::WidthOf", "数据段长度{" + std::to_string(bytes.size()) + "}超过32位");
        return false;
    }
    // The cast loses nothing, as longer sections have been turned away above.
    width = BytesOfEntryLen(static_cast<uint32_t>(bytes.size()));
    return true;
}

void MakeBinFile::StoreOffsetTable(int indexId, std::vector<unsigned char> bytes, const std::vector<int32_t>& offsets)
{
    const int tableId = IndexSectionOf(indexId).table;
    uint8_t entryWidth = 0;
    // Both checks come before the first AddSection, so a refused width or count leaves neither the
    // table nor its index behind.
    if (!WidthOf(bytes, entryWidth) || !SetIndexCount(indexId, offsets.size()))
        return;
    m_sections.AddSection(tableId, std::move(bytes));
    SetIndexWidth(tableId, entryWidth);
    m_sections.AddSection(indexId, MakeOffsetIndex(offsets, entryWidth));
}

void MakeBinFile::MakeVariableSection() { PackOffsetTable(m_tables->variableTable, SectionIds::VariableIndex); }

void MakeBinFile::MakeFunctionSection() { PackOffsetTable(m_tables->functionTable, SectionIds::FunctionIndex); }

void MakeBinFile::MakeEventSection() { PackOffsetTable(m_tables->eventTable, SectionIds::EventIndex); }

void MakeBinFile::MakeStatusInfoSection() { PackOffsetTable(m_tables->statusInfoTable, SectionIds::StatusInfoIndex); }

void MakeBinFile::MakePlanarTableSection()
{
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    if (PackPlanarTables(store->GetPlanarTables(), Log(), bytes, offsets))
        StoreOffsetTable(SectionIds::PlanarTableIndex, std::move(bytes), offsets);
}

void MakeBinFile::MakeStatusTransferSection()
{
    std::vector<unsigned char> bytes;
    std::vector<TransferIndexEntry> entries;
    uint8_t width = 0;
    // Pack has to run first: the width is taken from the length of the bytes it appended.
    if (!m_tables->statusMachineTransferTable.Pack(Log(), bytes, entries) || !WidthOf(bytes, width))
        return;
    std::vector<unsigned char> index;
    // The index is built before either section is added, so the data is never stored without it.
    if (!SetIndexCount(SectionIds::StatusTransferIndex, entries.size()) ||
        !MakeTransferIndex(Log(), entries, width, index))
        return;
    m_sections.AddSection(SectionIds::StatusTransfer, std::move(bytes));
    SetIndexWidth(SectionIds::StatusTransfer, width);
    m_sections.AddSection(SectionIds::StatusTransferIndex, std::move(index));
}

void MakeBinFile::MakeLogicSection()
{
    const uint32_t limit = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::BytesPerLogic));
    std::vector<unsigned char> bytes;
    LogicIndexMap entries;
    uint8_t width = 0;
    if (!m_tables->logicDataTable.Pack(Log(), limit, bytes, entries) || !WidthOf(bytes, width))
        return;
    m_sections.AddSection(SectionIds::LogicData, std::move(bytes));
    // Must be set before the loop, since MakeLogicKindIndex reads this width back through
    // GetIndexWidth for its entries.
    SetIndexWidth(SectionIds::LogicData, width);
    for (const IndexSection& index : IndexSections) {
        if (index.table == SectionIds::LogicData && !MakeLogicKindIndex(entries, index))
            return;
    }
}

// The sub-indexes are built only when the table has condition logic: a
// table without any leaves all four empty, with count 0.
bool MakeBinFile::MakeLogicKindIndex(const LogicIndexMap& entries, const IndexSection& index)
{
    std::vector<unsigned char> made;
    if (entries.count(LogicTypes::Condition) != 0) {
        const auto found = entries.find(index.logicType);
        // Stands in for a type that has no rows while conditions exist, which gives a count of 0.
        // It is a named local because `rows` refers to it until the index is made.
        const std::vector<LogicIndexEntry> none;
        const std::vector<LogicIndexEntry>& rows = found == entries.end() ? none : found->second;
        if (!SetIndexCount(index.id, rows.size()) ||
            !MakeLogicIndex(Log(), rows, IsStateMachineFile(), GetIndexWidth(SectionIds::LogicData), made))
            return false;
    }
    // Reached with empty bytes when there is no condition logic, so the section is added even
    // then.
    m_sections.AddSection(index.id, std::move(made));
    return true;
}
