#include "output/MakeBinFile.h"

#include <limits>

#include "model/IntegerBytes.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/PackPlanarTables.h"
#include "output/SectionIds.h"
#include "output/SectionIndex.h"
#include "store/Data.h"
#include "store/StageLog.h"

bool MakeBinFile::WidthOf(const std::vector<unsigned char>& bytes, uint8_t& width)
{
    if (bytes.size() > std::numeric_limits<uint32_t>::max()) {
        StageLog(m_data).Internal("MakeBinFile::WidthOf", "数据段长度{" + std::to_string(bytes.size()) + "}超过32位");
        return false;
    }
    width = BytesOfEntryLen(static_cast<uint32_t>(bytes.size()));
    return true;
}

void MakeBinFile::StoreOffsetTable(int dataId, int indexId, IndexWidth width, IndexCount count,
                                   std::vector<unsigned char> bytes, const std::vector<int32_t>& offsets)
{
    uint8_t entryWidth = 0;
    if (!WidthOf(bytes, entryWidth) || !SetIndexCount(count, offsets.size()))
        return;
    m_sections.AddSection(dataId, std::move(bytes));
    SetIndexWidth(width, entryWidth);
    m_sections.AddSection(indexId, MakeOffsetIndex(offsets, entryWidth));
}

void MakeBinFile::MakeVariableSection()
{
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    if (m_tables->variableTable.Pack(Log(), bytes, offsets))
        StoreOffsetTable(SectionIds::Variable, SectionIds::VariableIndex, VariableWidth, VariableCount,
                         std::move(bytes), offsets);
}

void MakeBinFile::MakeFunctionSection()
{
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    if (m_tables->functionTable.Pack(Log(), bytes, offsets))
        StoreOffsetTable(SectionIds::Function, SectionIds::FunctionIndex, FunctionWidth, FunctionCount,
                         std::move(bytes), offsets);
}

void MakeBinFile::MakeEventSection()
{
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    if (m_tables->eventTable.Pack(Log(), bytes, offsets))
        StoreOffsetTable(SectionIds::Event, SectionIds::EventIndex, EventWidth, EventCount, std::move(bytes),
                         offsets);
}

void MakeBinFile::MakeStatusInfoSection()
{
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    if (m_tables->statusInfoTable.Pack(Log(), bytes, offsets))
        StoreOffsetTable(SectionIds::StatusInfo, SectionIds::StatusInfoIndex, StatusInfoWidth, StatusInfoCount,
                         std::move(bytes), offsets);
}

void MakeBinFile::MakePlanarTableSection()
{
    std::vector<unsigned char> bytes;
    std::vector<int32_t> offsets;
    if (PackPlanarTables(m_data->GetPlanarTables(), Log(), bytes, offsets))
        StoreOffsetTable(SectionIds::PlanarTable, SectionIds::PlanarTableIndex, PlanarTableWidth, PlanarTableCount,
                         std::move(bytes), offsets);
}

void MakeBinFile::MakeStatusTransferSection()
{
    std::vector<unsigned char> bytes;
    std::vector<TransferIndexEntry> entries;
    uint8_t width = 0;
    if (!m_tables->statusMachineTransferTable.Pack(Log(), bytes, entries) || !WidthOf(bytes, width))
        return;
    std::vector<unsigned char> index;
    if (!SetIndexCount(StatusTransferCount, entries.size()) || !MakeTransferIndex(Log(), entries, width, index))
        return;
    m_sections.AddSection(SectionIds::StatusTransfer, std::move(bytes));
    SetIndexWidth(StatusTransferWidth, width);
    m_sections.AddSection(SectionIds::StatusTransferIndex, std::move(index));
}

void MakeBinFile::MakeLogicSection()
{
    const uint32_t limit = GlobalTypeConvert->StringToUInt32(m_data->GetConfigValue(ConfigKeys::BytesPerLogic));
    std::vector<unsigned char> bytes;
    LogicIndexMap entries;
    uint8_t width = 0;
    if (!m_tables->logicDataTable.Pack(Log(), limit, bytes, entries) || !WidthOf(bytes, width))
        return;
    m_sections.AddSection(SectionIds::LogicData, std::move(bytes));
    SetIndexWidth(LogicWidth, width);
    for (int32_t type : {LogicTypes::State, LogicTypes::Action, LogicTypes::Condition, LogicTypes::Sequence}) {
        if (!MakeLogicKindIndex(entries, type, SectionIds::LogicIndexOf(type)))
            return;
    }
}

// The sub-indexes are built only when the table has condition logic: a
// table without any leaves all four empty, with count 0.
bool MakeBinFile::MakeLogicKindIndex(const LogicIndexMap& entries, int32_t logicType, int id)
{
    std::vector<unsigned char> index;
    if (entries.count(LogicTypes::Condition) != 0) {
        const auto found = entries.find(logicType);
        const std::vector<LogicIndexEntry> none;
        const std::vector<LogicIndexEntry>& rows = found == entries.end() ? none : found->second;
        IndexCount count = StateLogicCount;
        switch (logicType) {
        case LogicTypes::Action:
            count = ActionLogicCount;
            break;
        case LogicTypes::Condition:
            count = ConditionLogicCount;
            break;
        case LogicTypes::Sequence:
            count = SequenceLogicCount;
            break;
        default:
            break;
        }
        if (!SetIndexCount(count, rows.size()) ||
            !MakeLogicIndex(Log(), rows, IsStateMachineFile(), GetIndexWidth(LogicWidth), index))
            return false;
    }
    m_sections.AddSection(id, std::move(index));
    return true;
}
