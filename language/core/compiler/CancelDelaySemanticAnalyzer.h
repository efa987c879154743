#pragma once

#include <vector>

#include "compiler/SemanticGenerator.h"

class IData;

namespace LanguageV3 {

// Rewrites the cancel phrase "取消延时(...)" into the machine's call
// "CancelDelay(...)".
class CancelDelaySemanticAnalyzer : public Language::ReparsedSemanticGenerator {
public:
    explicit CancelDelaySemanticAnalyzer(IData* data);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;
};

}  // namespace LanguageV3
