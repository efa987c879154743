#pragma once

#include <cstdint>

#include "Export.h"

// The host's entry points. Every buffer they return is NUL-terminated,
// allocated by the library and freed only by ReleaseMemory. None lets an
// exception reach the host.

// Compiles a project (UTF-8 JSON, `length` bytes, need not be NUL-terminated)
// and returns the result JSON (UTF-8); its length, without the NUL, goes to
// `resultLength` when that is not null. A null text or a negative length
// counts as the empty text.
RULE_EXPORT char* Compile(const char* text, int32_t length, int32_t* resultLength);
// The core version text; its length goes to `length` when that is not null.
RULE_EXPORT char* GetCoreVersion(int32_t* length);
// Frees a buffer returned by the entry points above; null is ignored.
RULE_EXPORT void ReleaseMemory(char* buffer);
