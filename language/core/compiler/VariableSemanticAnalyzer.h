#pragma once

#include "compiler/SemanticGenerator.h"

class Data;

namespace Language {

// Turns a variable's short name ("level") into its full name ("lamp1.level")
// and marks the word as a variable of the variable's type; of several
// variables of that name, the statement's related object decides.
class VariableSemanticAnalyzer : public InPlaceSemanticGenerator {
public:
    explicit VariableSemanticAnalyzer(Data* store);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    Data* store;
};

}  // namespace Language
