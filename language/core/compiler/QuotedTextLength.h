#pragma once

#include <cstddef>
#include <string>

// Length of the quoted text that opens at `at`, both quotes included; 0 when
// no text opens there or its quote has no partner. A quote right after a
// backslash is part of the text and neither opens nor closes one.
std::size_t QuotedTextLength(const std::wstring& text, std::size_t at);

// The text with each of its quoted texts, quotes included, written as quotes
// alone: the words outside the texts keep their places, and nothing a text
// says can be taken for a word.
std::wstring WithTextsMasked(const std::wstring& text);
