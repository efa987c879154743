/*
 * Brings statement trees into the form the later stages expect: a condition with an action part,
 * parallel chains between start and end calls, and timeout comparisons on a timer variable.
 * Generate does this for one statement at a time and collects a Timer for each timeout that
 * belongs to a state. StartTimers then goes over all statements and inserts the calls that start
 * those timers, so it must run after Generate has handled every statement. Errors travel through
 * the store's log, which HasError reads between the steps.
 */
#include "compiler/ContextSemanticAnalyzer.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "compiler/DelayCall.h"
#include "compiler/IsJumpFunctionCall.h"
#include "compiler/NodeQueries.h"
#include "compiler/StateSuccessors.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeTranslater.h"
#include "compiler/SyntaxTreeVistor.h"
#include "compiler/TimeSemanticAnalyzer.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/ILogic.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "model/Token.h"
#include "store/Data.h"
#include "store/IMidVariable.h"
#include "store/StageLog.h"

using namespace OperatorSymbols;

namespace {

constexpr int TimerEventType = 2;
const char* const TimeoutWord = "超时";

std::unique_ptr<ISyntaxTreeNode> MakeNode(const std::string& text, int32_t kind, int32_t pos, int32_t rowNo,
                                          int32_t logicNo)
{
    return std::unique_ptr<ISyntaxTreeNode>(newSyntaxTreeNode(new Token(text, pos, rowNo, logicNo, kind), nullptr));
}

// A node made beside `beside`, taking its place, row and logic number: a
// message about the node points at the user's word.
std::unique_ptr<ISyntaxTreeNode> MakeNodeBeside(const std::string& text, int32_t kind, const ISyntaxTreeNode* beside)
{
    const IToken* token = beside->GetToken();
    return MakeNode(text, kind, token->GetPos(), token->GetRowNo(), token->GetLogicNo());
}

// The first node becomes child 0 and the second child 1 of a new join. The order matters, because
// operands are read by index throughout.
void Join(ISyntaxTreeNode* join, std::unique_ptr<ISyntaxTreeNode> first, std::unique_ptr<ISyntaxTreeNode> second)
{
    AttachChild(join, std::move(first));
    AttachChild(join, std::move(second));
}

// Puts `join` in node's place with node and `other` below it, node first when
// `nodeFirst`. The tree stays as it is when node hangs below no parent.
void JoinInPlace(ISyntaxTreeNode* node, std::unique_ptr<ISyntaxTreeNode> join, std::unique_ptr<ISyntaxTreeNode> other,
                 bool nodeFirst)
{
    // On success the tree holds join and `replaced` owns the old node, so join is released only
    // after the check. On failure both new nodes are freed on return.
    std::unique_ptr<ISyntaxTreeNode> replaced = ReplaceNode(node, join.get());
    if (!replaced) {
        return;
    }
    ISyntaxTreeNode* joined = join.release();
    if (nodeFirst) {
        Join(joined, std::move(replaced), std::move(other));
    } else {
        Join(joined, std::move(other), std::move(replaced));
    }
}

// The first action of an action part joined by ";".
ISyntaxTreeNode* FirstAction(ISyntaxTreeNode* part)
{
    // The chain "a; b; c" is ((a; b); c): the descent ends at (a; b), and its child 0 is a. A part
    // that is a single action is returned itself.
    if (part->GetChildren().size() >= 2 && IsLexed(part, Simultaneous) &&
        IsLexed(part->GetChildren()[0], Simultaneous)) {
        part = DescendSameOperator(part, Simultaneous, true);
    }
    if (IsLexed(part, Simultaneous) && !part->GetChildren().empty()) {
        part = part->GetChildren()[0];
    }
    return part;
}

// The search runs on wide characters, so a match cannot begin inside a multi-byte character. It is
// a broad test: "超时1" passes here and is sorted out by RewriteTimeout.
bool ContainsTimeoutWord(const std::string& text)
{
    const std::wstring wide = GlobalCommonMethod->StringToWString(text);
    return wide.find(GlobalCommonMethod->StringToWString(TimeoutWord)) != std::wstring::npos;
}

bool HasSequenceOrAssignment(const std::vector<ISyntaxTreeNode*>& nodes)
{
    return std::any_of(nodes.begin(), nodes.end(), [](const ISyntaxTreeNode* node) {
        return IsLexed(node, Simultaneous) || IsLexed(node, Assign);
    });
}

}  // namespace

