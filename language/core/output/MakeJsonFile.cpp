#include "output/MakeJsonFile.h"

#include "model/GlobalServices.h"
#include "output/MediaSections.h"

// The text is GBK, written by the GBK-aware writer, and converted to UTF-8
// once as a whole.
void MakeJsonFile::StoreJsonTable(const ORLIX::RapidJsonHelper::JsonBase& table, int tableId)
{
    const std::string json = table.ToJsonString();
    std::vector<unsigned char> bytes;
    GlobalCodeConvert->AnsiToUtf8Bytes(json, bytes);
    m_sections.AddSection(tableId, std::move(bytes));
    WriteBanner(TableSectionOf(tableId).jsonBanner);
    WriteLog(json);
}

void MakeJsonFile::MakeVariableSection() { StoreJsonTable(m_tables->variableTable, SectionIds::Variable); }

void MakeJsonFile::MakeFunctionSection() { StoreJsonTable(m_tables->functionTable, SectionIds::Function); }

void MakeJsonFile::MakeEventSection() { StoreJsonTable(m_tables->eventTable, SectionIds::Event); }

void MakeJsonFile::MakeStatusInfoSection() { StoreJsonTable(m_tables->statusInfoTable, SectionIds::StatusInfo); }

void MakeJsonFile::MakeStatusTransferSection()
{
    StoreJsonTable(m_tables->statusMachineTransferTable, SectionIds::StatusTransfer);
}

void MakeJsonFile::MakeLogicSection() { StoreJsonTable(m_tables->logicDataTable, SectionIds::LogicData); }

// The planar tables have no text of their own: both sections stay empty.
void MakeJsonFile::MakePlanarTableSection() {}
