// Exit values and execution sequences of the state-machine file.

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "compiler/IsJumpFunctionCall.h"
#include "compiler/NodeQueries.h"
#include "compiler/StatementParts.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/MakeFileStatusMachine.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace LanguageV3 {

namespace {

// A call of "Exit" or "退出值" with one argument.
bool IsExitFunctionCall(ISyntaxTreeNode* node)
{
    const IToken& token = *node->GetToken();
    // The token kind is tested first, so a constant or variable spelled like the function is not
    // taken for a call.
    if (token.GetKind() != TokenFunction || node->GetChildren().size() != 1)
        return false;
    return token.GetLexedText() == BuiltinFunctions::Exit || token.GetLexedText() == BuiltinFunctions::ExitChinese;
}

// An exit value is an integer constant; its key is its number, so that "1"
// and "01" name one exit value.
bool ReadExitValue(const std::string& text, int32_t& value)
{
    bool ok = false;
    // The value is assigned even when the conversion fails, so callers must test the result before
    // using it.
    value = ConvertTextToBasicData(text, DataTypeInt32, &ok).GetInt32();
    return ok;
}

// Both the entries and the lookups build their keys here, so they agree: table T with value 7
// gives "T.7".
std::string ExitKey(const std::string& tableName, int32_t value) { return tableName + "." + std::to_string(value); }

// The full-width mark of a part of a sequence that statements would read as
// ASCII (`1，2` is one part, not two), and how to write it; empty when there
// is none.
std::string FoldedMarkHint(const std::string& part)
{
    const std::string mark = FirstFoldedMark(part, *GlobalCommonMethod);
    if (mark.empty())
        return {};
    return "，其中的全角符号{" + mark + "}须写作{" + GlobalCommonMethod->FullWidthToHalfWidth(mark) + "}";
}

// Takes its argument by value because Trim changes the string in place; the caller's text stays as
// written for the messages.
bool IsBlank(std::string text)
{
    GlobalCommonMethod->Trim(text);
    return text.empty();
}

// No action follows the exit-value call in its branch: it is the branch's
// action, or the last of the actions joined there.
bool EndsItsBranch(ISyntaxTreeNode* call)
{
    ISyntaxTreeNode* parent = call->GetParent();
    // A call that is the root, or stands directly under the root or under the node that separates
    // the two branches, is accepted here. What follows deals with a call joined to other actions.
    if (parent == nullptr || IsLexed(parent, OperatorSymbols::Otherwise) || parent->GetParent() == nullptr)
        return true;
    ISyntaxTreeNode* grandparent = parent->GetParent();
    // The join must be the topmost of its branch and the call not its first operand. In
    // join(join(a, b), Exit(1)) the call's grandparent is the condition node, so it passes; in
    // join(join(a, Exit(1)), b) the grandparent is another join, so it fails.
    return (IsLexed(grandparent, OperatorSymbols::Otherwise) || IsLexed(grandparent, OperatorSymbols::Condition)) &&
           !call->IsFirstChild();
}

// A node of the action side stands in the true branch of its statement.
bool OnTrueBranch(ISyntaxTreeNode* node)
{
    // Climbs until the parent is the node that separates the branches; its first child is the true
    // side. A statement without that node has no false branch, so its actions are on the true one.
    for (; node->GetParent() != nullptr; node = node->GetParent()) {
        if (IsLexed(node->GetParent(), OperatorSymbols::Otherwise))
            return node->IsFirstChild();
    }
    return true;
}

// The key of the names that `value` makes with the tables jumped to, when
// exactly one key is known; "" when none is, and `ambiguous` when two are.
std::string FindExitKey(const std::vector<std::string>& jumpTableNames, int32_t value,
                        const std::map<std::string, int32_t>& exitValueIds, bool& ambiguous)
{
    std::string found;
    ambiguous = false;
    for (const std::string& name : jumpTableNames) {
        const std::string key = ExitKey(name, value);
        if (exitValueIds.count(key) == 0)
            continue;
        // The same table can be listed twice when it is jumped to twice, so only a different key
        // makes the value ambiguous. With tables A and B and value 1, a known "A.1" alone is the
        // answer; with "B.1" known as well, there is none.
        if (!found.empty() && key != found) {
            ambiguous = true;
            return "";
        }
        found = key;
    }
    return found;
}

}  // namespace

