#pragma once

#include "compiler/SemanticGenerator.h"

class Data;

namespace Language {

// Turns a call written with a function's short name ("dim(3)") into a call
// of its full name ("lamp1.dim(3)"); of several functions of that name, the
// statement's related object decides.
class FunctionSemanticAnalyzer : public ReparsedSemanticGenerator {
public:
    explicit FunctionSemanticAnalyzer(Data* store);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    Data* store;
};

}  // namespace Language
