// The transfer tables of the state-machine file and the code of their parts.

#include <algorithm>

#include "compiler/NodeQueries.h"
#include "compiler/StateSuccessors.h"
#include "compiler/StatementParts.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/MakeFileStatusMachine.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace LanguageV3 {

namespace {

// Gives a key its number, counted from 0 in order of first use. The size is read before the
// insertion, so a new key gets the count of keys already there, while emplace leaves a known key
// with its old number: 5, -5, 8, 5 give 0, 1, 2, 0.
template <typename Key>
int32_t NumberOf(std::map<Key, int32_t>& numbering, Key key)
{
    return numbering.emplace(key, static_cast<int32_t>(numbering.size())).first->second;
}

bool Holds(const std::vector<int32_t>& list, int32_t item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

// Works in two passes. The first turns state rows into elements and gathers the successors of each
// table; the second looks for the initial and final states, which are known only once all rows of
// a table are in. Tables reach transferTables in the second pass, so GetLogicPostForSTT has to run
// after this method. On an error the tables moved before it stay there.
void MakeFileStatusMachine::MakeStatusTables()
{
    std::map<int32_t, TableNumbering> numberings;
    std::map<int32_t, StatusTransferTable> tables;
    for (const auto& [logicNo, row] : store->GetLogics()) {
        // A row already marked by MakeStatusElements is not taken twice. Rows with NoStatus are
        // sequences: they give no element, and GetLogicPostForSTT makes their code.
        if (row->GetExtraValue() || row->GetStatus() == NoStatus)
            continue;
        const int32_t tableNo = row->GetTableNo();
        const auto [table, added] = tables.try_emplace(tableNo);
        if (added) {
            table->second.tableNo = tableNo;
            table->second.name = row->GetTableName();
        }
        MakeStatusElements(row, numberings[tableNo], table->second);
        if (Log()->HasError())
            return;
    }
    for (auto& [tableNo, table] : tables) {
        FindInitialAndFinalStatus(table, numberings[tableNo].successors);
        if (Log()->HasError())
            return;
        // A table in jumpedTables is entered from another table, so it is not one to start from.
        table.isMain = Holds(jumpedTables, tableNo) ? 0 : 1;
        transferTables[tableNo] = std::move(table);
    }
    const bool someMain = std::any_of(transferTables.begin(), transferTables.end(),
                                      [](const auto& entry) { return entry.second.isMain != 0; });
    // With no tables at all there is nothing to start, so only a non-empty set without a main
    // table is an error.
    if (!transferTables.empty() && !someMain)
        StageLog(store).Report(MessageRow::NoInitialState, "状态机不存在主表：每个表都由其他表跳转进入，无从启动！");
}

void MakeFileStatusMachine::MakeStatusElements(ILogic* row, TableNumbering& numbering, StatusTransferTable& table)
{
    const int32_t logicNo = row->GetNo();
    // Adding 1 keeps the key of logic number 0 off zero, so that key and -key differ: its true
    // action has key 1 and its false action -1.
    const RowKey key = static_cast<RowKey>(logicNo) + 1;
    const std::vector<ISyntaxTreeNode*>& roots = StatementsOf(logicNo);
    // The first statement of the row decides whether there is a false action. A row without
    // statements has none, and its false action id is then NoStatus.
    const bool hasFalseAction = !roots.empty() && PartsOf(roots.front())->falseAction != nullptr;
    const int32_t rowIndex = NumberOf(numbering.rows, key);
    // True and false actions share one numbering, so an id names one action within the table. If
    // the row with key 5 has both and the row with key 8 only a true one, the ids are 0, 1 and 2.
    const int32_t trueActionId = NumberOf(numbering.actions, key);
    const int32_t falseActionId = hasFalseAction ? NumberOf(numbering.actions, -key) : NoStatus;

    const int32_t trueNext = row->GetTrueNextStatus();
    const int32_t falseNext = row->GetFalseNextStatus();
    AddRowSuccessors(numbering.successors, *row);

    StatusElement element;
    element.tableNo = table.tableNo;
    element.rowIndex = rowIndex;
    element.status = row->GetStatus();
    element.trueActionId = trueActionId;
    element.trueNextStatus = trueNext;
    element.falseActionId = falseActionId;
    element.falseNextStatus = falseNext;
    element.trueSequence = row->GetTrueSequence();
    element.falseSequence = row->GetFalseSequence();

    // GetLogicPostForSTT finds the state of a row here by its logic number, and reports an
    // internal error for a table without this entry.
    TableRows& rows = rowsByTable[table.tableNo];
    rows.stateOfLogic.emplace(logicNo, row->GetStatus());
    rows.rowIndexOfLogic.emplace(logicNo, rowIndex);
    table.trueActionIds.emplace(key, trueActionId);
    if (hasFalseAction)
        table.falseActionIds.emplace(-key, falseActionId);
    table.elements.push_back(std::move(element));
    // This is the mark that MakeStatusTables tests to skip the row on a later pass.
    row->SetExtraValue(true);
    table.rowIndexes.emplace(key, rowIndex);
    AddEventItem(logicNo, rowIndex, table.tableNo);
}

// Sets beginStatus and endStatus from the successor graph and reports a graph without exactly one
// of each. A final state is one that is reached but has no successors entry of its own. Checks
// stop at the first fault found, and the states set up to then stay in the table.
void MakeFileStatusMachine::FindInitialAndFinalStatus(StatusTransferTable& table, const Successors& successors)
{
    const std::string tableText = " 迁移表表号：" + std::to_string(table.tableNo) + ",表名：" + table.name;
    const ILanguageDebug::KeywordMap keywords = {{"statusMachineTable", table.name}};
    const auto report = [&](int index, const std::string& text) {
        StageLog(store).Report(index, "表{" + table.name + "}" + text, keywords);
    };

    // The targets must be distinct: a final state listed twice would be taken for two final states
    // below.
    std::vector<int32_t> targets;
    for (const auto& [state, nextStates] : successors) {
        for (int32_t next : nextStates)
            AppendOnce(targets, next);
    }
    const std::vector<int32_t> initialStates = InitialStates(successors);
    const bool hasInitial = !initialStates.empty();
    if (hasInitial) {
        table.beginStatus = initialStates.front();
        Log()->Print("寻找到初态:" + std::to_string(table.beginStatus) + tableText, 0);
    }
    if (initialStates.size() >= 2) {
        report(MessageRow::SeveralInitialStates,
               "存在多个初态{" + std::to_string(initialStates[0]) + "," + std::to_string(initialStates[1]) + "}");
        return;
    }
    bool hasFinal = false;
    for (int32_t target : targets) {
        // With successors 1 to 2 and 2 to 0, the targets are 2 and 0. State 2 has an entry and is
        // passed over; 0 has none and is the final state.
        if (successors.count(target) != 0)
            continue;
        // This is reached only when the first final state was 0, since a final state other than 0
        // has already returned below.
        if (hasFinal) {
            report(MessageRow::SeveralFinalStates,
                   "存在多个终态{" + std::to_string(table.endStatus) + "," + std::to_string(target) + "}");
            return;
        }
        hasFinal = true;
        table.endStatus = target;
        Log()->Print("寻找到终态:" + std::to_string(target) + tableText, 0);
        if (target != 0) {
            report(MessageRow::FinalStateNotS0, "终态非S0!实际终态序号为{" + std::to_string(target) + "}");
            return;
        }
    }
    if (!hasInitial)
        report(MessageRow::NoInitialState, "不存在初态！");
    else if (!hasFinal)
        report(MessageRow::NoFinalState, "不存在终态！");
}

// Makes the code of the conditions, states, actions and sequences of each table and appends
// everything to vmData. It relies on the numbers given by MakeStatusElements. The grouping comes
// first, so a statement without a row ends the method before any table is written.
void MakeFileStatusMachine::GetLogicPostForSTT()
{
    // The statements of each table with their rows, in statement order.
    std::map<int32_t, std::vector<std::pair<ISyntaxTreeNode*, const ILogic*>>> tableStatements;
    for (ISyntaxTreeNode* root : *statements) {
        const ILogic* row = FindRow(root->GetToken()->GetLogicNo());
        if (row == nullptr) {
            StageLog(store).Internal("GetLogicPostForSTT");
            return;
        }
        tableStatements[row->GetTableNo()].emplace_back(root, row);
    }
    // The code of a part is made once, for the first statement that has it.
    const auto keep = [this](std::map<int32_t, StatusTransferTable::Part>& logics, int32_t key, ISyntaxTreeNode* part,
                             int32_t logicNo) {
        // The test comes before emplace because the arguments of emplace are evaluated even for a
        // known key, which would make the token list again for nothing.
        if (logics.count(key) == 0)
            logics.emplace(key, StatusTransferTable::Part{logicNo, MakeTokenVMList(part)});
    };
    for (auto& [tableNo, table] : transferTables) {
        const auto rows = rowsByTable.find(tableNo);
        if (rows == rowsByTable.end()) {
            StageLog(store).Internal("GetLogicPostForSTT");
            return;
        }
        for (const auto& [root, row] : tableStatements[tableNo]) {
            const int32_t logicNo = row->GetNo();
            const StatementParts parts = *PartsOf(root);
            if (row->GetStatus() == NoStatus) {
                bool isNumber = false;
                // For a sequence the conditions hold just its number, which becomes the key of its
                // code.
                const int32_t exitId = GlobalTypeConvert->StringToInt32(TextOf(parts.conditions), &isNumber);
                if (!isNumber) {
                    StageLog(store).Internal("GetLogicPostForSTT");
                    return;
                }
                // The sequence runs its whole action side.
                keep(table.sequenceLogics, exitId, parts.actions, logicNo);
                continue;
            }
            const RowKey key = static_cast<RowKey>(logicNo) + 1;
            if (const auto rowIndex = table.rowIndexes.find(key); rowIndex != table.rowIndexes.end())
                keep(table.conditionLogics, rowIndex->second, parts.condition, logicNo);
            // Code is kept per state, not per row: rows that share a state use the state condition
            // of the first statement met.
            if (const auto state = rows->second.stateOfLogic.find(logicNo); state != rows->second.stateOfLogic.end())
                keep(table.stateLogics, state->second, parts.stateCondition, logicNo);
            if (const auto action = table.trueActionIds.find(key); action != table.trueActionIds.end())
                keep(table.actionLogics, action->second, parts.trueAction, logicNo);
            if (parts.falseAction == nullptr)
                continue;
            if (const auto action = table.falseActionIds.find(-key); action != table.falseActionIds.end())
                keep(table.actionLogics, action->second, parts.falseAction, logicNo);
        }
        StatusInfo info;
        info.statusId = tableNo;
        info.beginStatus = table.beginStatus;
        info.isMain = table.isMain;
        vmData.statusInfoTable.rows.items.push_back(info);
        std::vector<StatusElement>& transfers = vmData.statusMachineTransferTable.rows.items;
        // The elements are copied, so the table in transferTables keeps its own.
        transfers.insert(transfers.end(), table.elements.begin(), table.elements.end());
        AddLogicData(table.conditionLogics, tableNo, LogicTypes::Condition);
        AddLogicData(table.stateLogics, tableNo, LogicTypes::State);
        AddLogicData(table.actionLogics, tableNo, LogicTypes::Action);
        AddLogicData(table.sequenceLogics, tableNo, LogicTypes::Sequence);
    }
}

void MakeFileStatusMachine::AddLogicData(const std::map<int32_t, StatusTransferTable::Part>& logics, int32_t tableNo,
                                         int32_t logicType)
{
    for (const auto& [key, part] : logics) {
        LogicData row;
        row.tableNo = tableNo;
        // The logicNo stored here is the key within its kind, that is a row index, a state, an
        // action id or a sequence number. The logic number of the source row goes to statementNo
        // instead.
        row.logicNo = key;
        row.statementNo = part.logicNo;
        row.logicType = logicType;
        row.tokens.items = part.tokens;
        row.vmFileType = static_cast<int32_t>(vmFileType);
        vmData.logicDataTable.rows.items.push_back(std::move(row));
    }
}

}  // namespace LanguageV3
