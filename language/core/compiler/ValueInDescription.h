#pragma once

class IData;
class MidVariable;
class IToken;

// Whether the value `value`, compared with or given to `variable`, fits the
// variable's value description (always, for a variable without one or of no
// number type); an enumeration name becomes its number in the token. Reports
// a value that does not fit (5411) at the value, by the word written.
bool CheckValueInDescription(IData* store, const MidVariable& variable, IToken* value);
