/*
 * Gives the fixed answers by which the generators tell their caller whether to reparse.
 */
#include "compiler/SemanticGenerator.h"

namespace Language {

bool SemanticGenerator::QueryFlag() { return false; }

bool ReparsedSemanticGenerator::NeedReparse() { return true; }

bool InPlaceSemanticGenerator::NeedReparse() { return false; }

}  // namespace Language
