#include "compiler/ContextSemanticAnalyzer.h"

#include <algorithm>

#include "compiler/StageLog.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeTranslater.h"
#include "compiler/SyntaxTreeVistor.h"
#include "compiler/TimeSemanticAnalyzer.h"
#include "compiler/Token.h"
#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/ILogic.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "store/Data.h"
#include "store/IMidVariable.h"

namespace {

constexpr int TimerEventType = 2;
const char* const TimeoutWord = "超时";

bool Is(const ISyntaxTreeNode* node, const char* text)
{
    return node != nullptr && node->GetToken()->GetLexedText() == text;
}

ISyntaxTreeNode* MakeNode(const std::string& text, int32_t kind, int32_t pos, int32_t rowNo, int32_t logicNo)
{
    return newSyntaxTreeNode(new Token(text, pos, rowNo, logicNo, kind), nullptr);
}

// A node made beside `beside`, taking its row and logic number.
ISyntaxTreeNode* MakeNodeBeside(const std::string& text, int32_t kind, const ISyntaxTreeNode* beside)
{
    const IToken* token = beside->GetToken();
    return MakeNode(text, kind, 0, token->GetRowNo(), token->GetLogicNo());
}

ISyntaxTreeNode* Join(ISyntaxTreeNode* join, ISyntaxTreeNode* first, ISyntaxTreeNode* second)
{
    join->AddChild(first);
    join->AddChild(second);
    return join;
}

// Puts replacement in node's place below node's parent; node is left
// without a parent. False when node has none.
bool Replace(ISyntaxTreeNode* node, ISyntaxTreeNode* replacement)
{
    ISyntaxTreeNode* parent = node->GetParent();
    if (parent == nullptr) {
        return false;
    }
    std::vector<ISyntaxTreeNode*>& children = parent->GetChildren();
    const auto at = std::find(children.begin(), children.end(), node);
    if (at == children.end()) {
        return false;
    }
    *at = replacement;
    replacement->SetParent(parent);
    node->SetParent(nullptr);
    return true;
}

// The first action of an action part joined by ";".
ISyntaxTreeNode* FirstAction(ISyntaxTreeNode* part)
{
    if (part->GetChildren().size() >= 2 && Is(part, ";") && Is(part->GetChildren()[0], ";")) {
        part = DescendSameOperator(part, ";", true);
    }
    if (Is(part, ";") && !part->GetChildren().empty()) {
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
    return std::any_of(nodes.begin(), nodes.end(),
                       [](const ISyntaxTreeNode* node) { return Is(node, ";") || Is(node, "="); });
}

} // namespace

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
    if (!Is(root, "@") || root->GetChildren().empty()) {
        return false;
    }
    ISyntaxTreeNode* condition = root->GetChildren()[0];
    if (!Is(condition, ",") || condition->GetChildren().size() != 2) {
        return false;
    }
    return condition->GetChildren()[0]->IsParenthesized() && condition->GetChildren()[1]->IsParenthesized();
}