int32_t MakeFileStatusMachine::ExitIdOf(const std::string& key, ExitValueIds& exitValueIds)
{
    // The emplace keeps the id of a known key, and the counter moves only for a new one. The ids
    // therefore run 0, 1, 2 in the order the keys are first met, across all tables.
    const auto [entry, added] = exitValueIds.emplace(key, exitValueCounter);
    if (added) {
        ++exitValueCounter;
        Log()->Print("退出值:" + key + " --> " + std::to_string(entry->second) + "\n", 0);
    }
    return entry->second;
}

// Covers all statements before any sequence text is read, because a row may wait for an exit value
// of a table whose statements come later in the list.
void MakeFileStatusMachine::ExitFunctionAnalyze(ExitValueIds& exitValueIds)
{
    for (ISyntaxTreeNode* root : *statements) {
        if (!ExitFunctionsOf(root, root, std::nullopt, exitValueIds))
            return;
    }
}

bool MakeFileStatusMachine::ExitFunctionsOf(ISyntaxTreeNode* statement, ISyntaxTreeNode* root,
                                            std::optional<bool> delayedOnTrue, ExitValueIds& exitValueIds)
{
    for (ISyntaxTreeNode* node : visitor->BreadthFirstNodes(statement)) {
        if (ISyntaxTreeNode* delayed = DelayedStatementOf(node)) {
            // The branch is fixed by the outermost Delay call and handed down, since a position
            // inside the delayed tree says nothing about the branch of the row's own statement.
            const bool onTrue = delayedOnTrue.value_or(OnTrueBranch(node));
            if (!ExitFunctionsOf(delayed, root, onTrue, exitValueIds))
                return false;
            continue;
        }
        if (!IsExitFunctionCall(node))
            continue;
        const int32_t rowNo = node->GetToken()->GetRowNo();
        IToken* value = node->GetChildren()[0]->GetToken();
        int32_t number = 0;
        // The argument is still the value as written at this point. It is replaced by the exit id
        // further down, so the same call must not be processed twice.
        if (value->GetKind() != TokenConstant || !ReadExitValue(value->GetText(), number)) {
            StageLog(store).ReportAt(MessageRow::BadExitValue, rowNo, NoPlace,
                                     "退出值函数{" + node->GetToken()->GetLexedText() + "}的参数{" +
                                         value->GetLexedText() + "}不是整数常量！",
                                     {{"tokenValue", value->GetLexedText()}});
            return false;
        }
        if (!EndsItsBranch(node)) {
            StageLog(store).ReportAt(MessageRow::StatementAfterExit, rowNo, NoPlace,
                                     "真动作或假动作的退出值函数后面不能存在语句！");
            return false;
        }
        // The row is looked up through the outer statement, also for a call in a delayed one,
        // because the next states and the table name belong to that row.
        const ILogic* row = FindRow(root->GetToken()->GetLogicNo());
        if (row == nullptr) {
            StageLog(store).Internal("ExitFunctionAnalyze");
            return false;
        }
        const bool onTrue = delayedOnTrue.value_or(OnTrueBranch(node));
        // The exit value is handed over as the table ends, so the branch holding the call must
        // lead to state 0. A call in the true branch of a row with next states 0 and 3 passes; in
        // the false branch it is reported with 3.
        const int32_t next = onTrue ? row->GetTrueNextStatus() : row->GetFalseNextStatus();
        if (next != 0) {
            StageLog(store).ReportAt(MessageRow::ExitNotToS0, rowNo, NoPlace,
                                     std::string(onTrue ? "真动作" : "假动作") + "（包含退出值函数）对应的" +
                                         (onTrue ? "真次态" : "假次态") + "必须为终态S0；实际次态为{" +
                                         std::to_string(next) + "}");
            return false;
        }
        // The key uses the table that contains the call, not the one that jumped to it. If "T.7"
        // is the first key met, the argument "7" becomes "0".
        value->SetText(std::to_string(ExitIdOf(ExitKey(row->GetTableName(), number), exitValueIds)));
    }
    return true;
}

