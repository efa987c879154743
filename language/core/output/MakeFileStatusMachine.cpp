/*
 * Runs the steps that turn the rows of the state-machine tables into transfer tables, and holds
 * several of the checks among them. Statements are syntax trees tied to their store row by logic
 * number; a check reports the first violation it meets and returns. Later steps lean on earlier
 * ones: the shape established by the state check lets others dereference the statement parts, and
 * the jumps noted while the sequences are read decide whether a row without an event is
 * acceptable. Jump arguments are compared with the finished tables and only then rewritten from
 * logic numbers to row indexes.
 */
#include "output/MakeFileStatusMachine.h"

#include <algorithm>

#include "compiler/IsJumpFunctionCall.h"
#include "compiler/StatementParts.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "rapidjsonhelper/JsonMember.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace LanguageV3 {

void MakeFileStatusMachine::PrepareTables()
{
    // Shared by two steps: ExitFunctionAnalyze fills it and AnalyzeActionSequence looks names up
    // in it and extends it, so both must be given the same map.
    ExitValueIds exitValueIds;
    // The order matters. The sequence step reads the jumps' logic numbers and must precede
    // GoFunctionParamAnalyze, which overwrites them with row indexes; that step in turn needs the
    // tables from MakeStatusTables. The events are collected before the rows are placed, because
    // AddEventItem looks them up.
    const bool prepared = StageLog(store).RunSteps({
        {[this] { LanguageMakeFile::PrepareTables(); }, AfterError::GoOn},
        {[this] { CheckStatusLogic(); }},
        {[this] { CheckStatusAndNextStatus(); }},
        {[this, &exitValueIds] { ExitFunctionAnalyze(exitValueIds); }},
        {[this, &exitValueIds] { AnalyzeActionSequence(exitValueIds); }},
        {[this] { CollectStatementEvents(); }},
        {[this] { MakeStatusTables(); }},
        {[this] { GoFunctionParamAnalyze(); }},
        {[this] { FoldDelayCalls(); }},
        {[this] { GetLogicPostForSTT(); }},
    });
    if (prepared)
        BeforeMakeFile();
}

ILogic* MakeFileStatusMachine::FindRow(int32_t logicNo) const
{
    const IData::LogicMap& logics = store->GetLogics();
    const auto row = logics.find(logicNo);
    return row == logics.end() ? nullptr : row->second;
}

const std::vector<ISyntaxTreeNode*>& MakeFileStatusMachine::StatementsOf(int32_t logicNo)
{
    if (!statementsIndexed) {
        for (ISyntaxTreeNode* root : *statements)
            statementsByLogic[root->GetToken()->GetLogicNo()].push_back(root);
        statementsIndexed = true;
    }
    // Returned by reference for a logic number without statements, so it has to outlive the call;
    // the lookup uses find so that a miss adds no empty entry.
    static const std::vector<ISyntaxTreeNode*> none;
    const auto found = statementsByLogic.find(logicNo);
    return found == statementsByLogic.end() ? none : found->second;
}

void MakeFileStatusMachine::CheckStatusLogic()
{
    // Table number to state to the text of its state condition.
    std::map<int32_t, std::map<int32_t, std::string>> stateConditions;
    for (ISyntaxTreeNode* root : *statements) {
        const ILogic* row = FindRow(root->GetToken()->GetLogicNo());
        // Later steps dereference PartsOf without testing it. They can do so because a statement
        // without a row or without parts ends the run here.
        const std::optional<StatementParts> parts = PartsOf(root);
        // Only an execution sequence has no state condition.
        if (row == nullptr || !parts || (row->GetStatus() != NoStatus && parts->stateCondition == nullptr)) {
            StageLog(store).Internal("CheckStatusLogic");
            return;
        }
        if (row->GetStatus() == NoStatus)
            continue;
        // Conditions are compared as infix text, so two trees count as the same condition when
        // they print alike.
        const std::string text = visitor->ToInfixString(parts->stateCondition);
        // The first row of a state sets the text that the others must match: if row 1 of state 2
        // has condition A, row 5 of state 2 with A passes and row 6 with B is reported. The
        // emplace leaves the first text in place.
        const auto [known, added] = stateConditions[row->GetTableNo()].emplace(row->GetStatus(), text);
        if (added || known->second == text)
            continue;
        const std::string status = std::to_string(row->GetStatus());
        StageLog(store).Report(MessageRow::InconsistentStateLogic,
                               "表{" + row->GetTableName() + "}中状态{" + status + "}的逻辑不一致！",
                               {{"statusMachineTable", row->GetTableName()}, {"status", status}});
        return;
    }
}

