#pragma once

#include "compiler/SemanticGenerator.h"

class IData;

namespace LanguageV3 {

// The condition of an execution-sequence statement (a statement whose
// state-machine row has state -1) is an exit value: an integer, optionally
// written after a state-machine table name and ".". The condition becomes
// that integer as a constant; any other condition is refused.
class SequenceSemanticAnalyzer : public Language::InPlaceSemanticGenerator {
public:
    explicit SequenceSemanticAnalyzer(IData* store);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    IData* store;
};

}  // namespace LanguageV3
