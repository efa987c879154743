/*
 * Turns the left child of a statement's root into an integer constant when the statement's row has
 * no state. The token's logic number finds the row, a leading table name is cut from the text, and
 * what remains must be an integer. False covers both a node that is not concerned and a refused
 * condition; only a refusal or a missing row is logged.
 */
#include "compiler/SequenceSemanticAnalyzer.h"

#include "model/GlobalServices.h"
#include "model/ILogic.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "store/IData.h"
#include "store/StageLog.h"

namespace LanguageV3 {

SequenceSemanticAnalyzer::SequenceSemanticAnalyzer(IData* store) : store(store) {}

bool SequenceSemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    // Only the whole condition side, a child of the root.
    if (node == nullptr || node->GetToken() == nullptr || node->GetParent() == nullptr ||
        node->GetParent()->GetParent() != nullptr || !node->IsFirstChild())
        return false;
    IToken* token = node->GetToken();
    const StageLog log(store);
    const IData::LogicMap& logics = store->GetLogics();
    const auto logic = logics.find(token->GetLogicNo());
    if (logic == logics.end() || logic->second == nullptr) {
        log.Internal();
        return false;
    }
    if (logic->second->GetStatus() != NoStatus)
        return false;

    const std::string& text = token->GetText();
    const std::size_t point = text.rfind('.');
    // The last point splits the text, so a table name may itself hold points: `a.b.3` gives table
    // `a.b` and value `3`. A prefix that names no table stays and goes into the integer test.
    if (point != std::string::npos) {
        const std::string tableName = text.substr(0, point);
        for (const auto& entry : logics) {
            if (entry.second != nullptr && entry.second->GetTableName() == tableName) {
                token->SetText(text.substr(point + 1));
                break;
            }
        }
    }
    if (GlobalCommonMethod->IsInteger(token->GetText())) {
        token->SetKind(TokenConstant);
        return true;
    }
    log.Report(MessageRow::UnprocessableSequenceCondition, "执行序列的条件{" + token->GetLexedText() + "}无法被处理！",
               {{"logicNo", std::to_string(token->GetRowNo())}});
    return false;
}

}  // namespace LanguageV3
