#include "PatternTexts.h"

namespace {

// Every text is kept wide, built in declaration order: the plain patterns and
// the pieces first, then each composed pattern from texts already complete.
struct WideTexts {
    std::wstring rangeDescription = LR"(^\[\s*([-+]?\d+(\.\d+)?)\s*,\s*([-+]?\d+(\.\d+)?)\s*\]$)";
    std::wstring enumDescription = LR"(^\[(\s*[^=,]+\s*=\s*\d+\s*)(,(\s*[^=,]+\s*=\s*\d+\s*))*\]$)";
    // The point is escaped: "2x0" is no version.
    std::wstring fileVersion =
        LR"(^(2(5[0-5]{1}|[0-4]\d{1})|1\d{2}|[1-9]\d|\d)\.(2(5[0-5]{1}|[0-4]\d{1})|1\d{2}|[1-9]\d|\d)$)";
    std::wstring weekday = L"((星期[一二三四五六日天])|Monday|Tuesday|Wednesday|Thursday|Friday|"
                           L"Saturday|Sunday|Mon|Tues|Wed|Thur|Fri|Sat|Sun)";
    // A month and a day of one or two digits: the analyzers name the day
    // whose month or day the calendar lacks.
    std::wstring lunarDate = LR"(阴历\d{1,2}月\d{1,2}日)";
    std::wstring solarDate = LR"(阳历\d{1,2}月\d{1,2}日)";

    std::wstring valueTypeNames = L"bool|uint8|int8|int16|uint16|int32|uint32|int64|uint64|float|double";
    std::wstring spaces = LR"((\s+))";
    std::wstring optionalSpaces = LR"((\s*))";
    // Every field but the year of one or two digits: the analyzer names the
    // date or time whose month, day, hour, minute or second the calendar or
    // the day lacks.
    std::wstring numericDate = LR"((([1-9]\d{3}\-\d{1,2}\-\d{1,2})|([1-9]\d{3}/\d{1,2}/\d{1,2})))";
    std::wstring chineseDate = LR"(([1-9]\d{3}年\d{1,2}月\d{1,2}日))";
    std::wstring numericTime = LR"(((\d{1,2}):(\d{1,2}):(\d{1,2})))";
    std::wstring chineseTime = LR"(((\d{1,2})时(\d{1,2})分(\d{1,2})秒))";
    std::wstring rangeJoiners = L"-到至";
    std::wstring rangeSeparator = L"[\\" + rangeJoiners + L"]";

    std::wstring typeWords = L"void|" + valueTypeNames + L"|string";
    // Unbracketed on purpose: "^" binds to the first word, "$" to the last.
    std::wstring reservedWord = L"^true|false|" + typeWords + L"$";
    std::wstring typeConversion = LR"(\[\s*()" + valueTypeNames + LR"()\s*\])";
    std::wstring typeConversionValue = LR"(\s*\[\s*()" + valueTypeNames + LR"()\s*\]\s*\S+)";
    std::wstring numericDateTime = L"(" + numericDate + spaces + numericTime + L")";
    std::wstring chineseDateTime = L"(" + chineseDate + optionalSpaces + chineseTime + L")";
    std::wstring numericDateOrTime = L"(" + numericDateTime + L"|" + numericDate + L"|" + numericTime + L")";
    std::wstring chineseDateOrTime = L"(" + chineseDateTime + L"|" + chineseDate + L"|" + chineseTime + L")";
    std::wstring numericRange = L"(" + numericDateTime + rangeSeparator + numericDateTime + L")|(" + numericDate +
                                rangeSeparator + numericDate + L"|" + numericTime + rangeSeparator + numericTime + L")";
    std::wstring chineseRange = L"(" + chineseDateTime + rangeSeparator + chineseDateTime + L")|(" + chineseDate +
                                rangeSeparator + chineseDate + L")|(" + chineseTime + rangeSeparator + chineseTime +
                                L")";
    std::wstring date = L"(" + numericDate + L"|" + chineseDate + L")";
    std::wstring time = L"(" + numericTime + L"|" + chineseTime + L")";
    std::wstring dateOrTime = L"(" + numericDateOrTime + L"|" + chineseDateOrTime + L")";
    std::wstring range = L"(" + numericRange + L"|" + chineseRange + L")";
};

const WideTexts& Wide()
{
    static const WideTexts texts;
    return texts;
}

// Narrow copy of a text that holds ASCII characters only.
std::string Ascii(const std::wstring& text) { return std::string(text.begin(), text.end()); }

}  // namespace

#define NARROW_PATTERN(Name, member)                                                                                   \
    const std::string& Name()                                                                                          \
    {                                                                                                                  \
        static const std::string text = Ascii(Wide().member);                                                          \
        return text;                                                                                                   \
    }

#define WIDE_PATTERN(Name, member)                                                                                     \
    const std::wstring& Name() { return Wide().member; }

NARROW_PATTERN(RangeDescriptionPattern, rangeDescription)
NARROW_PATTERN(EnumDescriptionPattern, enumDescription)
NARROW_PATTERN(FileVersionPattern, fileVersion)
NARROW_PATTERN(ReservedWordPattern, reservedWord)
NARROW_PATTERN(TypeConversionPattern, typeConversion)
NARROW_PATTERN(TypeConversionValuePattern, typeConversionValue)
WIDE_PATTERN(WeekdayPattern, weekday)
WIDE_PATTERN(LunarDatePattern, lunarDate)
WIDE_PATTERN(SolarDatePattern, solarDate)

NARROW_PATTERN(ValueTypeNamesPattern, valueTypeNames)
NARROW_PATTERN(SpacesPattern, spaces)
NARROW_PATTERN(OptionalSpacesPattern, optionalSpaces)
NARROW_PATTERN(NumericDatePattern, numericDate)
NARROW_PATTERN(NumericTimePattern, numericTime)
WIDE_PATTERN(ChineseDatePattern, chineseDate)
WIDE_PATTERN(ChineseTimePattern, chineseTime)
WIDE_PATTERN(RangeJoiners, rangeJoiners)
WIDE_PATTERN(RangeSeparatorPattern, rangeSeparator)

NARROW_PATTERN(TypeWordsPattern, typeWords)
NARROW_PATTERN(NumericDateTimePattern, numericDateTime)
NARROW_PATTERN(NumericDateOrTimePattern, numericDateOrTime)
WIDE_PATTERN(ChineseDateTimePattern, chineseDateTime)
WIDE_PATTERN(ChineseDateOrTimePattern, chineseDateOrTime)
WIDE_PATTERN(NumericRangePattern, numericRange)
WIDE_PATTERN(ChineseRangePattern, chineseRange)
WIDE_PATTERN(DatePattern, date)
WIDE_PATTERN(TimePattern, time)
WIDE_PATTERN(DateOrTimePattern, dateOrTime)
WIDE_PATTERN(RangePattern, range)
