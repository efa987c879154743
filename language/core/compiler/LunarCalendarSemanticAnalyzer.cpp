#include "compiler/LunarCalendarSemanticAnalyzer.h"

#include <string>

#include "compiler/QuotedTextLength.h"
#include "compiler/TimeSemanticAnalyzer.h"
#include "compiler/WidePattern.h"
#include "model/GlobalServices.h"
#include "model/PatternTexts.h"
#include "model/SharedConstants.h"

namespace LanguageV3 {

LunarCalendarSemanticAnalyzer::LunarCalendarSemanticAnalyzer(IData* store) : store(store) {}

bool LunarCalendarSemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    static const WidePattern lunarDate(LunarDatePattern());
    if (node == nullptr || node->GetToken()->GetKind() == TokenConstant) {
        return false;
    }
    const std::string& word = node->GetToken()->GetText();
    const std::wstring text = GlobalCommonMethod->StringToWString(word);
    // A day inside a text of the word is part of that text. A word that holds
    // a solar day too is the time analyser's to report.
    const std::wstring outsideTexts = WithTextsMasked(text);
    if (outsideTexts.find(L"阴历") == std::wstring::npos || outsideTexts.find(L"阳历") != std::wstring::npos ||
        !lunarDate.Contains(outsideTexts)) {
        return false;
    }
    if (!lunarDate.MatchesWhole(text)) {
        // A lunar day takes no range and joins no other word: its month and
        // day could not be told.
        ReportBadTimeWord(store, *node->GetToken());
        return false;
    }
    const std::string monthDay = GlobalCommonMethod->ReplaceAll(word.substr(std::string("阴历").size()), "日", "");
    const std::vector<std::wstring> numbers = DigitRuns(text);
    std::string error;
    const int code = CheckLunarDate(GlobalTypeConvert->StringToInt32(GlobalCommonMethod->WStringToString(numbers[0])),
                                    GlobalTypeConvert->StringToInt32(GlobalCommonMethod->WStringToString(numbers[1])),
                                    error);
    if (code != DateValid) {
        ReportDateError(store, *node->GetToken(), code, error, text);
        return false;
    }
    node->GetToken()->SetText(std::string(BuiltinFunctions::LunarTime) + "(" +
                              GlobalCommonMethod->ReplaceAll(monthDay, "月", ",") + ")");
    return true;
}

}  // namespace LanguageV3
