/*
 * Folds full-width marks to ASCII in GBK statement text and finds the characters that would keep a
 * name from being written in a statement. All three functions step by whole characters through
 * CharacterLength, so the second byte of a pair is not mistaken for a character of its own.
 */
#include "model/HalfWidthOutsideTexts.h"

#include "ICommonMethod.h"
#include "model/SharedConstants.h"
#include "rapidjsonhelper/GbkEncoding.h"

namespace {

std::size_t CharacterLength(const std::string& text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    // A lead byte that ends the text counts as one byte, so a step cannot pass the end.
    return ORLIX::RapidJsonHelper::GbkEncoding::IsLeadByte(byte) && at + 1 < text.size() ? 2 : 1;
}

}  // namespace

std::string HalfWidthOutsideTexts(const std::string& text, const ICommonMethod& common)
{
    const std::string quote = OperatorSymbols::Quote;
    std::string folded;
    folded.reserve(text.size());
    bool inText = false;
    bool openedFullWidth = false;
    bool afterBackslash = false;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = CharacterLength(text, at);
        const std::string written = text.substr(at, length);
        at += length;
        const std::string half = length == 1 ? written : common.FullWidthToHalfWidth(written);
        const bool quoteMark = half == quote && !afterBackslash;
        if (!inText) {
            folded += half;
            inText = quoteMark;
            // Set for each character outside a text but read only inside one, where it tells the
            // width of the opening quote.
            openedFullWidth = length > 1;
            afterBackslash = half == "\\";
            continue;
        }
        // In "a”b" the middle quote is full-width and the opening one is not, so it stays as
        // written and the last quote ends the text.
        const bool ends = quoteMark && (length == 1 || openedFullWidth);
        folded += ends ? half : written;
        inText = !ends;
        // Inside a text only a backslash as written counts, because nothing there is folded.
        afterBackslash = written == "\\";
    }
    return folded;
}

std::string FirstFoldedMark(const std::string& name, const ICommonMethod& common)
{
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = CharacterLength(name, at);
        const std::string written = name.substr(at, length);
        at += length;
        if (length > 1 && common.FullWidthToHalfWidth(written) != written)
            return written;
    }
    return {};
}

std::string BlankAtAnEnd(const std::string& name, const ICommonMethod& common)
{
    const auto blank = [&common](const std::string& written) {
        const std::wstring wide = common.StringToWString(written);
        return wide.size() == 1 && (wide[0] <= L' ' || wide[0] == L'\x7F' || wide[0] == L'\x3000');
    };
    std::string first;
    std::string last;
    // Walks from the front because, looking back from the end, a GBK trail byte cannot be told
    // from a single-byte character.
    for (std::size_t at = 0; at < name.size();) {
        const std::size_t length = CharacterLength(name, at);
        last = name.substr(at, length);
        if (at == 0)
            first = last;
        at += length;
    }
    if (!first.empty() && blank(first))
        return first;
    return !last.empty() && blank(last) ? last : std::string();
}
