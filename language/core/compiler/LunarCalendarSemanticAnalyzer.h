#pragma once

#include <vector>

#include "compiler/SemanticGenerator.h"

class IData;

namespace LanguageV3 {

// Rewrites a lunar day "阴历M月D日" into the machine's test
// "LunarTime(M,D)", month and day as written; a word that holds more than
// the one day is reported.
class LunarCalendarSemanticAnalyzer : public Language::ReparsedSemanticGenerator {
public:
    explicit LunarCalendarSemanticAnalyzer(IData* data);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    IData* store;
};

}  // namespace LanguageV3
