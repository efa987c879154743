#pragma once

#include <string>

#include "ICodeConvert.h"

// A name in the ANSI code page together with its UTF-8 form, converted once
// when the name is made, so that ordering by UTF-8 never converts again.
struct Utf8Name {
    Utf8Name(std::string ansiName, const ICodeConvert& convert);

    std::string name;
    std::string utf8;
};