void MakeFileStatusMachine::CheckStatusAndNextStatus()
{
    for (ISyntaxTreeNode* root : *statements) {
        const int32_t logicNo = root->GetToken()->GetLogicNo();
        const ILogic* row = FindRow(logicNo);
        if (row == nullptr) {
            StageLog(store).Internal("CheckStatusAndNextStatus");
            return;
        }
        const int32_t status = row->GetStatus();
        const int32_t trueNext = row->GetTrueNextStatus();
        const int32_t falseNext = row->GetFalseNextStatus();
        // The index is preset for the next-state faults; only a state below -1 changes it. The
        // text stays null while the row is in order, and that alone decides whether anything is
        // reported.
        int index = MessageRow::NextStatusMismatch;
        const char* text = nullptr;
        if (status < NoStatus) {
            index = MessageRow::BadStatus;
            text = "状态必须为大于等于-1的整数，执行序列的状态为-1";
        } else if (status == NoStatus) {
            // An execution sequence is left by no transition, so both next states must hold the
            // "none" value -1.
            if (trueNext != NoStatus || falseNext != NoStatus)
                text = "状态为-1的语句为执行序列，其真、假次态必须为-1";
            else if (PartsOf(root)->falseAction != nullptr)
                text = "状态为-1的语句为执行序列，不能存在假动作";
        } else if (trueNext < 0) {
            text = "语句真次态必须大于等于0";
        } else if (PartsOf(root)->falseAction != nullptr) {  // shaped, as CheckStatusLogic found
            // With a false action both next states must be real: state 1 with next states 2 and 0
            // passes, while 2 and -1 is reported.
            if (falseNext < 0)
                text = "语句存在假动作，假次态必须大于等于0";
        } else if (falseNext != NoStatus) {
            text = "语句不存在假动作，假次态必须等于-1";
        }
        if (text == nullptr)
            continue;
        StageLog(store).ReportAt(index, logicNo, NoPlace, text,
                                 {{"statusMachineTable", row->GetTableName()}, {"logicNo", std::to_string(logicNo)}});
        return;
    }
}

