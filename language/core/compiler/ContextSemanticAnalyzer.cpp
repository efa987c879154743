#include "compiler/ContextSemanticAnalyzer.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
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

// A node made beside `beside`, taking its row and logic number.
std::unique_ptr<ISyntaxTreeNode> MakeNodeBeside(const std::string& text, int32_t kind, const ISyntaxTreeNode* beside)
{
    const IToken* token = beside->GetToken();
    return MakeNode(text, kind, 0, token->GetRowNo(), token->GetLogicNo());
}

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
    if (part->GetChildren().size() >= 2 && IsLexed(part, Simultaneous) &&
        IsLexed(part->GetChildren()[0], Simultaneous)) {
        part = DescendSameOperator(part, Simultaneous, true);
    }
    if (IsLexed(part, Simultaneous) && !part->GetChildren().empty()) {
        part = part->GetChildren()[0];
    }
    return part;
}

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

bool ContextSemanticAnalyzer::HasError() const { return store->GetLanguageDebug()->HasError(); }

bool ContextSemanticAnalyzer::IsStateMachine() const { return data == nullptr || data->IsStateMachineFile(); }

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
            root->SetParent(nullptr);
            StageLog(store).Internal();
            return false;
        }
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
    if (std::find(generatorNames.begin(), generatorNames.end(), GeneratorNames::Timeout) != generatorNames.end()) {
        RewriteTimeout(shaped, statements);
        if (HasError()) {
            return false;
        }
    }
    // A statement listed after a timer was made (one delayed since) starts
    // it before its jumps into the timed state.
    if (timers.empty() || statements == nullptr) {
        return true;
    }
    // Only the statements listed since the first timer was made need a look:
    // searching those alone keeps a long list from costing its length for
    // every statement.
    const std::size_t first = std::min(timers.front().listedUpTo, statements->size());
    const auto listedSince = statements->begin() + static_cast<std::ptrdiff_t>(first);
    const auto found = std::find(listedSince, statements->end(), shaped);
    if (found == statements->end()) {
        return true;
    }
    const std::size_t index = static_cast<std::size_t>(found - statements->begin());
    for (const Timer& timer : timers) {
        if (index >= timer.listedUpTo) {
            StartBeforeJumps(shaped, timer);
            if (HasError()) {
                return false;
            }
        }
    }
    return true;
}