// Handles one table at a time in two passes. The first rewrites the sequence texts and gathers the
// names of all tables jumped to; the second needs that complete list to resolve the conditions of
// the execution sequences.
void MakeFileStatusMachine::AnalyzeActionSequence(ExitValueIds& exitValueIds)
{
    const IData::LogicMap& logics = store->GetLogics();
    // A statement without its row would keep its sequence texts.
    for (ISyntaxTreeNode* root : *statements) {
        if (FindRow(root->GetToken()->GetLogicNo()) == nullptr) {
            StageLog(store).Internal("AnalyzeActionSequence");
            return;
        }
    }
    // The rows of each table, the tables in the order first met.
    std::vector<std::pair<int32_t, std::vector<ILogic*>>> tables;
    std::map<int32_t, std::size_t> tableAt;
    for (const auto& [logicNo, row] : logics) {
        // Maps a table number to its position in the vector. A position stays valid as the vector
        // grows, which a pointer to an element would not.
        const auto [at, added] = tableAt.emplace(row->GetTableNo(), tables.size());
        if (added)
            tables.emplace_back(row->GetTableNo(), std::vector<ILogic*>());
        tables[at->second].second.push_back(row);
    }
    for (const auto& [tableNo, rows] : tables) {
        std::vector<std::string> tableJumpNames;
        for (ILogic* row : rows) {
            for (ISyntaxTreeNode* root : StatementsOf(row->GetNo())) {
                const StatementParts parts = *PartsOf(root);
                std::string sequence = row->GetTrueSequence();
                // The text goes in as written and comes back as exit ids, or empty after a message
                // from the parsing. The names of the tables jumped to accumulate over the whole
                // table.
                AnalyzeSequenceDescByGoFunctionForAction(tableNo, parts.trueAction, sequence, exitValueIds,
                                                         tableJumpNames);
                row->SetTrueSequence(sequence);
                if (parts.falseAction == nullptr) {
                    // A sequence text without an action has no jump whose exit it could wait for.
                    // The loop carries on after this message; the error test after
                    // AnalyzeExitValue ends the step.
                    if (!IsBlank(row->GetFalseSequence()))
                        StageLog(store).ReportAt(MessageRow::BadSequence, row->GetNo(), NoPlace,
                                                 "执行序列描述{" + row->GetFalseSequence() + "}所在的语句{" +
                                                     std::to_string(row->GetNo()) + "}没有假动作");
                    continue;
                }
                sequence = row->GetFalseSequence();
                AnalyzeSequenceDescByGoFunctionForAction(tableNo, parts.falseAction, sequence, exitValueIds,
                                                         tableJumpNames);
                row->SetFalseSequence(sequence);
            }
        }
        const SequenceRows answered = AnalyzeExitValue(rows, tableJumpNames, exitValueIds);
        // Messages from the rows and from AnalyzeExitValue are both caught here. The check that
        // follows would otherwise work on emptied texts and an incomplete map.
        if (Log()->HasError())
            return;
        CheckSequencesAnswered(rows, answered, exitValueIds);
        if (Log()->HasError())
            return;
    }
}

void MakeFileStatusMachine::CheckSequencesAnswered(const std::vector<ILogic*>& rows, const SequenceRows& answered,
                                                   const ExitValueIds& exitValueIds)
{
    for (ILogic* row : rows) {
        for (const std::string* sequence : {&row->GetTrueSequence(), &row->GetFalseSequence()}) {
            for (const std::string& part : GlobalCommonMethod->Split(*sequence, ",", -1)) {
                // The texts already hold exit ids, not the values the user wrote. For a text "0,2"
                // and sequences for id 0 only, id 2 is the one reported.
                const int32_t exitId = GlobalTypeConvert->StringToInt32(part, nullptr);
                if (answered.count(exitId) != 0)
                    continue;
                // The key is only needed to name the value: this runs once.
                const auto named = std::find_if(exitValueIds.begin(), exitValueIds.end(),
                                                [exitId](const auto& entry) { return entry.second == exitId; });
                // Turns the id back into the "table.value" key for the message; the bare number
                // serves if no key has that id.
                const std::string key = named == exitValueIds.end() ? part : named->first;
                StageLog(store).ReportAt(MessageRow::BadSequence, row->GetNo(), NoPlace,
                                         "表{" + row->GetTableName() + "}中没有退出值{" + key + "}的执行序列（语句{" +
                                             std::to_string(row->GetNo()) + "}的执行序列描述等待该退出值）",
                                         {{"statusMachineTable", row->GetTableName()},
                                          {"logicNo", std::to_string(row->GetNo())},
                                          {"tokenValue", key}});
                return;
            }
        }
    }
}

