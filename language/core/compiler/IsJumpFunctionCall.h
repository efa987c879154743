#pragma once

#include "compiler/ISyntaxTreeNode.h"

// A call of "Go", "AsynGo", "跳转" or "异步跳转" (by the token's lexed text,
// token kind function name) with exactly three arguments.
bool IsJumpFunctionCall(ISyntaxTreeNode* node);
