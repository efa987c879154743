/*
 * Builds the pattern text in one pass over the bytes, copying a lead and trail byte as a pair; a
 * lead byte without a valid trail byte counts as a single character.
 */
#include "EscapeRegexText.h"

#include <cstring>

#include "rapidjsonhelper/GbkEncoding.h"

std::string EscapeRegexText(const std::string& text)
{
    using Gbk = ORLIX::RapidJsonHelper::GbkEncoding;
    static const char metacharacters[] = "\\^$.|?*+()[]{}";
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (Gbk::IsLeadByte(static_cast<unsigned char>(c)) && at + 1 < text.size() &&
            Gbk::IsTrailByte(static_cast<unsigned char>(text[at + 1]))) {
            escaped += c;
            escaped += text[++at];
        } else {
            // strchr also finds the terminating zero of its list, so a zero byte must be excluded
            // or it would get a backslash.
            if (c != '\0' && std::strchr(metacharacters, c) != nullptr)
                escaped += '\\';
            escaped += c;
        }
    }
    return escaped;
}