std::unique_ptr<ISyntaxTreeNode> ContextSemanticAnalyzer::ShapeStatement(ISyntaxTreeNode* root)
{
    const int32_t rowNo = root->GetToken()->GetRowNo();
    const int32_t logicNo = root->GetToken()->GetLogicNo();
    const bool stateMachine = IsStateMachine();

    std::unique_ptr<ISyntaxTreeNode> newRoot;
    if (!IsLexed(root, Condition)) {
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
    condition->SetParenthesized(true);
    std::unique_ptr<ISyntaxTreeNode> always = MakeNode("1", TokenConstant, -1, rowNo, logicNo);
    always->SetParenthesized(true);
    JoinInPlace(condition, MakeNode(And, TokenOperator, -1, rowNo, logicNo), std::move(always), true);
    return newRoot;
}

void ContextSemanticAnalyzer::RewriteParallel(ISyntaxTreeNode* root)
{
    if (!IsLexed(root, Condition) || root->GetChildren().size() < 2) {
        return;
    }
    const std::vector<ISyntaxTreeNode*> nodes = visitor->GetPostOrderNodes(root->GetChildren()[1]);
    for (ISyntaxTreeNode* chain : nodes) {
        ISyntaxTreeNode* parent = chain->GetParent();
        if (chain->GetToken()->GetKind() != TokenOperator || !IsLexed(chain, And) || parent == nullptr ||
            IsLexed(parent, And)) {
            continue;
        }
        const IToken* token = chain->GetToken();
        ISyntaxTreeNode* innermost = chain;
        if (chain->GetChildren().size() >= 2 && IsLexed(chain->GetChildren()[0], And)) {
            innermost = DescendSameOperator(chain, And, true);
        }
        if (HasSequenceOrAssignment(visitor->GetPostOrderNodes(chain)) || innermost->GetChildren().size() != 2) {
            StageLog(store).ReportAt(MessageRow::BadParallel, token->GetLogicNo(), token->GetPos(),
                                     "语义分析：并行执行语法错误！");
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

int32_t ContextSemanticAnalyzer::TimerVariableId(const std::string& timerName)
{
    IMidVariable* variable = store->GetVariableByName(timerName);
    if (variable == nullptr) {
        // The store gives it the largest id in use plus one, so that it
        // never takes the id of a variable of the project.
        if (!store->AddVariable(ObjectIds::VirtualMachine, timerName, timerName, TimerEventType, DataTypeFloat, "",
                                "0")) {
            if (!HasError()) {
                StageLog(store).Internal();
            }
            return -1;
        }
        variable = store->GetVariableByName(timerName);
    }
    return variable->GetId();
}

void ContextSemanticAnalyzer::RewriteTimeout(ISyntaxTreeNode* root, Statements* statements)
{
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
        ISyntaxTreeNode* duration = comparison->GetChildren()[1 - index];
        const std::vector<std::string> parts = GlobalCommonMethod->Split(token->GetText(), ".", -1);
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
        const int32_t variableId = TimerVariableId(timerName);
        if (variableId < 0) {
            return;
        }
        token->SetText(timerName);
        token->SetKind(TokenNamedValue);
        leaf->SetDataType(DataTypeFloat);

        // A statement without an action part has no place for the stop call.
        if (root->GetChildren().size() >= 2) {
            ISyntaxTreeNode* actions = root->GetChildren()[1];
            if (IsLexed(actions, Otherwise) && actions->GetChildren().size() == 2) {
                ISyntaxTreeNode* whenFalse = actions->GetChildren()[1];
                InsertStopTimer(FirstAction(actions->GetChildren()[0]), tableNo);
                InsertStopTimer(FirstAction(whenFalse), tableNo);
            } else {
                InsertStopTimer(FirstAction(actions), tableNo);
            }
        }
        InsertStartTimers(root, duration, statements, tableNo, variableId);
        if (HasError()) {
            return;
        }
    }
}

void ContextSemanticAnalyzer::InsertStopTimer(ISyntaxTreeNode* action, int32_t tableNo)
{
    std::unique_ptr<ISyntaxTreeNode> stop = MakeNodeBeside(BuiltinFunctions::StopTimer, TokenFunction, action);
    AttachChild(stop.get(), MakeNodeBeside(IntToText(tableNo), TokenConstant, action));
    JoinInPlace(action, MakeNodeBeside(Simultaneous, TokenOperator, action), std::move(stop), false);
}

std::unique_ptr<ISyntaxTreeNode> ContextSemanticAnalyzer::StartTimerCall(const ISyntaxTreeNode* beside,
                                                                         ISyntaxTreeNode* duration, int32_t tableNo,
                                                                         int32_t variableId) const
{
    std::unique_ptr<ISyntaxTreeNode> start = MakeNodeBeside(BuiltinFunctions::StartTimer, TokenFunction, beside);
    AttachChild(start.get(), MakeNodeBeside(IntToText(tableNo), TokenConstant, beside));
    AttachChild(start.get(), MakeNodeBeside(IntToText(variableId), TokenConstant, beside));
    AttachChild(start.get(), std::unique_ptr<ISyntaxTreeNode>(duration->DeepCopy()));
    return start;
}

void ContextSemanticAnalyzer::AppendStartTimer(ISyntaxTreeNode* part, ISyntaxTreeNode* duration, int32_t tableNo,
                                               int32_t variableId, Statements* statements)
{
    ISyntaxTreeNode* target = part;
    if (part->GetChildren().size() >= 2 && IsLexed(part, Simultaneous) &&
        IsLexed(part->GetChildren()[1], Simultaneous)) {
        target = DescendSameOperator(part->GetChildren()[1], Simultaneous, false);
    }
    std::unique_ptr<ISyntaxTreeNode> sequence = MakeNodeBeside(Simultaneous, TokenOperator, target);
    std::unique_ptr<ISyntaxTreeNode> start = StartTimerCall(target, duration, tableNo, variableId);
    if (target->GetParent() != nullptr) {
        JoinInPlace(target, std::move(sequence), std::move(start), true);
        return;
    }
    // A whole statement without "@": the sequence becomes its root.
    const int32_t index = statements != nullptr ? translater->IndexOf(*statements, target) : -1;
    if (index < 0) {
        StageLog(store).Internal();
        return;
    }
    std::unique_ptr<ISyntaxTreeNode> statement(target);
    (*statements)[index] = sequence.get();
    Join(sequence.release(), std::move(statement), std::move(start));
}

void ContextSemanticAnalyzer::InsertStartTimers(ISyntaxTreeNode* root, ISyntaxTreeNode* duration,
                                                Statements* statements, int32_t tableNo, int32_t variableId)
{
    const IData::LogicMap& logics = store->GetLogics();
    const auto row = logics.find(root->GetToken()->GetLogicNo());
    if (row == logics.end()) {
        StageLog(store).Internal();
        return;
    }
    if (row->second->GetStatus() == NoStatus) {
        return;
    }
    const int32_t status = row->second->GetStatus();
    const Statements none;
    const Statements& all = statements != nullptr ? *statements : none;
    // A delayed statement carries its row's number but is none of its
    // actions: the row's own actions start the timer.
    const std::set<std::size_t> delayed = DelayedStatementIndexes(*store);

    bool started = false;
    const Statements predecessors = all;
    for (std::size_t index = 0; index < predecessors.size(); ++index) {
        ISyntaxTreeNode* statement = predecessors[index];
        if (statement == nullptr || delayed.count(index) != 0) {
            continue;
        }
        const auto logic = logics.find(statement->GetToken()->GetLogicNo());
        if (logic == logics.end()) {
            StageLog(store).Internal();
            return;
        }
        const ILogic* other = logic->second;
        if (other->GetTableNo() != tableNo || other->GetNo() == row->second->GetNo()) {
            continue;
        }
        if (!IsLexed(statement, Condition)) {
            // Not yet shaped: the whole statement is its action part.
            if (other->GetTrueNextStatus() == status) {
                AppendStartTimer(statement, duration, tableNo, variableId, statements);
                started = true;
            }
            continue;
        }
        if (statement->GetChildren().size() < 2) {
            continue;
        }
        ISyntaxTreeNode* actions = statement->GetChildren()[1];
        if (IsLexed(actions, Otherwise) && actions->GetChildren().size() == 2) {
            ISyntaxTreeNode* whenTrue = actions->GetChildren()[0];
            ISyntaxTreeNode* whenFalse = actions->GetChildren()[1];
            if (other->GetTrueNextStatus() == status) {
                AppendStartTimer(whenTrue, duration, tableNo, variableId, statements);
                started = true;
            }
            if (other->GetFalseNextStatus() == status) {
                AppendStartTimer(whenFalse, duration, tableNo, variableId, statements);
                started = true;
            }
        } else if (other->GetTrueNextStatus() == status) {
            AppendStartTimer(actions, duration, tableNo, variableId, statements);
            started = true;
        }
    }

    // Every jump into the state starts the timer too, whether or not rows
    // lead there; so do those of the statements delayed later.
    Timer timer{row->second->GetTableName(),
                status,
                InitialStateOf(logics, row->second->GetTableName()),
                tableNo,
                variableId,
                std::unique_ptr<ISyntaxTreeNode>(duration->DeepCopy()),
                all.size()};
    for (ISyntaxTreeNode* statement : all) {
        if (statement == nullptr) {
            continue;
        }
        started = StartBeforeJumps(statement, timer) || started;
        if (HasError()) {
            return;
        }
    }
    timers.push_back(std::move(timer));
    if (!started) {
        StageLog(store).ReportAt(MessageRow::TimeoutWithoutPredecessor, *root->GetToken(), "超时没有前置语句！");
    }
}

bool ContextSemanticAnalyzer::StartBeforeJumps(ISyntaxTreeNode* statement, const Timer& timer)
{
    bool started = false;
    for (ISyntaxTreeNode* node : visitor->GetPostOrderNodes(statement)) {
        if (!IsJumpFunctionCall(node) || node->GetChildren()[0]->GetToken()->GetLexedText() != timer.tableName) {
            continue;
        }
        // A state that is no integer is refused when the jump is checked.
        bool isNumber = false;
        const int32_t target = ConvertTextToBasicData(node->GetChildren()[JumpStateArgument]->GetToken()->GetText(),
                                                      DataTypeInt32, &isNumber)
                                   .GetInt32();
        const int32_t entered = target == NoStatus ? timer.initialState.value_or(NoStatus) : target;
        if (!isNumber || entered != timer.status) {
            continue;
        }
        InsertStartTimerBeforeJump(node, timer.duration.get(), timer.tableNo, timer.variableId);
        if (HasError()) {
            return started;
        }
        started = true;
    }
    return started;
}

void ContextSemanticAnalyzer::InsertStartTimerBeforeJump(ISyntaxTreeNode* jump, ISyntaxTreeNode* duration,
                                                         int32_t tableNo, int32_t variableId)
{
    ISyntaxTreeNode* parent = jump->GetParent();
    if (IsLexed(parent, Condition) || IsLexed(parent, Otherwise) ||
        (IsLexed(parent, Simultaneous) && parent->GetChildren()[0] == jump)) {
        JoinInPlace(jump, MakeNodeBeside(Simultaneous, TokenOperator, jump),
                    StartTimerCall(jump, duration, tableNo, variableId), false);
    } else if (IsLexed(parent, Simultaneous) && parent->GetChildren().size() >= 2 && parent->GetChildren()[1] == jump) {
        JoinInPlace(parent->GetChildren()[0], MakeNodeBeside(Simultaneous, TokenOperator, jump),
                    StartTimerCall(jump, duration, tableNo, variableId), true);
    } else {
        // Among parallel actions the jump has no place before it.
        const IToken& token = *jump->GetToken();
        StageLog(store).ReportAt(MessageRow::BadParallel, token,
                                 "跳转{" + token.GetLexedText() + "}在并行执行中，无法在其前启动超时计时！",
                                 {{"tokenValue", token.GetLexedText()}});
    }
}

}  // namespace LanguageV3
