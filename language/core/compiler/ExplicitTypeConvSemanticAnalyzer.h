#pragma once

#include "compiler/SemanticGenerator.h"

class IData;

namespace Language {

// Recognises a function argument written with an explicit conversion, a
// numeric or boolean type name in square brackets before the value
// ("[int32]5"): the argument becomes the value and its node records the
// target type.
class ExplicitTypeConvSemanticAnalyzer : public ReparsedSemanticGenerator {
public:
    explicit ExplicitTypeConvSemanticAnalyzer(IData* store);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    IData* store;
};

}  // namespace Language