namespace LanguageV3 {

ContextSemanticAnalyzer::ContextSemanticAnalyzer(IData* data)
    : data(data), store(dynamic_cast<Data*>(data)), visitor(std::make_unique<SyntaxTreeVistor>(data)),
      translater(std::make_unique<SyntaxTreeTranslater>(data))
{
}

ContextSemanticAnalyzer::~ContextSemanticAnalyzer() = default;

void ContextSemanticAnalyzer::SetGeneratorNames(const std::vector<std::string>& names)
{
    generatorNames = names;
}

bool ContextSemanticAnalyzer::HasError() const { return data->GetLanguageDebug()->HasError(); }

void ContextSemanticAnalyzer::ReportInternalError()
{
    StageLog(data).ReportAt(MessageRow::InternalError, -1, -1, InternalErrorText);
}

bool ContextSemanticAnalyzer::Generate(ISyntaxTreeNode* root, Statements* statements)
{
    if (root == nullptr) {
        return true;
    }
    ISyntaxTreeNode* shaped = ShapeStatement(root);
    // The new root goes into the statements at once, so that the tree is
    // owned there whatever happens next.
    if (shaped != root && statements != nullptr) {
        const int32_t index = translater->IndexOf(*statements, root);
        if (index >= 0) {
            (*statements)[index] = shaped;
        }
    }
    if (HasError()) {
        return false;
    }
    RewriteParallel(shaped);
    if (HasError()) {
        return false;
    }
    if (std::find(generatorNames.begin(), generatorNames.end(), "TimeoutSemanticAnalyzer") !=
        generatorNames.end()) {
        RewriteTimeout(shaped, statements);
        if (HasError()) {
            return false;
        }
    }
    return true;
}

ISyntaxTreeNode* ContextSemanticAnalyzer::ShapeStatement(ISyntaxTreeNode* root)
{
    const int32_t rowNo = root->GetToken()->GetRowNo();
    const int32_t logicNo = root->GetToken()->GetLogicNo();
    const int32_t vmFileType = store != nullptr ? store->GetVmFileType() : 0;
    const bool stateMachine = vmFileType == 0 || vmFileType == 1;

    if (!Is(root, "@")) {
        if (!stateMachine) {
            return root;
        }
        ISyntaxTreeNode* always = MakeNode("1", TokenConstant, -1, rowNo, logicNo);
        always->SetParenthesized(true);
        root = Join(MakeNode("@", TokenOperator, -1, rowNo, logicNo), always, root);
    }
    if (stateMachine) {
        const IData::LogicMap& logics = data->GetLogics();
        const auto logic = logics.find(logicNo);
        if (logic == logics.end()) {
            ReportInternalError();
            return root;
        }
        if (logic->second->GetStatus() == -1) {
            return root;
        }
    }
    if (IsConditionWrapped(root) || root->GetChildren().empty()) {
        return root;
    }
    ISyntaxTreeNode* condition = root->GetChildren()[0];
    condition->SetParenthesized(true);
    ISyntaxTreeNode* always = MakeNode("1", TokenConstant, -1, rowNo, logicNo);
    always->SetParenthesized(true);
    ISyntaxTreeNode* wrapped = MakeNode(",", TokenOperator, -1, rowNo, logicNo);
    Replace(condition, wrapped);
    Join(wrapped, condition, always);
    return root;
}

void ContextSemanticAnalyzer::RewriteParallel(ISyntaxTreeNode* root)
{
    if (!Is(root, "@") || root->GetChildren().size() < 2) {
        return;
    }
    const std::vector<ISyntaxTreeNode*> nodes = visitor->GetPostOrderNodes(root->GetChildren()[1]);
    for (ISyntaxTreeNode* chain : nodes) {
        ISyntaxTreeNode* parent = chain->GetParent();
        if (chain->GetToken()->GetKind() != TokenOperator || !Is(chain, ",") || parent == nullptr ||
            Is(parent, ",")) {
            continue;
        }
        const IToken* token = chain->GetToken();
        ISyntaxTreeNode* innermost = chain;
        if (chain->GetChildren().size() >= 2 && Is(chain->GetChildren()[0], ",")) {
            innermost = DescendSameOperator(chain, ",", true);
        }
        if (HasSequenceOrAssignment(visitor->GetPostOrderNodes(chain)) ||
            innermost->GetChildren().size() != 2) {
            StageLog(data).ReportAt(MessageRow::BadParallel, token->GetLogicNo(), token->GetPos(),
                                    "语义分析：并行执行语法错误！");
            return;
        }
        const int32_t index = translater->IndexOf(parent->GetChildren(), chain);
        if (index < 0 || index >= static_cast<int32_t>(parent->GetChildren().size())) {
            StageLog(data).ReportAt(MessageRow::InternalError, token->GetRowNo(), -1,
                                    InternalErrorText);
            return;
        }
        ISyntaxTreeNode* first = innermost->GetChildren()[0];
        ISyntaxTreeNode* start = MakeNodeBeside(",", TokenOperator, chain);
        Replace(first, start);
        Join(start, MakeNodeBeside("StartParallel", TokenFunction, chain), first);
        ISyntaxTreeNode* end = MakeNodeBeside(",", TokenOperator, chain);
        Replace(chain, end);
        Join(end, chain, MakeNodeBeside("EndParallel", TokenFunction, chain));
    }
}

int32_t ContextSemanticAnalyzer::TimerVariableId(const std::string& timerName)
{
    IMidVariable* variable = data->GetVariableByName(timerName);
    if (variable == nullptr) {
        // The store gives it the largest id in use plus one, so that it
        // never takes the id of a variable of the project.
        if (!data->AddVariable(-2, timerName, timerName, TimerEventType, DataTypeFloat, "", "0")) {
            if (!HasError()) {
                ReportInternalError();
            }
            return -1;
        }
        variable = data->GetVariableByName(timerName);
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
            ReportInternalError();
            return;
        }
        ISyntaxTreeNode* duration = comparison->GetChildren()[1 - index];
        const std::vector<std::string> parts = GlobalCommonMethod->Split(token->GetText(), ".", -1);
        if ((token->GetKind() != TokenUnknown && token->GetKind() != TokenNamedValue) || parts.empty() ||
            parts.back() != TimeoutWord) {
            continue;
        }
        const IData::LogicMap& logics = data->GetLogics();
        const auto logic = logics.find(token->GetLogicNo());
        if (logic == logics.end()) {
            ReportInternalError();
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
            if (Is(actions, ":") && actions->GetChildren().size() == 2) {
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
    ISyntaxTreeNode* stop = MakeNodeBeside("StopTimer", TokenFunction, action);
    stop->AddChild(MakeNodeBeside(IntToText(tableNo), TokenConstant, action));
    ISyntaxTreeNode* sequence = MakeNodeBeside(";", TokenOperator, action);
    Replace(action, sequence);
    Join(sequence, stop, action);
}

ISyntaxTreeNode* ContextSemanticAnalyzer::StartTimerCall(const ISyntaxTreeNode* beside, ISyntaxTreeNode* duration,
                                                         int32_t tableNo, int32_t variableId) const
{
    ISyntaxTreeNode* start = MakeNodeBeside("StartTimer", TokenFunction, beside);
    start->AddChild(MakeNodeBeside(IntToText(tableNo), TokenConstant, beside));
    start->AddChild(MakeNodeBeside(IntToText(variableId), TokenConstant, beside));
    start->AddChild(duration->DeepCopy());
    return start;
}

void ContextSemanticAnalyzer::AppendStartTimer(ISyntaxTreeNode* part, ISyntaxTreeNode* duration, int32_t tableNo,
                                               int32_t variableId, Statements* statements)
{
    ISyntaxTreeNode* target = part;
    if (part->GetChildren().size() >= 2 && Is(part, ";") && Is(part->GetChildren()[1], ";")) {
        target = DescendSameOperator(part->GetChildren()[1], ";", false);
    }
    ISyntaxTreeNode* sequence = MakeNodeBeside(";", TokenOperator, target);
    if (!Replace(target, sequence)) {
        // A whole statement without "@": the sequence becomes its root.
        const int32_t index = statements != nullptr ? translater->IndexOf(*statements, target) : -1;
        if (index < 0) {
            delete sequence;
            ReportInternalError();
            return;
        }
        (*statements)[index] = sequence;
    }
    Join(sequence, target, StartTimerCall(target, duration, tableNo, variableId));
}

void ContextSemanticAnalyzer::InsertStartTimers(ISyntaxTreeNode* root, ISyntaxTreeNode* duration,
                                                Statements* statements, int32_t tableNo, int32_t variableId)
{
    const IData::LogicMap& logics = data->GetLogics();
    const auto row = logics.find(root->GetToken()->GetLogicNo());
    if (row == logics.end()) {
        ReportInternalError();
        return;
    }
    if (row->second->GetStatus() == -1) {
        return;
    }
    const int32_t status = row->second->GetStatus();
    const Statements none;
    const Statements& all = statements != nullptr ? *statements : none;

    bool appended = false;
    const Statements predecessors = all;
    for (ISyntaxTreeNode* statement : predecessors) {
        if (statement == nullptr) {
            continue;
        }
        const auto logic = logics.find(statement->GetToken()->GetLogicNo());
        if (logic == logics.end()) {
            ReportInternalError();
            return;
        }
        const ILogic* other = logic->second;
        if (other->GetTableNo() != tableNo || other->GetNo() == row->second->GetNo()) {
            continue;
        }
        if (!Is(statement, "@")) {
            // Not yet shaped: the whole statement is its action part.
            if (other->GetTrueNextStatus() == status) {
                AppendStartTimer(statement, duration, tableNo, variableId, statements);
                appended = true;
            }
            continue;
        }
        if (statement->GetChildren().size() < 2) {
            continue;
        }
        ISyntaxTreeNode* actions = statement->GetChildren()[1];
        if (Is(actions, ":") && actions->GetChildren().size() == 2) {
            ISyntaxTreeNode* whenTrue = actions->GetChildren()[0];
            ISyntaxTreeNode* whenFalse = actions->GetChildren()[1];
            if (other->GetTrueNextStatus() == status) {
                AppendStartTimer(whenTrue, duration, tableNo, variableId, statements);
                appended = true;
            }
            if (other->GetFalseNextStatus() == status) {
                AppendStartTimer(whenFalse, duration, tableNo, variableId, statements);
                appended = true;
            }
        } else if (other->GetTrueNextStatus() == status) {
            AppendStartTimer(actions, duration, tableNo, variableId, statements);
            appended = true;
        }
    }
    if (appended) {
        return;
    }

    bool jumped = false;
    const std::string& tableName = row->second->GetTableName();
    for (ISyntaxTreeNode* statement : all) {
        if (statement == nullptr) {
            continue;
        }
        for (ISyntaxTreeNode* node : visitor->GetPostOrderNodes(statement)) {
            if (IsJumpFunctionCall(node) && node->GetChildren()[0]->GetToken()->GetLexedText() == tableName) {
                InsertStartTimerBeforeJump(node, duration, tableNo, variableId);
                if (HasError()) {
                    return;
                }
                jumped = true;
            }
        }
    }
    if (!jumped) {
        StageLog(data).ReportAt(MessageRow::TimeoutWithoutPredecessor, *root->GetToken(),
                                "超时没有前置语句！");
    }
}

void ContextSemanticAnalyzer::InsertStartTimerBeforeJump(ISyntaxTreeNode* jump, ISyntaxTreeNode* duration,
                                                         int32_t tableNo, int32_t variableId)
{
    ISyntaxTreeNode* parent = jump->GetParent();
    if (Is(parent, "@") || Is(parent, ":") || (Is(parent, ";") && parent->GetChildren()[0] == jump)) {
        ISyntaxTreeNode* sequence = MakeNodeBeside(";", TokenOperator, jump);
        Replace(jump, sequence);
        Join(sequence, StartTimerCall(jump, duration, tableNo, variableId), jump);
    } else if (Is(parent, ";") && parent->GetChildren().size() >= 2 && parent->GetChildren()[1] == jump) {
        ISyntaxTreeNode* before = parent->GetChildren()[0];
        ISyntaxTreeNode* sequence = MakeNodeBeside(";", TokenOperator, jump);
        Replace(before, sequence);
        Join(sequence, before, StartTimerCall(jump, duration, tableNo, variableId));
    } else {
        ReportInternalError();
    }
}

} // namespace LanguageV3
