#pragma once

#include <string>

class ICommonMethod;

// The statement text with its full-width marks folded to ASCII outside the
// quoted texts; inside a text every character stays as written. A text opens
// at a quote: `"`, or a full-width one (“, ”, ＂), which folds to `"`. One
// opened by `"` ends at the next `"`, one opened by a full-width quote also at
// the next full-width quote. A quote right after a backslash neither opens
// nor ends a text, as the lexer reads it. The plug-in folds the texts it
// puts into statements with its own `common`.
std::string HalfWidthOutsideTexts(const std::string& text, const ICommonMethod& common);

// The first full-width mark of the name that a statement folds to ASCII (a
// name holding one could never be written in a statement); empty when there
// is none.
std::string FirstFoldedMark(const std::string& name, const ICommonMethod& common);

// The blank that begins the name, else the one that ends it (a space, a tab,
// another control character or the ideographic space); empty when neither
// end is one. A word of a statement loses the blanks around it, so a name
// with one could never be written there.
std::string BlankAtAnEnd(const std::string& name, const ICommonMethod& common);
