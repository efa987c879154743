#pragma once

#include <string>

class IData;
class MidVariable;
class IToken;

// Whether the value `value`, compared with or given to `variable`, fits the
// variable's value description (always, for a variable without one or of no
// number type); an enumeration name becomes its number in the token. Reports
// a value that does not fit (5411) at the value, by the word written.
bool CheckValueInDescription(IData* store, const MidVariable& variable, IToken* value);

// The text of message 5570 about `word`, a word that no analyzer took.
std::string UnknownWordText(const std::string& word);
