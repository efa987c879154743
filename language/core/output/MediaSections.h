#pragma once

#include <cstdint>
#include <vector>

#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "model/VmTableNames.h"

// The sections of the state-machine and event-execution files: a data
// section per table and the index sections that locate its rows. The body
// holds them in the order of the rows below, the tables first; the VM
// header gives their offsets in that order, then a width per table and a
// count per index. A new section is a row here and the slot that fills it.

namespace SectionIds {
inline constexpr int Variable = 2;
inline constexpr int Function = 3;
inline constexpr int Event = 4;
inline constexpr int StatusInfo = 5;
inline constexpr int StatusTransfer = 6;
inline constexpr int LogicData = 7;
inline constexpr int PlanarTable = 8;
inline constexpr int VariableIndex = 9;
inline constexpr int FunctionIndex = 10;
inline constexpr int EventIndex = 11;
inline constexpr int StatusInfoIndex = 12;
inline constexpr int StatusTransferIndex = 13;
inline constexpr int ConditionLogicIndex = 14;
inline constexpr int StateLogicIndex = 15;
inline constexpr int ActionLogicIndex = 16;
inline constexpr int SequenceLogicIndex = 17;
inline constexpr int PlanarTableIndex = 18;
}  // namespace SectionIds

// The data section of a table.
struct TableSection {
    int id;
    // The header labels its offset "<name>偏移量".
    const char* name;
    // The header labels its index width "<widthName>长度:".
    const char* widthName;
    // The banner of its text in the JSON flavour; null when that flavour
    // leaves the table out.
    const char* jsonBanner;
    // The table's pack message, also for a count of its indexes past
    // their bound.
    int packMessage;
    bool stateMachineOnly;
};

// How the entries of an index section are laid out (SectionIndex.h).
enum class IndexEntries { Offsets, Transfer, Logic };

// An index section.
struct IndexSection {
    int id;
    // The id of the table whose rows it locates; its entries take that
    // table's width.
    int table;
    // The header labels its offset "<name>偏移量" and its count "<name>个数".
    const char* name;
    // The banner of its entries in the debug listing.
    const char* banner;
    IndexEntries entries;
    // The logic rows it locates (LogicTypes); 0 for an index of another table.
    int32_t logicType;
    bool stateMachineOnly;
};

inline constexpr TableSection TableSections[] = {
    {SectionIds::Variable, VmTableNames::Variable, "变量索引", VmTableNames::Variable,
     MessageRow::VariableTablePackFailed, false},
    {SectionIds::Function, VmTableNames::Function, "函数索引", VmTableNames::Function,
     MessageRow::FunctionTablePackFailed, false},
    {SectionIds::Event, VmTableNames::Event, "事件索引", "事件索引表", MessageRow::EventTablePackFailed, false},
    {SectionIds::StatusInfo, VmTableNames::StatusInfo, "状态机信息索引", VmTableNames::StatusInfo,
     MessageRow::StateMachineInfoPackFailed, true},
    {SectionIds::StatusTransfer, VmTableNames::StatusTransfer, "状态迁移表索引", VmTableNames::StatusTransfer,
     MessageRow::StateMachineTransitionPackFailed, true},
    {SectionIds::LogicData, VmTableNames::LogicData, "逻辑数据索引", VmTableNames::LogicData,
     MessageRow::LogicDataPackFailed, false},
    {SectionIds::PlanarTable, VmTableNames::PlanarTable, "二维表索引", nullptr, MessageRow::PlanarTablePackFailed,
     false},
};

inline constexpr IndexSection IndexSections[] = {
    {SectionIds::VariableIndex, SectionIds::Variable, "变量索引", "变量索引", IndexEntries::Offsets, 0, false},
    {SectionIds::FunctionIndex, SectionIds::Function, "函数索引", "函数索引", IndexEntries::Offsets, 0, false},
    {SectionIds::EventIndex, SectionIds::Event, "事件索引", "事件索引", IndexEntries::Offsets, 0, false},
    {SectionIds::StatusInfoIndex, SectionIds::StatusInfo, "状态机信息索引", "状态机信息索引", IndexEntries::Offsets, 0,
     true},
    {SectionIds::StatusTransferIndex, SectionIds::StatusTransfer, "状态迁移表索引", "状态迁移索引表",
     IndexEntries::Transfer, 0, true},
    {SectionIds::StateLogicIndex, SectionIds::LogicData, "状态逻辑数据索引", "状态逻辑数据索引", IndexEntries::Logic,
     LogicTypes::State, false},
    {SectionIds::ActionLogicIndex, SectionIds::LogicData, "动作逻辑数据索引", "动作逻辑数据索引", IndexEntries::Logic,
     LogicTypes::Action, false},
    {SectionIds::ConditionLogicIndex, SectionIds::LogicData, "条件逻辑数据索引", "条件逻辑数据索引",
     IndexEntries::Logic, LogicTypes::Condition, false},
    {SectionIds::SequenceLogicIndex, SectionIds::LogicData, "序列逻辑数据索引", "序列逻辑数据索引", IndexEntries::Logic,
     LogicTypes::Sequence, true},
    {SectionIds::PlanarTableIndex, SectionIds::PlanarTable, "二维表索引", "二维表索引", IndexEntries::Offsets, 0,
     false},
};

// The rows of the sections that a state-machine file, or an event-execution
// file, holds, in their order.
std::vector<TableSection> TableSectionsOf(bool stateMachineFile);
std::vector<IndexSection> IndexSectionsOf(bool stateMachineFile);

// The row of a section; the id is one of the rows'.
const TableSection& TableSectionOf(int id);
const IndexSection& IndexSectionOf(int id);