void MakeFileStatusMachine::GoFunctionParamAnalyze()
{
    // Gives an empty name for a table without a transfer table, so that building a message needs
    // no check of its own.
    const auto tableName = [this](int32_t tableNo) {
        const auto table = transferTables.find(tableNo);
        return table == transferTables.end() ? std::string() : table->second.name;
    };
    for (ISyntaxTreeNode* root : *statements) {
        for (ISyntaxTreeNode* node : NodesWithDelayed(root)) {
            if (!IsJumpFunctionCall(node))
                continue;
            const std::vector<ISyntaxTreeNode*>& arguments = node->GetChildren();
            bool numbers[3] = {false, false, false};
            // The three arguments are the table number, the state and the logic number, in that
            // order. They are read from the token's text, while the messages show the text as
            // lexed.
            const int32_t tableNo = GlobalTypeConvert->StringToInt32(arguments[0]->GetToken()->GetText(), &numbers[0]);
            int32_t status = GlobalTypeConvert->StringToInt32(arguments[1]->GetToken()->GetText(), &numbers[1]);
            const int32_t logicNo = GlobalTypeConvert->StringToInt32(arguments[2]->GetToken()->GetText(), &numbers[2]);
            if (!numbers[0] || !numbers[1] || !numbers[2]) {
                StageLog(store).Internal("GoFunctionParamAnalyze");
                return;
            }
            const auto rows = rowsByTable.find(tableNo);
            if (rows == rowsByTable.end()) {
                // A table of execution sequences alone has no state to enter.
                StageLog(store).ReportAt(MessageRow::UnknownJumpStatus, *arguments[0]->GetToken(),
                                         "子表{" + arguments[0]->GetToken()->GetLexedText() +
                                             "}没有状态语句，无法跳转进入");
                return;
            }
            // A state of -1 leaves the choice to the target table and stands for its initial
            // state. Only the local value changes; the argument keeps its -1.
            if (status == NoStatus) {
                const auto table = transferTables.find(tableNo);
                if (table == transferTables.end()) {
                    StageLog(store).Internal();
                    return;
                }
                status = table->second.beginStatus;
            }
            const std::map<int32_t, int32_t>& stateOfLogic = rows->second.stateOfLogic;
            const std::string name = tableName(tableNo);
            // Without a logic number the jump enters a state as a whole, so it is enough that some
            // row of the table has that state. The map is keyed by logic number, hence the search
            // through its values.
            if (logicNo == NoStatus) {
                const bool known = std::any_of(stateOfLogic.begin(), stateOfLogic.end(),
                                               [status](const auto& entry) { return entry.second == status; });
                if (!known) {
                    StageLog(store).ReportAt(MessageRow::UnknownJumpStatus, *arguments[1]->GetToken(),
                                             "子表{" + name + "}不存在状态号{" + std::to_string(status) + "}");
                    return;
                }
                continue;
            }
            // Reported at the jump, which the user mends, naming the row
            // it names and, for a row of another table, that table.
            const std::string number = std::to_string(logicNo);
            const std::string jump = "跳转{" + node->GetToken()->GetLexedText() + "}：";
            const ILanguageDebug::KeywordMap keywords = {{"statusMachineTable", name}, {"logicNo", number}};
            const auto state = stateOfLogic.find(logicNo);
            if (state == stateOfLogic.end()) {
                const ILogic* elsewhere = FindRow(logicNo);
                StageLog(store).ReportAt(
                    MessageRow::UnknownJumpLogicNumber, *arguments[2]->GetToken(),
                    jump + "子表{" + name + "}不存在逻辑编号{" + number + "}" +
                        (elsewhere == nullptr ? std::string() : "，它是表{" + elsewhere->GetTableName() + "}的语句"),
                    keywords);
                return;
            }
            // The row must belong to the state entered. When the state was given as -1, that is
            // the initial state, so a jump to a row of another state has to name that state.
            if (state->second != status) {
                StageLog(store).ReportAt(MessageRow::JumpStatusMismatch, *arguments[2]->GetToken(),
                                         jump + "子表{" + name + "}逻辑编号{" + number + "}的状态不是{" +
                                             std::to_string(status) + "}",
                                         keywords);
                return;
            }
            const auto rowIndex = rows->second.rowIndexOfLogic.find(logicNo);
            if (rowIndex == rows->second.rowIndexOfLogic.end()) {
                StageLog(store).Internal("GoFunctionParamAnalyze");
                return;
            }
            // From here on the argument holds a row index: if logic number 20 has index 1 in its
            // table, "20" becomes "1". A second pass would take that index for a logic number, so
            // this step must run only once.
            arguments[2]->GetToken()->SetText(std::to_string(rowIndex->second));
        }
    }
}

void MakeFileStatusMachine::AddEventItem(int32_t logicNo, int32_t rowIndex, int32_t tableNo)
{
    const auto found = statementEvents.find(logicNo);
    const bool someEvent = found != statementEvents.end() && !found->second.eventVariableIds.empty();
    // One or-term without an event variable could become true with no event to trigger the row, so
    // such a row does not count as triggered even if its other terms have event variables.
    const bool triggered = someEvent && !found->second.orTermWithoutEvent;
    // A row that a jump names can be reached without an event, which excuses it from the check
    // below.
    const bool jumpedTo = std::find(jumpedLogics.begin(), jumpedLogics.end(), logicNo) != jumpedLogics.end();
    if (!triggered && !jumpedTo) {
        ReportNoEvent(logicNo, found == statementEvents.end() ? nullptr : &found->second,
                      "条件中不存在触发事件的变量！");
        return;
    }
    const uint32_t limit = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::LogicAmountPerEvent));
    // A limit of 0 switches the check off. Only a passed check is remembered, which spares the
    // search for the rows that follow.
    if (limit != 0 && !eventsWithinLimit) {
        const std::vector<EventLimitExcess> excesses = FindEventLimitExcesses(limit);
        eventsWithinLimit = excesses.empty();
        if (!excesses.empty()) {
            ReportEventLimitExcess(excesses.front(), limit);
            return;
        }
    }
    // Reached only by a row that a jump names and for which no events were collected; there is
    // nothing to register it under.
    if (found == statementEvents.end())
        return;
    EventItem item;
    item.tableNo = tableNo;
    // The event table refers to the row by its index within the table, not by its logic number.
    item.conditionNo = rowIndex;
    item.vmFileType = static_cast<int32_t>(vmFileType);
    AddToEventTable(item, found->second.eventVariableIds);
}

}  // namespace LanguageV3
