#pragma once

#include "model/MessageCodeTable.h"

// Rows of the message-code table that the semantic analysis and its
// generators report (the code in the comment).
namespace SemanticMessages {

constexpr int SyntaxErrorIndex = 106;          // 5300
constexpr int AmbiguousVariableIndex = 114;    // 5410
constexpr int AmbiguousFunctionIndex = 118;    // 5421
constexpr int SequenceConditionIndex = 133;    // 5460
constexpr int PluginLoadIndex = 144;           // 5572
constexpr int UnknownJumpTableIndex = 163;     // 5800
constexpr int TableCellArgumentIndex = 171;    // 5830
constexpr int TableCellLookupIndex = 172;      // 5831
constexpr int ResetVariableIndex = 173;        // 5840
constexpr int ResetValueIndex = 174;           // 5841
constexpr int MicroKernelAnalyzerIndex = 175;  // 5900

constexpr const char* InternalErrorText = "编译器内部错误！";

} // namespace SemanticMessages
