#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace ORLIX {
namespace RapidJsonHelper {

// A place in a UTF-8 JSON text that the system's narrow text (GBK) cannot
// carry: converted, the text would hold '?' there, or end there.
struct UncarriedText {
    enum Fault {
        ByteOrderMark,  // the text starts with the UTF-8 byte-order mark
        NotUtf8,  // `byte` starts no well-formed UTF-8 character
        NoGbkForm,  // `character` has no GBK form, written as is or as a \u escape in a string; or a NUL byte
    };
    Fault fault;
    std::size_t line;  // from 1
    std::size_t column;  // from 1, counted in characters (each one UTF-16 unit: GBK holds none past U+FFFF)
    unsigned char byte;
    unsigned character;
};

// The first such place of the text. A \u0000 escape is no such place: the
// NUL stands in a text of the document, where FindTextsWithNul names it.
std::optional<UncarriedText> FindUncarriedText(const std::string& utf8);

}  // namespace RapidJsonHelper
}  // namespace ORLIX
