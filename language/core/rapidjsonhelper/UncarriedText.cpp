#include "UncarriedText.h"

#include <vector>

#include "GbkEncoding.h"

namespace ORLIX {
namespace RapidJsonHelper {

namespace {

constexpr char ByteOrderMarkBytes[] = "\xEF\xBB\xBF";
// sizeof counts the closing NUL of the literal too: 4 - 1 = 3.
constexpr std::size_t ByteOrderMarkLength = sizeof ByteOrderMarkBytes - 1;
// \uXXXX
constexpr std::size_t UnicodeEscapeLength = 6;

bool IsHighSurrogate(unsigned unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(unsigned unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A character of the text and the bytes it takes; no bytes where no
// well-formed UTF-8 character starts.
struct Decoded {
    unsigned character;
    std::size_t length;
};

Decoded DecodeUtf8(const std::string& text, std::size_t at)
{
    // `at` must lie inside the text. The lead byte gives the length and the first bits, and each
    // further byte adds six: E4 B8 AD gives 0x4, then 0x138, then 0x4E2D.
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return {lead, 1};
    std::size_t length = 0;
    unsigned character = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        // After E0 a second byte below A0 would spell a character that fits in two bytes; after ED
        // one above 9F would spell a surrogate. Both are ill-formed.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        // After F0 a second byte below 90 would spell a character that fits in three bytes; after
        // F4 one above 8F would pass U+10FFFF.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {0, 0};
    }
    // A character cut off by the end of the text counts as ill-formed, and the loop below never
    // reads past the end.
    if (text.size() - at < length)
        return {0, 0};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        // Only the second byte has the narrowed range; the later ones take 80 to BF.
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF))
            return {0, 0};
        character = (character << 6) | (next & 0x3F);
    }
    return {character, length};
}

bool IsShortEscape(char second)
{
    for (const char escape : {'"', '\\', '/', 'b', 'f', 'n', 'r', 't'}) {
        if (second == escape)
            return true;
    }
    return false;
}

// The code unit of the \uXXXX escape at text[at], if one stands there.
bool ReadUnicodeEscape(const std::string& text, std::size_t at, unsigned& unit)
{
    // `at` may equal the size but not pass it, or the unsigned subtraction would wrap.
    if (text.size() - at < UnicodeEscapeLength || text[at] != '\\' || text[at + 1] != 'u')
        return false;
    // A false return may leave part of a value in `unit`, so callers use it only after true.
    unit = 0;
    for (std::size_t i = 2; i < UnicodeEscapeLength; ++i) {
        const char digit = text[at + i];
        unit <<= 4;
        if (digit >= '0' && digit <= '9')
            unit |= static_cast<unsigned>(digit - '0');
        else if (digit >= 'a' && digit <= 'f')
            unit |= static_cast<unsigned>(digit - 'a' + 10);
        else if (digit >= 'A' && digit <= 'F')
            unit |= static_cast<unsigned>(digit - 'A' + 10);
        else
            return false;
    }
    return true;
}

// Whether GBK has a form of a character; each character is looked up once.
class GbkForms {
public:
    bool Has(unsigned character)
    {
        // This also keeps the index inside the two tables, which have 0x10000 entries.
        if (character == 0 || character > 0xFFFF || IsHighSurrogate(character) || IsLowSurrogate(character))
            return false;
        if (character < 0x80)
            return true;
        if (!m_known[character]) {
            m_known[character] = true;
            unsigned char bytes[2];
            // A single '?' is taken as the sign that there is no form. The real '?' does not get
            // here, since it is below 0x80.
            m_has[character] = GbkEncoding::EncodeCodePoint(character, bytes) == 2 || bytes[0] != '?';
        }
        return m_has[character];
    }

private:
    std::vector<bool> m_known = std::vector<bool>(0x10000);
    std::vector<bool> m_has = std::vector<bool>(0x10000);
};

}  // namespace

std::optional<UncarriedText> FindUncarriedText(const std::string& utf8)
{
    // A text of fewer than three bytes compares unequal, so it needs no length test.
    if (utf8.compare(0, ByteOrderMarkLength, ByteOrderMarkBytes) == 0)
        return UncarriedText{UncarriedText::ByteOrderMark, 1, 1, 0, 0};
    GbkForms forms;
    std::size_t line = 1;
    std::size_t column = 1;
    bool inString = false;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char lead = utf8[at];
        // Only a line feed starts a new line; a carriage return before it counts as a column.
        if (lead == '\n') {
            ++line;
            column = 1;
            ++at;
            continue;
        }
        unsigned unit = 0;
        if (inString && ReadUnicodeEscape(utf8, at, unit)) {
            std::size_t length = UnicodeEscapeLength;
            unsigned character = unit;
            unsigned low = 0;
            if (IsHighSurrogate(unit) && ReadUnicodeEscape(utf8, at + length, low) && IsLowSurrogate(low)) {
                character = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                length += UnicodeEscapeLength;
            }
            // An escaped NUL passes here, while a raw NUL byte is refused further down.
            if (character != 0 && !forms.Has(character))
                return UncarriedText{UncarriedText::NoGbkForm, line, column, 0, character};
            at += length;
            // An escape moves the column by the characters it is written with, 6 or 12, not by the
            // one it stands for.
            column += length;
            continue;
        }
        // Any other escape takes two characters: \\ and \" neither start an
        // escape nor end the string.
        if (inString && lead == '\\' && at + 1 < utf8.size() && IsShortEscape(utf8[at + 1])) {
            at += 2;
            column += 2;
            continue;
        }
        if (lead == '"')
            inString = !inString;
        const Decoded decoded = DecodeUtf8(utf8, at);
        if (decoded.length == 0)
            return UncarriedText{UncarriedText::NotUtf8, line, column, static_cast<unsigned char>(lead), 0};
        if (!forms.Has(decoded.character))
            return UncarriedText{UncarriedText::NoGbkForm, line, column, 0, decoded.character};
        at += decoded.length;
        ++column;
    }
    return std::nullopt;
}

}  // namespace RapidJsonHelper
}  // namespace ORLIX