void MakeFileStatusMachine::AnalyzeSequenceDescByGoFunctionForAction(int32_t fromTable, ISyntaxTreeNode* action,
                                                                     std::string& sequence, ExitValueIds& exitValueIds,
                                                                     std::vector<std::string>& tableJumpNames)
{
    // Kept apart from the table's list: a sequence text may refer only to tables that its own
    // action jumps to, whereas the conditions of the execution sequences may refer to those of any
    // action in the table.
    std::vector<std::string> actionJumpNames;
    for (ISyntaxTreeNode* node : NodesWithDelayed(action)) {
        if (!IsJumpFunctionCall(node))
            continue;
        const std::vector<ISyntaxTreeNode*>& arguments = node->GetChildren();
        const std::string& name = arguments[0]->GetToken()->GetLexedText();
        actionJumpNames.push_back(name);
        tableJumpNames.push_back(name);
        bool tableIsNumber = false;
        bool logicIsNumber = false;
        const int32_t tableNo = GlobalTypeConvert->StringToInt32(arguments[0]->GetToken()->GetText(), &tableIsNumber);
        const int32_t logicNo = GlobalTypeConvert->StringToInt32(arguments[JumpRowArgument]->GetToken()->GetText(),
                                                                 &logicIsNumber);
        if (!tableIsNumber || !logicIsNumber) {
            StageLog(store).Internal("AnalyzeSequenceDescByGoFunctionForAction");
            return;
        }
        // A table that jumps into itself is still entered from nowhere else.
        if (tableNo != fromTable)
            AppendOnce(jumpedTables, tableNo);
        // Noted for jumps within the table too, because AddEventItem accepts a row without an
        // event when any jump names it. A jump that names no row contributes its -1.
        AppendOnce(jumpedLogics, logicNo);
    }
    sequence = ParseSequenceDesc(action->GetToken()->GetRowNo(), sequence, actionJumpNames, exitValueIds);
}

// Resolves each part to a key and the key to its exit id. With jumps to A and B and ids 0 for
// "A.1" and 3 for "B.2", the text "1, B.2" gives "0,3", provided "B.1" is not known.
std::string MakeFileStatusMachine::ParseSequenceDesc(int32_t rowNo, const std::string& text,
                                                     const std::vector<std::string>& jumpTableNames,
                                                     const ExitValueIds& exitValueIds)
{
    // Reports and yields the empty string, so each failing check can return in one statement. An
    // empty result is thus also valid output, and callers tell a failure by the logged error.
    const auto report = [&](int index, const std::string& message) {
        StageLog(store).ReportAt(index, rowNo, NoPlace, message);
        return std::string();
    };
    if (jumpTableNames.empty()) {
        // The sequences wait for the exit values of the tables an action
        // jumps to: an action without jumps has none to wait for.
        if (!IsBlank(text))
            return report(MessageRow::BadSequence, "执行序列描述{" + text + "}所在的动作没有跳转");
        return "";
    }
    std::string written;
    for (std::string part : GlobalCommonMethod->Split(text, ",", -1)) {
        GlobalCommonMethod->Trim(part);
        std::string key;
        std::string tableName;
        std::string value = part;
        // Splitting at the last dot lets the table name itself contain dots.
        const std::size_t dot = part.rfind('.');
        if (dot != std::string::npos) {
            tableName = part.substr(0, dot);
            if (std::find(jumpTableNames.begin(), jumpTableNames.end(), tableName) == jumpTableNames.end())
                return report(MessageRow::SequenceTableMismatch,
                              "执行序列描述{" + text + "}中{" + part + "}使用了该动作中未出现的表名");
            value = part.substr(dot + 1);
        } else if (jumpTableNames.size() == 1) {
            // With a single jump the table is beyond doubt and the value can stand alone. With
            // more, the name stays empty and the known exit values have to decide.
            tableName = jumpTableNames.front();
        }
        int32_t number = 0;
        if (!GlobalCommonMethod->IsInteger(value) || !ReadExitValue(value, number))
            return report(MessageRow::BadSequence,
                          "执行序列描述{" + text + "}中的{" + part + "}不是整数" + FoldedMarkHint(part));
        if (!tableName.empty()) {
            key = ExitKey(tableName, number);
        } else {
            bool ambiguous = false;
            key = FindExitKey(jumpTableNames, number, exitValueIds, ambiguous);
            if (ambiguous)
                return report(MessageRow::AmbiguousSequenceExit, "执行序列描述{" + text + "}存在不明确的退出值");
        }
        // FindExitKey yields an empty key when none of the tables has the value; that key is not
        // in the map either, so both cases end in the same message.
        const auto exit = exitValueIds.find(key);
        if (exit == exitValueIds.end())
            return report(MessageRow::BadSequence, "执行序列描述{" + text + "}中{" + part + "}不是所跳转子表的退出值");
        written += (written.empty() ? "" : ",") + std::to_string(exit->second);
    }
    return written;
}

