#pragma once

#include <string>
#include <vector>

#include "compiler/SemanticGenerator.h"

class IData;

namespace LanguageV3 {

// Rewrites a weekday phrase ("星期一到星期五", "工作日", "Sat" ...) into the
// machine's weekday tests "WeekDay(mask)", several joined by "+". A range
// joiner ("-", "到") that stands between no two day words is reported.
class WorkingDaySemanticAnalyzer : public Language::ReparsedSemanticGenerator {
public:
    explicit WorkingDaySemanticAnalyzer(IData* store);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    IData* store;
};

}  // namespace LanguageV3

// Day bits of one day word (Monday 1 ... Sunday 64, "工作日" 31, "双休日"
// 96); 0 for a word without a day.
int WeekdayValue(const std::wstring& word);

// The days from a to b, both day bits; a range past Sunday goes on from
// Monday.
int WeekdayRangeMask(int first, int last);
