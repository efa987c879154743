#pragma once

#include "compiler/ISemanticGenerator.h"

namespace Language {

// The answers every generator of the system shares: QueryFlag is false.
class SemanticGenerator : public ISemanticGenerator {
public:
    bool QueryFlag() override;
};

// A generator that rewrites words into text of the core language, which the
// analysis lexes and parses again.
class ReparsedSemanticGenerator : public SemanticGenerator {
public:
    bool NeedReparse() override;
};

// A generator that classifies words in place.
class InPlaceSemanticGenerator : public SemanticGenerator {
public:
    bool NeedReparse() override;
};

}  // namespace Language