// Runs after the table's sequence texts have been rewritten. The empty map returned after a
// message looks like a table without execution sequences, so the caller must test the log before
// using it.
MakeFileStatusMachine::SequenceRows MakeFileStatusMachine::AnalyzeExitValue(
    const std::vector<ILogic*>& rows, const std::vector<std::string>& jumpTableNames, ExitValueIds& exitValueIds)
{
    // The table runs one execution sequence on each exit id.
    SequenceRows sequenceOfExitId;
    for (ILogic* row : rows) {
        if (row->GetStatus() != NoStatus)
            continue;
        const int32_t logicNo = row->GetNo();
        for (ISyntaxTreeNode* root : StatementsOf(logicNo)) {
            ISyntaxTreeNode* condition = PartsOf(root)->conditions;
            IToken* token = condition->GetToken();
            int32_t number = 0;
            // The condition must be a lone integer constant, since it only names the exit value
            // the sequence answers; an expression would have no single id.
            if (!condition->IsLeaf() || token->GetKind() != TokenConstant || !ReadExitValue(token->GetText(), number)) {
                StageLog(store).Report(MessageRow::UnprocessableSequenceCondition, "执行序列语句的条件不符合规则！");
                return {};
            }
            const std::string& written = token->GetLexedText();
            // The number comes from the token's text but the table name from the text as lexed,
            // where it precedes the last dot.
            const std::size_t dot = written.rfind('.');
            // The bare number remains the key when the table jumps nowhere, or when none of
            // several tables jumped to has the value. ExitIdOf then gives it an id of its own,
            // separate from any "table.value" key.
            std::string key = std::to_string(number);
            if (dot != std::string::npos) {
                key = ExitKey(written.substr(0, dot), number);
            } else if (jumpTableNames.size() == 1) {
                // With B as the only table jumped to, condition 1 becomes "B.1" and so gets the
                // same id as an Exit(1) in B.
                key = ExitKey(jumpTableNames.front(), number);
            } else if (jumpTableNames.size() >= 2) {
                bool ambiguous = false;
                const std::string found = FindExitKey(jumpTableNames, number, exitValueIds, ambiguous);
                if (ambiguous) {
                    StageLog(store).ReportAt(MessageRow::AmbiguousConditionExit, root->GetToken()->GetRowNo(), NoPlace,
                                             "执行序列中的条件存在不明确的退出值{" + written + "}");
                    return {};
                }
                if (!found.empty())
                    key = found;
            }
            const int32_t exitId = ExitIdOf(key, exitValueIds);
            const auto [first, added] = sequenceOfExitId.emplace(exitId, logicNo);
            // Several statements may share one logic number and so one exit id; only a different
            // row claiming the same id is a conflict.
            if (!added && first->second != logicNo) {
                const std::string rows = "{" + std::to_string(first->second) + "}与{" + std::to_string(logicNo) + "}";
                StageLog(store).ReportAt(
                    MessageRow::UnprocessableSequenceCondition, logicNo, NoPlace,
                    "表{" + row->GetTableName() + "}的执行序列" + rows + "的条件是同一退出值{" + key + "}",
                    {{"statusMachineTable", row->GetTableName()}, {"logicNo", std::to_string(logicNo)}});
                return {};
            }
            // Replaced last, after the messages above have had their chance. From here the
            // condition is compared by exit id, so this text must not be read as an exit value
            // again.
            token->SetText(std::to_string(exitId));
        }
    }
    return sequenceOfExitId;
}

}  // namespace LanguageV3
