#pragma once

#include <cstddef>

// Inputs above these sizes are skipped: the targets look for faults, not for
// the time a huge text takes (the tests cover huge texts on their own).
constexpr std::size_t MaxProjectBytes = 64 * 1024;
constexpr std::size_t MaxStatementBytes = 8 * 1024;
