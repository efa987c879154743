#include "compiler/SyntaxChecker.h"

#include <utility>
#include <vector>

#include "compiler/NodeQueries.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "store/StageLog.h"

SyntaxChecker::SyntaxChecker(IData* store) : store(store) {}

bool SyntaxChecker::Check(ISyntaxTreeNode* root)
{
    failed = false;
    CheckSubtree(root);
    return !failed && !StageLog(store).HasError();
}

void SyntaxChecker::CheckSubtree(ISyntaxTreeNode* root)
{
    if (!IsOperatorNode(root)) {
        return;
    }
    // Operator nodes with the index of their next child to descend into.
    std::vector<std::pair<ISyntaxTreeNode*, std::size_t>> pending{{root, 0}};
    while (!pending.empty()) {
        auto& [node, next] = pending.back();
        const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
        if (next < children.size()) {
            ISyntaxTreeNode* child = children[next++];
            if (IsOperatorNode(child)) {
                pending.emplace_back(child, 0);
            }
            continue;
        }
        ISyntaxTreeNode* done = node;
        pending.pop_back();
        CheckOperator(done);
    }
}

bool SyntaxChecker::CheckOperator(ISyntaxTreeNode* node)
{
    const IToken* token = node->GetToken();
    const std::string& text = token->GetText();
    if (text == OperatorSymbols::Condition && node->GetParent()) {
        Report(MessageRow::MisplacedOperator, token, "@运算符在语句中位置错误！");
        return false;
    }
    if (text == OperatorSymbols::Otherwise) {
        for (ISyntaxTreeNode* child : node->GetChildren()) {
            if (child && child->GetToken()->GetText() == OperatorSymbols::Otherwise) {
                Report(MessageRow::MisplacedOperator, token, ":运算符在语句中位置错误！");
                return false;
            }
        }
    }
    const COperator* row = FindOperator(text);
    if (!row) {
        Report(MessageRow::InternalError, token, text + "运算符在运算符表里找不到！");
        return false;
    }
    if (node->GetChildren().size() != row->GetOperandCount()) {
        Report(MessageRow::WrongOperandCount, token, "运算符{" + text + "}目数不正确！");
        return false;
    }
    if (node->GetRoot()->GetToken()->GetText() == OperatorSymbols::Condition && text != OperatorSymbols::Assign &&
        text != OperatorSymbols::And) {
        const bool inCondition = node->IsInCondition();
        if (inCondition != row->GetConditionFlag()) {
            Report(MessageRow::MisplacedOperator, token,
                   "语法检查器：运算符{" + text + "}不应出现在" + (inCondition ? "条件中" : "结果中"));
            return false;
        }
    }
    return true;
}

void SyntaxChecker::Report(int messageRow, const IToken* token, const std::string& text)
{
    failed = true;
    StageLog(store).ReportAt(messageRow, *token, text);
}
