#pragma once

#include <string>
#include <vector>

#include "ICommonMethod.h"

// The words of a statement text that the recognisers can be offered, in
// text order, trimmed of blanks: the pieces between the characters of the
// operator symbols, and the words of every quoted text that a delay
// (延时…后(id, "statement") or Delay(...)) runs as a statement of its own,
// with "\"" in it read as a quote. Other quoted texts are constants and hold
// no words. The text is walked as wide text, so that the trail byte of a GBK
// character is never taken for a symbol.
std::vector<std::string> StatementWords(const std::string& text, const ICommonMethod& common);
