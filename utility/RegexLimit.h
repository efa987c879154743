#pragma once

#include <cstddef>

// libstdc++'s regex matcher recurses once per character (several frames per
// character for a repeated group or alternation), and its compiler once per
// atom of the pattern, so long inputs overflow the stack. Measured in a Debug
// build under AddressSanitizer on an 8 MB stack, main thread and secondary
// thread alike: "^[-+]?[0-9]+$" and ".*" crash at about 21,000 characters,
// "(a|b)+" at about 8,600, "((a|b)|c)+" at about 5,400, a pattern of nested
// groups at about 7,600 levels. Every regex operation refuses a text or a
// pattern longer than this and gives its failure result instead; the system's
// own texts and patterns (the longest is about 1,400 characters) stay below.
inline constexpr std::size_t kMaxRegexInputLength = 2048;

inline bool IsRegexInputTooLong(std::size_t length) { return length > kMaxRegexInputLength; }
