#pragma once

#include <cstddef>

// The sixteen operator rows of the rule language, each six fields joined by
// one blank: symbol, code, priority, operand count, condition flag (1 for the
// operators of a statement's condition), and the alias words joined by "|".
// The symbols are those of OperatorSymbols.
// Self-contained: the plug-in compiles its own copy of this table.
inline constexpr std::size_t OperatorRowCount = 16;
extern const char* const OperatorTable[OperatorRowCount];
