#pragma once

#include <string>

class IData;
class IToken;

// The quotes of a delay phrase's statement text, checked before the text is
// read as a statement. `phrase` is the phrase's words ("延时3分钟后"),
// `argument` its statement text with the quotes around it, as the token
// holds it. A fault is message 5200 naming the phrase and the text; where
// the token stands in its statement as written (not put there by a macro or
// a user element), the message quotes them as written and its position is
// the quote at fault, otherwise the token's. The faults, in the order found:
// - a quote not written \" ends the argument before its last character;
// - in the statement the argument holds, a quote that no quote closes;
// - there, a text followed by a word or another text (a quote inside a text
//   of the delayed statement is written \\", one backslash more);
// - there, a \" outside any text (a backslash too many).
// False after a report.
bool CheckDelayTextQuotes(IData* store, const IToken& token, const std::string& phrase, const std::string& argument);
