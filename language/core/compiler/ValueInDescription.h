#pragma once

#include <string>

class IData;
class ISyntaxTreeNode;
class MidVariable;
class IToken;

// Whether the value `value`, compared with or given to `variable`, fits the
// variable's value description (always, for a variable without one or of no
// number type); an enumeration name becomes its number in the token. Reports
// a value that does not fit (5411) at the value, by the word written: a word
// that no analyzer took and no variable lists as a value name is an unknown
// word (5570) unless the variable has value names, whose list then shows
// what to write.
bool CheckValueInDescription(IData* store, const MidVariable& variable, IToken* value);

// The variable that the word at `node` is compared with, assigned to or
// reset to (by ResetVar), when its value description lists the word as
// written as a value name; null otherwise. The other operand is looked up by
// its text, full or short name, whether or not an analyzer took it yet.
const MidVariable* VariableNamingValue(IData* store, ISyntaxTreeNode& node);

// The text of message 5570 about `word`, a word that no analyzer took.
std::string UnknownWordText(const std::string& word);
