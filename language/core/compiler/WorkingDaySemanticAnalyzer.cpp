/*
 * Passes a token's text to ReadWeekdayPhrase as wide text and acts on the kind that comes back:
 * days replace the token's text, a stray joiner is reported, and other words stay untouched.
 */
#include "compiler/WorkingDaySemanticAnalyzer.h"

#include "compiler/TimeSemanticAnalyzer.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "store/StageLog.h"

namespace LanguageV3 {

WorkingDaySemanticAnalyzer::WorkingDaySemanticAnalyzer(IData* store) : store(store) {}

bool WorkingDaySemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    // A constant keeps its text even when it reads as a weekday.
    if (node == nullptr || node->GetToken()->GetKind() == TokenConstant) {
        return false;
    }
    const WeekdayPhrase phrase = ReadWeekdayPhrase(GlobalCommonMethod->StringToWString(node->GetToken()->GetText()));
    if (phrase.kind == WeekdayPhrase::StrayJoiner) {
        const IToken* token = node->GetToken();
        StageLog(store).ReportAt(MessageRow::BadTimeRange, *token,
                                 "错误：行号" + IntToText(token->GetRowNo()) + "描述" + token->GetText() +
                                     "的星期范围不正确！",
                                 {{"tokenValue", token->GetText()}});
        return false;
    }
    if (phrase.kind != WeekdayPhrase::Days) {
        return false;
    }
    // "星期一到星期五" becomes "WeekDay(31)", the day bits 1, 2, 4, 8 and 16 together.
    node->GetToken()->SetText(phrase.text);
    return true;
}

}  // namespace LanguageV3
