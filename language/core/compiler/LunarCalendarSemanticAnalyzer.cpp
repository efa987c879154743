#include "compiler/LunarCalendarSemanticAnalyzer.h"

#include <algorithm>
#include <string>

#include "compiler/WidePattern.h"
#include "model/GlobalServices.h"
#include "model/PatternTexts.h"

namespace LanguageV3 {

LunarCalendarSemanticAnalyzer::LunarCalendarSemanticAnalyzer(IData*) {}

bool LunarCalendarSemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    static const WidePattern lunarDate(LunarDatePattern());
    if (node == nullptr || node->GetToken()->GetKind() == TokenConstant) {
        return false;
    }
    const std::string& word = node->GetToken()->GetText();
    if (!lunarDate.Contains(GlobalCommonMethod->StringToWString(word))) {
        return false;
    }
    // The whole word is read: what stands around the lunar day stays in the
    // month and the day, and the re-parse reports it.
    std::string rest = GlobalCommonMethod->ReplaceAll(word, "阴历", "");
    rest = GlobalCommonMethod->ReplaceAll(rest, "日", "");
    std::vector<std::string> pieces = GlobalCommonMethod->Split(rest, "月", -1);
    pieces.resize(std::max<std::size_t>(pieces.size(), 2));
    node->GetToken()->SetText("LunarTime(" + pieces[0] + "," + pieces[1] + ")");
    return true;
}

}  // namespace LanguageV3
