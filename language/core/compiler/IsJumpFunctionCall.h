#pragma once

#include <cstddef>

#include "compiler/ISyntaxTreeNode.h"

// A call of "Go", "AsynGo", "跳转" or "异步跳转" (by the token's lexed text,
// token kind function name) with exactly three arguments.
bool IsJumpFunctionCall(ISyntaxTreeNode* node);

// The arguments of a jump after the table: the state (-1 the table's initial
// state) and the logic number of a row of that state (-1 any row).
constexpr std::size_t JumpStateArgument = 1;
constexpr std::size_t JumpRowArgument = 2;
