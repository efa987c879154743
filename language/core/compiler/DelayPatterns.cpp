/*
 * Finds a delay phrase by plain search and supplies the unit alternatives of its duration.
 */
#include "compiler/DelayPatterns.h"

bool FindDelayPhrase(const std::wstring& text, std::size_t& start, std::size_t& length)
{
    static const std::wstring delay = L"延时";
    static const std::wstring end = L"后";
    static const std::wstring lineBreaks = L"\n\r";
    for (std::size_t at = text.find(delay); at != std::wstring::npos; at = text.find(delay, at + 1)) {
        const std::size_t duration = at + delay.size();
        // The + 1 keeps the duration non-empty: in "延时10秒后" the search starts at 3 and finds 5, so
        // the length is 6.
        const std::size_t after = text.find(end, duration + 1);
        if (after == std::wstring::npos) {
            return false;
        }
        // Without a line break the search gives npos, which passes too.
        if (text.find_first_of(lineBreaks, duration) >= after) {
            start = at;
            length = after + end.size() - at;
            return true;
        }
    }
    return false;
}

const std::wstring& HourUnitPattern()
{
    // Longer words precede their own prefixes, so trying alternatives in order meets "hour" before
    // "h".
    static const std::wstring text = L"小时|时|hour|Hour|h|H";
    return text;
}

const std::wstring& MinuteUnitPattern()
{
    static const std::wstring text = L"分钟|分|Minute|minute|min|Min|m|M";
    return text;
}

const std::wstring& SecondUnitPattern()
{
    static const std::wstring text = L"秒|Second|second|s|S";
    return text;
}
