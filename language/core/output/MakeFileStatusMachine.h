#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "compiler/StateSuccessors.h"
#include "model/ILogic.h"
#include "output/LanguageMakeFile.h"
#include "output/StatusTransferTable.h"

namespace LanguageV3 {

// The maker of the state-machine file (VM file types 0 and 1). Every
// statement is a row of a state-machine table: the rows of each table
// become its transfer table, numbered by logic number, with the code of its
// state conditions, row conditions and actions; the rows of state -1 are
// the table's execution sequences, stored under the exit ids they name.
//
// A table may jump into another ("Go", "AsynGo" and their Chinese names),
// which ends with an exit value ("Exit", "退出值"). Each exit value, named
// "table.value", gets an exit id over the whole file; the sequence texts of
// the rows and the conditions of the execution sequences are rewritten to
// exit ids.
class MakeFileStatusMachine : public LanguageMakeFile {
public:
    using LanguageMakeFile::LanguageMakeFile;

protected:
    // Exit key ("table.value") to exit id.
    using ExitValueIds = std::map<std::string, int32_t>;
    // Exit id to the logic number of the table's execution sequence for it.
    using SequenceRows = std::map<int32_t, int32_t>;
    // A row's key among the numbers of its table: logic number + 1, its
    // negative for the false action. 64 bits hold it for every logic
    // number.
    using RowKey = StatusTransferTable::RowKey;
    using Successors = StateSuccessors;

    // The rows of one table as the jumps into it see them.
    struct TableRows {
        std::map<int32_t, int32_t> stateOfLogic;
        std::map<int32_t, int32_t> rowIndexOfLogic;
    };

    // The numbering of one table while its rows are placed: row key to row
    // index, row key (and its negative) to action id, each the map's size
    // when the key came.
    struct TableNumbering {
        std::map<RowKey, int32_t> rows;
        std::map<RowKey, int32_t> actions;
        Successors successors;
    };

    // The base steps, the checks of states and rows, exit values and
    // sequences, the event search, the transfer tables, the jump targets,
    // the Delay calls folded, then the code; from the state check on, the
    // first step that leaves an error ends it.
    void PrepareTables() override;

    // All rows of one state of one table have the same state condition
    // (message 3590 for the first that differs).
    void CheckStatusLogic();
    // States of -1 or more; an execution sequence (state -1) has no next
    // states; a row has a true next state, and a false one exactly when it
    // has a false action (messages 3522, 3524).
    void CheckStatusAndNextStatus();
    // Every jump, those of the delayed statements included, names a state or
    // a row of its table that exists (messages 5801, 5802, 5803); a jump to
    // a row then names the row's index.
    void GoFunctionParamAnalyze();
    // Registers a placed row under the event variables of its condition.
    // A row without them is message 5640 unless a jump names it; message
    // 5600 when an event variable triggers more statements of one
    // condition than "LogicAmountPerEvent" allows.
    void AddEventItem(int32_t logicNo, int32_t rowIndex, int32_t tableNo);

    // Exit ids for the exit-value functions, whose argument becomes the id,
    // those of the delayed statements included. The function ends its
    // branch, which leads to S0 (messages 5624, 5625); in a delayed
    // statement it ends its branch there, and the branch that leads to S0 is
    // that of the row's statement in which the Delay call stands.
    void ExitFunctionAnalyze(ExitValueIds& exitValueIds);
    // Per table, in the order of the logic numbers: the sequence texts of
    // its rows become exit ids, then its execution sequences are numbered
    // and must answer every exit id its sequence texts wait for.
    // A table whose sequences were reported ends the step after it.
    void AnalyzeActionSequence(ExitValueIds& exitValueIds);
    // Notes the tables other than its own (`fromTable`) and the rows that the
    // action jumps to, those of the statements it delays included, and
    // rewrites the sequence text to the exit ids it names of those tables;
    // `tableJumpNames` gets the action's jump targets as written.
    void AnalyzeSequenceDescByGoFunctionForAction(int32_t fromTable, ISyntaxTreeNode* action, std::string& sequence,
                                                  ExitValueIds& exitValueIds, std::vector<std::string>& tableJumpNames);
    // The exit ids, joined by ",", of the parts of a sequence text ("value"
    // or "table.value") among the tables that the action jumps to; "" for
    // an action without jumps, and "" after messages 5620 to 5622.
    std::string ParseSequenceDesc(int32_t rowNo, const std::string& text,
                                  const std::vector<std::string>& jumpTableNames, const ExitValueIds& exitValueIds);
    // The condition of each execution sequence among the table's rows (in
    // ascending logic number), an exit value, becomes its exit id (messages
    // 5460, 5623). The table's execution sequences by exit id.
    SequenceRows AnalyzeExitValue(const std::vector<ILogic*>& rows, const std::vector<std::string>& jumpTableNames,
                                  ExitValueIds& exitValueIds);
    // Every exit id that a sequence text of the table's rows waits for has
    // an execution sequence of the table (message 5620 for the first that
    // has none): the file would wait for an exit value it has no code for.
    void CheckSequencesAnswered(const std::vector<ILogic*>& rows, const SequenceRows& answered,
                                const ExitValueIds& exitValueIds);

    // The transfer table of every table, from its rows of states 0 and more
    // in ascending logic number, with its initial and final state. A table
    // that no other table jumps into is a main table, which the machine
    // starts; a machine without one is message 3588.
    void MakeStatusTables();
    // Numbers the row in its table, notes its next states and appends its
    // transfer row.
    void MakeStatusElements(ILogic* row, TableNumbering& numbering, StatusTransferTable& table);
    // The table's initial state (no predecessor but itself) and final state
    // (a next state without rows, which must be S0); messages 3585 to 3589.
    void FindInitialAndFinalStatus(StatusTransferTable& table, const Successors& successors);
    // Per table: its state information, its transfer rows and the code of
    // its conditions, state conditions, actions and execution sequences.
    void GetLogicPostForSTT();
    void AddLogicData(const std::map<int32_t, StatusTransferTable::Part>& logics, int32_t tableNo, int32_t logicType);

    std::map<int32_t, StatusTransferTable> transferTables;
    std::map<int32_t, TableRows> rowsByTable;
    // The tables that a jump of another table names, and the logic numbers
    // that some jump names, each once, in the order met.
    std::vector<int32_t> jumpedTables;
    std::vector<int32_t> jumpedLogics;
    // The next exit id.
    int32_t exitValueCounter = 0;

private:
    // ExitFunctionAnalyze over one statement of the row's statement `root`:
    // itself, or one delayed in it, for which `delayedOnTrue` tells the
    // branch of `root` that holds the Delay call. False after a message.
    bool ExitFunctionsOf(ISyntaxTreeNode* statement, ISyntaxTreeNode* root, std::optional<bool> delayedOnTrue,
                         ExitValueIds& exitValueIds);
    // The row of the logic number; null when the store has none.
    ILogic* FindRow(int32_t logicNo) const;
    // The statements of the logic number, in statement order. Indexed on
    // first use: the list no longer changes once the delayed statements are
    // taken from it.
    const std::vector<ISyntaxTreeNode*>& StatementsOf(int32_t logicNo);
    // The exit id of the key, a new one (logged) when the key is new.
    int32_t ExitIdOf(const std::string& key, ExitValueIds& exitValueIds);
    std::map<int32_t, std::vector<ISyntaxTreeNode*>> statementsByLogic;
    bool statementsIndexed = false;
    // No event variable passes "LogicAmountPerEvent": known once a row
    // passed the check, which then holds for every row.
    bool eventsWithinLimit = false;
};

}  // namespace LanguageV3
