#pragma once

#include "Export.h"

// Checks the syntax of one statement, given as the NUL-terminated UTF-8 JSON
// text {"no": number, "logic": statement text}. Null when the statement is
// correct; otherwise a new NUL-terminated buffer with the JSON of the last
// error message (UTF-8), which the host frees with ReleaseMemory. A null text
// counts as the empty text.
RULE_EXPORT char* SyntaxCheck(const char* text);
