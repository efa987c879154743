#include "compiler/SyntaxChecker.h"

#include <string>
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

namespace {

constexpr const char* Digits = "0123456789";

// The word written first and last in the operand.
ISyntaxTreeNode* FirstWord(ISyntaxTreeNode* node)
{
    const bool infix = KindOf(node) == TokenOperator && node->GetChildren().size() == 2;
    return infix ? FirstWord(node->GetChildren()[0]) : node;
}

ISyntaxTreeNode* LastWord(ISyntaxTreeNode* node)
{
    const bool operation = KindOf(node) == TokenOperator && !node->GetChildren().empty();
    return operation ? LastWord(node->GetChildren().back()) : node;
}

// A time in a condition is written to the second: `07:00` reads as the
// operator ":" between two numbers. The hint for that, or nothing.
std::string TimeWithoutSeconds(ISyntaxTreeNode* node)
{
    const std::vector<ISyntaxTreeNode*>& sides = node->GetChildren();
    if (TextOf(node) != OperatorSymbols::Otherwise || sides.size() != 2)
        return "";
    // The minutes may begin a word of their own, as `00-08` of `07:00-08:00`.
    const std::string& hours = LexedTextOf(LastWord(sides[0]));
    const std::string& after = LexedTextOf(FirstWord(sides[1]));
    const std::string minutes = after.substr(0, after.find_first_not_of(Digits));
    if (hours.empty() || hours.find_first_not_of(Digits) != std::string::npos || minutes.empty())
        return "";
    const std::string written = hours + ":" + minutes;
    return "；时间{" + written + "}要写到秒，如{" + written + ":00}";
}

}  // namespace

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
                   "语法检查器：运算符{" + text + "}不应出现在" + (inCondition ? "条件中" : "结果中") +
                       (inCondition ? TimeWithoutSeconds(node) : std::string()));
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
