#pragma once

#include <string>
#include <vector>

#include "compiler/SemanticGenerator.h"
#include "compiler/WeekdayPhrase.h"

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
