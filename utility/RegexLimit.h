#pragma once

#include <cstddef>

// libstdc++'s regex matcher recurses once per character and overflows the
// stack on inputs of some tens of thousands of characters (sooner under
// AddressSanitizer). Every regex operation refuses longer inputs and gives its
// failure result instead.
inline constexpr std::size_t kMaxRegexInputLength = 8192;

inline bool IsRegexInputTooLong(std::size_t length) { return length > kMaxRegexInputLength; }
