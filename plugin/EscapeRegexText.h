#pragma once

#include <string>

// The GBK text as a regular expression (ECMAScript grammar) that matches
// exactly that text: every metacharacter gets a backslash. Walks characters,
// so the trail byte of a two-byte character ("[", "\", "]", "^", "{", "|",
// "}" can be one) is never escaped.
std::string EscapeRegexText(const std::string& text);
