/*
 * Finds quoted texts by pairing each opening quote with the next unescaped one, and masks them by
 * the lengths found.
 */
#include "compiler/QuotedTextLength.h"

#include "model/SharedConstants.h"

std::size_t QuotedTextLength(const std::wstring& text, std::size_t at)
{
    const auto isQuote = [&text](std::size_t i) {
        return text[i] == static_cast<wchar_t>(OperatorSymbols::Quote[0]) && (i == 0 || text[i - 1] != L'\\');
    };
    if (!isQuote(at)) {
        return 0;
    }
    for (std::size_t partner = at + 1; partner < text.size(); ++partner) {
        if (isQuote(partner)) {
            // Counts both quotes: for a"b" opened at 1, the partner is at 3 and the length is 3.
            return partner - at + 1;
        }
    }
    return 0;
}

std::wstring WithTextsMasked(const std::wstring& text)
{
    std::wstring masked = text;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = QuotedTextLength(text, at);
        if (length == 0) {
            ++at;
            continue;
        }
        // Replaces like for like in length, so x"ab"y becomes x""""y and positions found in `text`
        // stay valid in `masked`.
        masked.replace(at, length, length, static_cast<wchar_t>(OperatorSymbols::Quote[0]));
        at += length;
    }
    return masked;
}
