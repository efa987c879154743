/*
 * Keeps a name and its UTF-8 form, made once.
 */
#include "Utf8Name.h"

#include <utility>

// `name` is declared before `utf8`, so the conversion reads the member already filled by the move.
Utf8Name::Utf8Name(std::string ansiName, const ICodeConvert& convert)
    : name(std::move(ansiName)), utf8(convert.AnsiToUtf8(name))
{}
