#include "output/MakeJsonFile.h"

#include "model/GlobalServices.h"
#include "output/SectionIds.h"

// The text is GBK, written by the GBK-aware writer, and converted to UTF-8
// once as a whole.
void MakeJsonFile::StoreJsonTable(const ORLIX::RapidJsonHelper::JsonBase& table, int dataId,
                                  std::initializer_list<int> indexIds, const char* banner)
{
    const std::string json = table.ToJsonString();
    std::vector<unsigned char> bytes;
    GlobalCodeConvert->AnsiToUtf8Bytes(json, bytes);
    m_sections.AddSection(dataId, std::move(bytes));
    for (int id : indexIds)
        m_sections.AddSection(id, {});
    WriteLog(std::string("***********  ") + banner + "  *********");
    WriteLog(json);
}

void MakeJsonFile::MakeVariableSection()
{
    StoreJsonTable(m_tables->variableTable, SectionIds::Variable, {SectionIds::VariableIndex}, "变量表");
}

void MakeJsonFile::MakeFunctionSection()
{
    StoreJsonTable(m_tables->functionTable, SectionIds::Function, {SectionIds::FunctionIndex}, "函数表");
}

void MakeJsonFile::MakeEventSection()
{
    StoreJsonTable(m_tables->eventTable, SectionIds::Event, {SectionIds::EventIndex}, "事件索引表");
}

void MakeJsonFile::MakeStatusInfoSection()
{
    StoreJsonTable(m_tables->statusInfoTable, SectionIds::StatusInfo, {SectionIds::StatusInfoIndex},
                   "状态机信息表");
}

void MakeJsonFile::MakeStatusTransferSection()
{
    StoreJsonTable(m_tables->statusMachineTransferTable, SectionIds::StatusTransfer,
                   {SectionIds::StatusTransferIndex}, "状态机迁移表");
}

void MakeJsonFile::MakeLogicSection()
{
    StoreJsonTable(m_tables->logicDataTable, SectionIds::LogicData,
                   {SectionIds::ConditionLogicIndex, SectionIds::StateLogicIndex, SectionIds::ActionLogicIndex,
                    SectionIds::SequenceLogicIndex},
                   "逻辑数据表");
}

void MakeJsonFile::MakePlanarTableSection()
{
    m_sections.AddSection(SectionIds::PlanarTable, {});
    m_sections.AddSection(SectionIds::PlanarTableIndex, {});
}
