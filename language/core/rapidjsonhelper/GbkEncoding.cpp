#include "GbkEncoding.h"

#include <string>

#include "Tessel.h"

namespace ORLIX {
namespace RapidJsonHelper {

namespace {

constexpr unsigned char Unmapped = '?';
constexpr wchar_t ReplacementCharacter = 0xFFFD;

// This folder is also built into the plug-in, so it reaches the code pages
// through a converter of its own rather than through the core's shared one.
const ICodeConvert& Converter()
{
    static const ICodeConvert* const converter = newCodeConvert();
    return *converter;
}

}  // namespace

unsigned GbkEncoding::EncodeCodePoint(unsigned codepoint, unsigned char bytes[2])
{
    const std::string encoded = codepoint == 0 || codepoint > 0xFFFF
                                    ? std::string()
                                    : Converter().WStringToAnsi(std::wstring(1, static_cast<wchar_t>(codepoint)));
    if (encoded.empty() || encoded.size() > 2 || (encoded == "?" && codepoint != '?')) {
        bytes[0] = codepoint == 0 ? 0 : Unmapped;
        return 1;
    }
    bytes[0] = static_cast<unsigned char>(encoded[0]);
    if (encoded.size() == 1)
        return 1;
    bytes[1] = static_cast<unsigned char>(encoded[1]);
    return 2;
}

bool GbkEncoding::DecodeCharacter(unsigned char lead, unsigned char trail, unsigned* codepoint)
{
    *codepoint = lead;
    if (lead < 0x80)
        return trail == 0;
    if (trail == 0 ? lead != 0x80 : !IsLeadByte(lead) || !IsTrailByte(trail))
        return false;
    const char bytes[] = {static_cast<char>(lead), static_cast<char>(trail), 0};
    const std::wstring decoded = Converter().AnsiToWString(bytes);
    if (decoded.size() != 1 || decoded[0] == ReplacementCharacter)
        return false;
    *codepoint = static_cast<unsigned>(decoded[0]);
    return true;
}

}  // namespace RapidJsonHelper
}  // namespace ORLIX
