/*
 * Walks the operators of a tree and tests each one's place, operand count and side against the
 * operator table. Check takes a whole tree; CheckRewrite takes a replaced subtree and then the
 * operator above it. Both go through CheckSubtree to CheckOperator, whose failures pass through
 * Report. The failure flag and rewrite note are shared state, reset for each run, so one checker
 * handles one check at a time.
 */
#include "compiler/SyntaxChecker.h"

#include <string>
#include <utility>
#include <vector>

#include "compiler/NodeQueries.h"
#include "compiler/SyntaxTreeNode.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "store/StageLog.h"

SyntaxChecker::SyntaxChecker(IData* store) : store(store) {}

bool SyntaxChecker::Check(ISyntaxTreeNode* root)
{
    failed = false;
    rewriteNote.clear();
    rewritten.clear();
    CheckSubtree(root);
    // An error that an earlier stage left in the log also makes the result false, even when this
    // walk found nothing.
    return !failed && !StageLog(store).HasError();
}

bool SyntaxChecker::CheckRewrite(ISyntaxTreeNode* subtree, const std::string& written, const std::string& word,
                                 const std::string& text)
{
    failed = false;
    ISyntaxTreeNode* parent = subtree->GetParent();
    // A non-operator ancestor, such as a function call, means the normal walk would never get
    // here, so the subtree is left unexamined and only the log decides.
    for (const ISyntaxTreeNode* above = parent; above != nullptr; above = above->GetParent()) {
        if (!IsOperatorNode(above))
            return !StageLog(store).HasError();
    }
    rewritten = written;
    // With written `A` and text `B` the note is （{A}写作{B}）; when another word `W` was the one
    // replaced, 中的{W} is added after {A}.
    rewriteNote = "（{" + written + "}" + (word == written ? "" : "中的{" + word + "}") + "写作{" + text + "}）";
    CheckSubtree(subtree);
    // The parent is tested only if the subtree passed, which avoids a second message for the same
    // rewrite. The loop above has shown that it is an operator.
    if (!failed && parent != nullptr)
        CheckOperator(parent, TextOf(parent->GetRoot()) == OperatorSymbols::Condition, parent->IsInCondition());
    rewriteNote.clear();
    rewritten.clear();
    return !failed && !StageLog(store).HasError();
}

void SyntaxChecker::CheckSubtree(ISyntaxTreeNode* root)
{
    if (!IsOperatorNode(root)) {
        return;
    }
    const bool inStatement = TextOf(root->GetRoot()) == OperatorSymbols::Condition;
    // Operator nodes with their side and the index of their next child to
    // descend into.
    struct Pending {
        ISyntaxTreeNode* node;
        bool inCondition;
        std::size_t next;
    };
    // An explicit stack replaces recursion. A node stays on it while `next` moves over its
    // children and is checked only after the last, which gives the children-first order.
    std::vector<Pending> pending{{root, root->IsInCondition(), 0}};
    while (!pending.empty()) {
        auto& [node, inCondition, next] = pending.back();
        const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
        if (next < children.size()) {
            ISyntaxTreeNode* child = children[next++];
            if (IsOperatorNode(child)) {
                // This push may move the vector's elements and leave node, inCondition and next
                // dangling; they must not be used again before the next round binds them anew.
                pending.push_back({child, IsChildInCondition(node, inCondition, child), 0});
            }
            continue;
        }
        // Copied before the pop, which ends the life of the element the references above point to.
        const Pending done = pending.back();
        pending.pop_back();
        CheckOperator(done.node, inStatement, done.inCondition);
    }
}

namespace {

constexpr const char* Digits = "0123456789";

// The word written first and last in the operand.
ISyntaxTreeNode* FirstWord(ISyntaxTreeNode* node)
{
    // Only an operator with two operands has a word before it; one with a single operand is itself
    // the first word.
    const bool infix = KindOf(node) == TokenOperator && node->GetChildren().size() == 2;
    return infix ? FirstWord(node->GetChildren()[0]) : node;
}

ISyntaxTreeNode* LastWord(ISyntaxTreeNode* node)
{
    // The last operand ends the text whatever the number of operands, so one child is enough to
    // descend.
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
    // Takes the leading digits: `00-08` gives `00`, and a word of digits only is kept whole. A
    // word that starts otherwise gives an empty string and no hint.
    const std::string minutes = after.substr(0, after.find_first_not_of(Digits));
    // The hours must be digits only. With the sides `t>07` and `00`, the last word on the left is
    // `07`, and the hint names 07:00 and proposes 07:00:00.
    if (hours.empty() || hours.find_first_not_of(Digits) != std::string::npos || minutes.empty())
        return "";
    const std::string written = hours + ":" + minutes;
    return "；时间{" + written + "}要写到秒，如{" + written + ":00}";
}

}  // namespace

bool SyntaxChecker::CheckOperator(ISyntaxTreeNode* node, bool inStatement, bool inCondition)
{
    const IToken* token = node->GetToken();
    const std::string& text = token->GetText();
    // Having a parent is enough to show that this is not the root.
    if (text == OperatorSymbols::Condition && node->GetParent()) {
        Report(MessageRow::MisplacedOperator, token, "@运算符在语句中位置错误！");
        return false;
    }
    if (text == OperatorSymbols::Otherwise) {
        // Below an action or a condition of the actions it would split a
        // part of the actions, not the actions; one right below another ":"
        // is reported at that one.
        const ISyntaxTreeNode* parent = node->GetParent();
        // A ":" directly under the root "@" passes because that parent has no parent. One on the
        // condition side also passes, so that the side test further down can report it with the
        // time hint.
        if (inStatement && !inCondition && parent != nullptr && parent->GetParent() != nullptr &&
            TextOf(parent) != OperatorSymbols::Otherwise) {
            Report(MessageRow::MisplacedOperator, token, ":运算符在语句中位置错误！");
            return false;
        }
        for (ISyntaxTreeNode* child : node->GetChildren()) {
            if (child && child->GetToken()->GetText() == OperatorSymbols::Otherwise) {
                Report(MessageRow::MisplacedOperator, token, ":运算符在语句中位置错误！");
                return false;
            }
        }
    }
    // Must come before the count and side tests, which both read the row.
    const COperator* row = FindOperator(text);
    if (!row) {
        Report(MessageRow::InternalError, token, text + "运算符在运算符表里找不到！");
        return false;
    }
    if (node->GetChildren().size() != row->GetOperandCount()) {
        Report(MessageRow::WrongOperandCount, token, "运算符{" + text + "}目数不正确！");
        return false;
    }
    // Assignment and "and" are exempt because they may stand on either side. Without "@" at the
    // root there are no sides to compare.
    if (inStatement && text != OperatorSymbols::Assign && text != OperatorSymbols::And) {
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
    // Set before logging, because StageLog drops the report when there is no store or log and the
    // check must still fail.
    failed = true;
    if (rewritten.empty())
        StageLog(store).ReportAt(messageRow, *token, text);
    else
        StageLog(store).ReportAt(messageRow, *token, text + rewriteNote, {{"tokenValue", rewritten}});
}