// Follows child 0 or child 1 while both node and child carry `op`, and returns the last operator
// of the run, not its operand. For ((a; b); c) with firstChildren the result is (a; b); a node
// with another operator comes back unchanged.
ISyntaxTreeNode* DescendSameOperator(ISyntaxTreeNode* node, const std::string& op, bool firstChildren)
{
    while (node->GetChildren().size() >= 2) {
        ISyntaxTreeNode* child = firstChildren ? node->GetChildren()[0] : node->GetChildren()[1];
        if (node->GetToken()->GetLexedText() != op || child->GetToken()->GetLexedText() != op) {
            return node;
        }
        node = child;
    }
    return node;
}

// Tells by shape alone whether ShapeStatement has nothing left to wrap: the condition must be an
// And of exactly two parenthesized operands. The operands' values are not looked at.
bool IsConditionWrapped(ISyntaxTreeNode* root)
{
    if (!IsLexed(root, Condition) || root->GetChildren().empty()) {
        return false;
    }
    ISyntaxTreeNode* condition = root->GetChildren()[0];
    if (!IsLexed(condition, And) || condition->GetChildren().size() != 2) {
        return false;
    }
    return condition->GetChildren()[0]->IsParenthesized() && condition->GetChildren()[1]->IsParenthesized();
}

