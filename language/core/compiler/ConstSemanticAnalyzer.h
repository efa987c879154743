#pragma once

#include "compiler/SemanticGenerator.h"

class Data;
class IData;

namespace Language {

// Classifies constant words: "null", named constants, boolean words and
// "0x" hexadecimal numbers become constants with their data type. A leaf
// without parent (a statement of one word) is converted but not taken.
class ConstSemanticAnalyzer : public InPlaceSemanticGenerator {
public:
    explicit ConstSemanticAnalyzer(IData* store);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

private:
    // An unclassified word that names a constant value; true when converted.
    bool ClassifyWord(ISyntaxTreeNode* node);

    IData* store;
    // The same store, for its named-value map; null for another IData.
    Data* data;
};

}  // namespace Language