namespace LanguageV3 {

ContextSemanticAnalyzer::ContextSemanticAnalyzer(IData* store)
    : store(store), data(dynamic_cast<Data*>(store)), visitor(std::make_unique<SyntaxTreeVistor>(store)),
      translater(std::make_unique<SyntaxTreeTranslater>(store))
{}

ContextSemanticAnalyzer::~ContextSemanticAnalyzer() = default;

void ContextSemanticAnalyzer::SetGeneratorNames(const std::vector<std::string>& names) { generatorNames = names; }

// Helpers such as RewriteParallel return nothing, so this is how Generate learns that one of them
// has reported an error.
bool ContextSemanticAnalyzer::HasError() const { return store->GetLanguageDebug()->HasError(); }

// A store that is no Data counts as a state machine.
bool ContextSemanticAnalyzer::IsStateMachine() const { return data == nullptr || data->IsStateMachineFile(); }

// Shapes the statement first, because the two rewrites after it look for the action part in child
// 1 of a Condition root. A null root is no error; false means that an error has been logged.
bool ContextSemanticAnalyzer::Generate(ISyntaxTreeNode* root, Statements* statements)
{
    if (root == nullptr) {
        return true;
    }
    ISyntaxTreeNode* shaped = root;
    if (std::unique_ptr<ISyntaxTreeNode> newRoot = ShapeStatement(root)) {
        // The new root goes into the statements at once, so that the tree is
        // owned there whatever happens next.
        const int32_t index = statements != nullptr ? translater->IndexOf(*statements, root) : -1;
        if (index < 0) {
            // Only the caller's own statements can take a new root.
            newRoot->RemoveChild(root);
            // The caller keeps root, so it must not be left pointing at a parent that is destroyed
            // on return.
            root->SetParent(nullptr);
            StageLog(store).Internal();
            return false;
        }
        // An index of 0 or more implies that statements is not null. The new root takes the old
        // one's slot, so statement indexes stay valid for StartTimers, which compares them with
        // those of the delayed statements.
        shaped = newRoot.release();
        (*statements)[index] = shaped;
    }
    if (HasError()) {
        return false;
    }
    RewriteParallel(shaped);
    if (HasError()) {
        return false;
    }
    // Without this name in the list from SetGeneratorNames, timeout words stay as they are and no
    // Timer is recorded, which leaves StartTimers with nothing to do.
    if (std::find(generatorNames.begin(), generatorNames.end(), GeneratorNames::Timeout) != generatorNames.end()) {
        RewriteTimeout(shaped);
    }
    return !HasError();
}

// Returns a new root when one had to be made, otherwise null with the changes made in place. In a
// state-machine row that has a state, the bare action A first becomes Condition(1, A) and then
// Condition((1) And (1), A); a condition X becomes (X) And (1). A row without a state gets the
// Condition root but no And.
std::unique_ptr<ISyntaxTreeNode> ContextSemanticAnalyzer::ShapeStatement(ISyntaxTreeNode* root)
{
    const int32_t rowNo = root->GetToken()->GetRowNo();
    const int32_t logicNo = root->GetToken()->GetLogicNo();
    const bool stateMachine = IsStateMachine();

    std::unique_ptr<ISyntaxTreeNode> newRoot;
    if (!IsLexed(root, Condition)) {
        // Outside a state machine a statement without a condition keeps its form; one with a
        // condition is still wrapped below.
        if (!stateMachine) {
            return nullptr;
        }
        std::unique_ptr<ISyntaxTreeNode> always = MakeNode("1", TokenConstant, -1, rowNo, logicNo);
        always->SetParenthesized(true);
        newRoot = MakeNode(Condition, TokenOperator, -1, rowNo, logicNo);
        AttachChild(newRoot.get(), std::move(always));
        // The caller's statement until the new root takes its place.
        newRoot->AddChild(root);
        root = newRoot.get();
    }
    if (stateMachine) {
        const IData::LogicMap& logics = store->GetLogics();
        const auto logic = logics.find(logicNo);
        if (logic == logics.end()) {
            StageLog(store).Internal();
            // The new root is handed back even after the error, since the caller's statement
            // already hangs below it. Generate stores it and then stops at HasError.
            return newRoot;
        }
        if (logic->second->GetStatus() == NoStatus) {
            return newRoot;
        }
    }
    if (IsConditionWrapped(root) || root->GetChildren().empty()) {
        return newRoot;
    }
    ISyntaxTreeNode* condition = root->GetChildren()[0];
    // The parentheses keep a condition with a weaker operator together under the new And. They are
    // also the mark IsConditionWrapped looks for, so a second pass adds nothing.
    condition->SetParenthesized(true);
    std::unique_ptr<ISyntaxTreeNode> always = MakeNode("1", TokenConstant, -1, rowNo, logicNo);
    always->SetParenthesized(true);
    JoinInPlace(condition, MakeNode(And, TokenOperator, -1, rowNo, logicNo), std::move(always), true);
    return newRoot;
}

// Encloses each chain of parallel actions in a start and an end call that belong to the same
// chain. ((a And b) And c) becomes ((((StartParallel And a) And b) And c) And EndParallel).
void ContextSemanticAnalyzer::RewriteParallel(ISyntaxTreeNode* root)
{
    if (!IsLexed(root, Condition) || root->GetChildren().size() < 2) {
        return;
    }
    // The list is taken before the tree changes, so the And nodes inserted below are not visited
    // as chains of their own.
    const std::vector<ISyntaxTreeNode*> nodes = visitor->GetPostOrderNodes(root->GetChildren()[1]);
    for (ISyntaxTreeNode* chain : nodes) {
        ISyntaxTreeNode* parent = chain->GetParent();
        // Only the topmost And of a chain passes. The inner ones have an And as parent and are
        // covered by the work on the top one.
        if (chain->GetToken()->GetKind() != TokenOperator || !IsLexed(chain, And) || parent == nullptr ||
            IsLexed(parent, And)) {
            continue;
        }
        const IToken* token = chain->GetToken();
        ISyntaxTreeNode* innermost = chain;
        if (chain->GetChildren().size() >= 2 && IsLexed(chain->GetChildren()[0], And)) {
            innermost = DescendSameOperator(chain, And, true);
        }
        // A ";" or an assignment anywhere below the chain is refused, not just among its direct
        // operands. The innermost And must have two operands, because its child 0 is where the
        // start call goes.
        if (HasSequenceOrAssignment(visitor->GetPostOrderNodes(chain)) || innermost->GetChildren().size() != 2) {
            StageLog(store).ReportAt(MessageRow::BadParallel, *token, "语义分析：并行执行语法错误！");
            return;
        }
        const int32_t index = translater->IndexOf(parent->GetChildren(), chain);
        if (index < 0 || index >= static_cast<int32_t>(parent->GetChildren().size())) {
            StageLog(store).InternalAt(token->GetRowNo(), NoPlace);
            return;
        }
        JoinInPlace(innermost->GetChildren()[0], MakeNodeBeside(And, TokenOperator, chain),
                    MakeNodeBeside(BuiltinFunctions::StartParallel, TokenFunction, chain), false);
        JoinInPlace(chain, MakeNodeBeside(And, TokenOperator, chain),
                    MakeNodeBeside(BuiltinFunctions::EndParallel, TokenFunction, chain), true);
    }
}

// Returns the id of the timer variable, made on first use and then shared by every row of the
// table, or -1 once an error has been logged.
int32_t ContextSemanticAnalyzer::TimerVariableId(const std::string& timerName, const IToken& timeout)
{
    // This lookup has to come before the check for project names: after AddVariable the store
    // knows the timer's name too, and the second timeout of a table could be taken for a
    // duplicate.
    const auto made = timerIds.find(timerName);
    if (made != timerIds.end()) {
        return made->second;
    }
    // A name of the project's is no timer: taking it would make the user's
    // variable the timer.
    if (store->GetNamedObjects().count(timerName) != 0) {
        StageLog(store).ReportAt(MessageRow::DuplicateVariable, timeout,
                                 "超时{" + timeout.GetLexedText() + "}的定时器变量{" + timerName +
                                     "}与变量表中的名称重复！",
                                 {{"variableName", timerName}});
        return -1;
    }
    // The store gives it the largest id in use plus one, so that it never
    // takes the id of a variable of the project.
    if (!store->AddVariable(ObjectIds::VirtualMachine, timerName, timerName, TimerEventType, DataTypeFloat, "", "0")) {
        // AddVariable may have logged the reason already; the internal error is added only if
        // there is none.
        if (!HasError()) {
            StageLog(store).Internal();
        }
        return -1;
    }
    const int32_t id = store->GetVariableByName(timerName)->GetId();
    timerIds.emplace(timerName, id);
    return id;
}

// In a row of table T, "超时 > 5" becomes a comparison with the float variable "超时_T". The row's
// action parts get a stop call in front, and a Timer keeps a copy of the 5 for StartTimers. The
// table is that of the leaf's row, whatever stands before a dot in the word.
void ContextSemanticAnalyzer::RewriteTimeout(ISyntaxTreeNode* root)
{
    // Collected up front, so the leaves of inserted stop calls are not visited.
    const std::vector<ISyntaxTreeNode*> leaves = visitor->LeavesBreadthFirst(root);
    for (ISyntaxTreeNode* leaf : leaves) {
        IToken* token = leaf->GetToken();
        ISyntaxTreeNode* comparison = leaf->GetParent();
        if (!ContainsTimeoutWord(token->GetText()) || comparison == nullptr ||
            !IsRelationalOperator(comparison->GetToken()->GetText())) {
            continue;
        }
        const int32_t index = translater->IndexOf(comparison->GetChildren(), leaf);
        if ((index != 0 && index != 1) || comparison->GetChildren().size() != 2) {
            StageLog(store).Internal();
            return;
        }
        // The word may stand on either side: index 0 gives operand 1 and index 1 gives operand 0,
        // so "5 < 超时" yields the duration 5 as well.
        ISyntaxTreeNode* duration = comparison->GetChildren()[1 - index];
        const std::vector<std::string> parts = GlobalCommonMethod->Split(token->GetText(), ".", -1);
        // The last part between dots must be the timeout word exactly: "T.超时" is taken, while
        // "超时1" is left for other analyzers.
        if ((token->GetKind() != TokenUnknown && token->GetKind() != TokenNamedValue) || parts.empty() ||
            parts.back() != TimeoutWord) {
            continue;
        }
        // Only a row of a state-machine table has a timer (no row leads
        // into a statement of another file), and only a statement with "@"
        // an action part for the stop call; every row of a state-machine
        // table has one by now.
        if (!IsStateMachine() || !IsLexed(root, Condition)) {
            StageLog(store).ReportAt(MessageRow::TimeoutWithoutPredecessor, *token,
                                     "超时{" + token->GetText() + "}只能用于状态机表中的语句！",
                                     {{"tokenValue", token->GetText()}});
            return;
        }
        const IData::LogicMap& logics = store->GetLogics();
        const auto logic = logics.find(token->GetLogicNo());
        if (logic == logics.end()) {
            StageLog(store).Internal();
            return;
        }
        const int32_t tableNo = logic->second->GetTableNo();
        const std::string timerName = GlobalCommonMethod->Format("超时_%s", logic->second->GetTableName().c_str());
        const int32_t variableId = TimerVariableId(timerName, *token);
        if (variableId < 0) {
            return;
        }
        token->SetText(timerName);
        token->SetKind(TokenNamedValue);
        // The same type that TimerVariableId gives the variable in the store.
        leaf->SetDataType(DataTypeFloat);

        // A statement without an action part has no place for the stop call.
        if (root->GetChildren().size() >= 2) {
            ISyntaxTreeNode* actions = root->GetChildren()[1];
            // Each branch needs its own stop call, since a run of the statement takes only one of
            // them.
            if (IsLexed(actions, Otherwise) && actions->GetChildren().size() == 2) {
                ISyntaxTreeNode* whenFalse = actions->GetChildren()[1];
                InsertStopTimer(FirstAction(actions->GetChildren()[0]), tableNo);
                InsertStopTimer(FirstAction(whenFalse), tableNo);
            } else {
                InsertStopTimer(FirstAction(actions), tableNo);
            }
        }
        // A row of no state leads nowhere: nothing starts its timer.
        if (logic->second->GetStatus() != NoStatus) {
            // The Timer carries the state whose entry has to start it, and the statement's logic
            // number and position for a later message. The duration is copied, so the Timer does
            // not depend on the statement's tree.
            timers.push_back(Timer{logic->second->GetTableName(), tableNo, logic->second->GetStatus(),
                                   root->GetToken()->GetLogicNo(), root->GetToken()->GetPos(), variableId,
                                   std::unique_ptr<ISyntaxTreeNode>(duration->DeepCopy()), false});
        }
    }
}

// Replaces the action with "StopTimer(tableNo); action". Callers pass the result of FirstAction,
// which puts the stop ahead of the whole part.
void ContextSemanticAnalyzer::InsertStopTimer(ISyntaxTreeNode* action, int32_t tableNo)
{
    std::unique_ptr<ISyntaxTreeNode> stop = MakeNodeBeside(BuiltinFunctions::StopTimer, TokenFunction, action);
    AttachChild(stop.get(), MakeNodeBeside(IntToText(tableNo), TokenConstant, action));
    JoinInPlace(action, MakeNodeBeside(Simultaneous, TokenOperator, action), std::move(stop), false);
}

// Builds the call with table number, variable id and duration, in that order. The duration is
// copied again for each call, because several statements may start the same timer.
std::unique_ptr<ISyntaxTreeNode> ContextSemanticAnalyzer::StartTimerCall(const ISyntaxTreeNode* beside,
                                                                         const Timer& timer) const
{
    std::unique_ptr<ISyntaxTreeNode> start = MakeNodeBeside(BuiltinFunctions::StartTimer, TokenFunction, beside);
    AttachChild(start.get(), MakeNodeBeside(IntToText(timer.tableNo), TokenConstant, beside));
    AttachChild(start.get(), MakeNodeBeside(IntToText(timer.variableId), TokenConstant, beside));
    AttachChild(start.get(), std::unique_ptr<ISyntaxTreeNode>(timer.duration->DeepCopy()));
    return start;
}

// Puts a start call wherever a timer's state is entered. For a timer of table T in state 20, a row
// of T whose next state is 20 gets the call at the end of that branch, and a jump to state 20 of T
// gets it just before the jump. False means an error was logged, which includes a timer that
// nothing starts.
bool ContextSemanticAnalyzer::StartTimers(Statements& statements)
{
    if (timers.empty()) {
        return true;
    }
    const IData::LogicMap& logics = store->GetLogics();
    const TableInitialStates initialStates = InitialStatesByTable(logics);
    const std::set<std::size_t> delayed = DelayedStatementIndexes(*store);
    // The timers by table name, each table's in the order they were made.
    std::map<std::string, std::vector<std::size_t>> timersOfTable;
    for (std::size_t index = 0; index < timers.size(); ++index) {
        timersOfTable[timers[index].tableName].push_back(index);
    }
    for (std::size_t index = 0; index < statements.size(); ++index) {
        ISyntaxTreeNode* statement = statements[index];
        if (statement == nullptr) {
            continue;
        }
        const auto row = logics.find(statement->GetToken()->GetLogicNo());
        if (row == logics.end()) {
            StageLog(store).Internal();
            return false;
        }
        // The timers that the statement may start, in the order they were
        // made: those of its row's table, unless it is a delayed statement,
        // which is none of its row's actions, and those of the tables it
        // jumps to.
        std::set<std::size_t> candidates;
        const auto addTimersOf = [&timersOfTable, &candidates](const std::string& tableName) {
            const auto found = timersOfTable.find(tableName);
            if (found != timersOfTable.end()) {
                candidates.insert(found->second.begin(), found->second.end());
            }
        };
        const bool rowActions = delayed.count(index) == 0;
        if (rowActions) {
            addTimersOf(row->second->GetTableName());
        }
        // Gathered before any insertion. The pointers stay usable afterwards, because JoinInPlace
        // moves existing nodes and does not copy them.
        std::vector<ISyntaxTreeNode*> jumps;
        for (ISyntaxTreeNode* node : visitor->GetPostOrderNodes(statement)) {
            if (IsJumpFunctionCall(node)) {
                jumps.push_back(node);
                addTimersOf(node->GetChildren()[0]->GetToken()->GetLexedText());
            }
        }
        // The set holds each timer once, even if a row jumps within its own table, and yields them
        // in the order they were made.
        for (const std::size_t candidate : candidates) {
            Timer& timer = timers[candidate];
            // A row does not start its own timer through its next state, even when it stays in
            // that state; a jump inside it still can.
            if (rowActions && row->second->GetTableName() == timer.tableName && row->first != timer.logicNo) {
                StartAfterLeadingActions(statement, *row->second, timer);
            }
            if (!StartBeforeJumps(jumps, initialStates, timer)) {
                return false;
            }
        }
    }
    // Checked only after all statements, since the one that enters the state may stand anywhere in
    // the list.
    for (const Timer& timer : timers) {
        if (!timer.started) {
            StageLog(store).ReportAt(MessageRow::TimeoutWithoutPredecessor, timer.logicNo, timer.pos,
                                     "超时没有前置语句！");
            return false;
        }
    }
    return true;
}

// Inserts a start before each jump that enters the timer's table in the timer's state. False only
// after an insertion has logged an error.
bool ContextSemanticAnalyzer::StartBeforeJumps(const std::vector<ISyntaxTreeNode*>& jumps,
                                               const TableInitialStates& initialStates, Timer& timer)
{
    for (ISyntaxTreeNode* jump : jumps) {
        const std::string& tableName = jump->GetChildren()[0]->GetToken()->GetLexedText();
        if (tableName != timer.tableName) {
            continue;
        }
        // A state that is no integer is refused when the jump is checked.
        bool isNumber = false;
        const int32_t target = ConvertTextToBasicData(jump->GetChildren()[JumpStateArgument]->GetToken()->GetText(),
                                                      DataTypeInt32, &isNumber)
                                   .GetInt32();
        std::optional<int32_t> entered = target;
        // A jump to NoStatus enters the table's initial state. If none is known, `entered` is
        // empty, which equals no status, so the jump starts nothing.
        if (target == NoStatus) {
            const auto initial = initialStates.find(tableName);
            entered = initial != initialStates.end() ? initial->second : std::nullopt;
        }
        if (!isNumber || entered != timer.status) {
            continue;
        }
        InsertStartTimerBeforeJump(jump, timer);
        if (HasError()) {
            return false;
        }
        timer.started = true;
    }
    return true;
}

// Compares the row's next states with the timer's state and appends the start to the matching
// branch. A statement without an action part is left unchanged.
void ContextSemanticAnalyzer::StartAfterLeadingActions(ISyntaxTreeNode* statement, const ILogic& row, Timer& timer)
{
    if (!IsLexed(statement, Condition) || statement->GetChildren().size() < 2) {
        return;
    }
    ISyntaxTreeNode* actions = statement->GetChildren()[1];
    if (IsLexed(actions, Otherwise) && actions->GetChildren().size() == 2) {
        ISyntaxTreeNode* whenTrue = actions->GetChildren()[0];
        ISyntaxTreeNode* whenFalse = actions->GetChildren()[1];
        if (row.GetTrueNextStatus() == timer.status) {
            AppendStartTimer(whenTrue, timer);
            timer.started = true;
        }
        // No else here: both branches may lead to the same state, and then each needs its own
        // start.
        if (row.GetFalseNextStatus() == timer.status) {
            AppendStartTimer(whenFalse, timer);
            timer.started = true;
        }
    } else if (row.GetTrueNextStatus() == timer.status) {
        AppendStartTimer(actions, timer);
        timer.started = true;
    }
}

// Adds the start as the last action of the part. ((a; b); c) is joined as a whole to (((a; b); c);
// start), while (a; (b; c)) is entered on the right and becomes (a; ((b; c); start)).
void ContextSemanticAnalyzer::AppendStartTimer(ISyntaxTreeNode* part, const Timer& timer)
{
    ISyntaxTreeNode* target = part;
    if (part->GetChildren().size() >= 2 && IsLexed(part, Simultaneous) &&
        IsLexed(part->GetChildren()[1], Simultaneous)) {
        target = DescendSameOperator(part->GetChildren()[1], Simultaneous, false);
    }
    JoinInPlace(target, MakeNodeBeside(Simultaneous, TokenOperator, target), StartTimerCall(target, timer), true);
}

// The start must run before the jump, and how it is inserted depends on where the jump hangs in
// its parent.
void ContextSemanticAnalyzer::InsertStartTimerBeforeJump(ISyntaxTreeNode* jump, const Timer& timer)
{
    ISyntaxTreeNode* parent = jump->GetParent();
    if (IsLexed(parent, Condition) || IsLexed(parent, Otherwise) ||
        (IsLexed(parent, Simultaneous) && parent->GetChildren()[0] == jump)) {
        // A jump that stands alone or first becomes (start; jump). It is then child 1 of a ";", so
        // a second timer for it takes the next branch and the starts keep their order.
        JoinInPlace(jump, MakeNodeBeside(Simultaneous, TokenOperator, jump), StartTimerCall(jump, timer), false);
    } else if (IsLexed(parent, Simultaneous) && parent->GetChildren().size() >= 2 && parent->GetChildren()[1] == jump) {
        // The start goes behind everything on the left: ((a; b); jump) becomes (((a; b); start);
        // jump).
        JoinInPlace(parent->GetChildren()[0], MakeNodeBeside(Simultaneous, TokenOperator, jump),
                    StartTimerCall(jump, timer), true);
    } else {
        // Among parallel actions the jump has no place before it.
        const IToken& token = *jump->GetToken();
        StageLog(store).ReportAt(MessageRow::BadParallel, token,
                                 "跳转{" + token.GetLexedText() + "}在并行执行中，无法在其前启动超时计时！",
                                 {{"tokenValue", token.GetLexedText()}});
    }
}

}  // namespace LanguageV3
