/*
 * Turns words written as a date, a time, a range or a solar day into calendar, time-value and
 * time-range expressions. Generate chooses the form, trying the solar day first, then ranges, then
 * single points; the digits are cut out by DigitRuns, checked by CheckDate and CheckTime, and
 * written back as numbers, with times as seconds of the day. The helpers hand results and error
 * texts back through reference parameters. The token gets its new text only at the end of a
 * successful path, so a refused word stays as written, with its message in the store's log.
 */
#include "compiler/TimeSemanticAnalyzer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwctype>

#include "compiler/QuotedTextLength.h"
#include "compiler/WidePattern.h"
#include "model/GlobalServices.h"
#include "model/ILanguageDebug.h"
#include "model/MessageCodeTable.h"
#include "model/PatternTexts.h"
#include "model/SharedConstants.h"
#include "store/StageLog.h"

namespace {

constexpr int FirstYear = 2000;
constexpr int LastYear = 2100;
// 23:59:59 as seconds: (23 * 60 + 59) * 60 + 59.
constexpr int LastSecondOfDay = 86399;

// Each pattern accessor builds its pattern on the first call and shares it afterwards, so the cost
// of building is paid once and only if the pattern is needed.
const WidePattern& Range()
{
    static const WidePattern pattern(RangePattern());
    return pattern;
}

const WidePattern& DateOrTime()
{
    static const WidePattern pattern(DateOrTimePattern());
    return pattern;
}

const WidePattern& SolarDate()
{
    static const WidePattern pattern(SolarDatePattern());
    return pattern;
}

const WidePattern& Date()
{
    static const WidePattern pattern(DatePattern());
    return pattern;
}

const WidePattern& Time()
{
    static const WidePattern pattern(TimePattern());
    return pattern;
}

// A date directly followed by a time, with or without blanks between.
const WidePattern& DateTime()
{
    static const WidePattern pattern(L"(" + DatePattern() + LR"(\s*)" + TimePattern() + L")");
    return pattern;
}

// Every date holds "-", "/" or "年" and every time ":" or "时" (see the
// patterns): a text without them holds none, and the pattern need not run.
bool HasDateMark(const std::wstring& text) { return text.find_first_of(L"-/年") != std::wstring::npos; }

bool HasTimeMark(const std::wstring& text) { return text.find_first_of(L":时") != std::wstring::npos; }

bool HasRangeSeparator(const std::wstring& text) { return text.find_first_of(RangeJoiners()) != std::wstring::npos; }

std::string Narrow(const std::wstring& text) { return GlobalCommonMethod->WStringToString(text); }

std::wstring Wide(const std::string& text) { return GlobalCommonMethod->StringToWString(text); }

bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

int NumberValue(const std::wstring& digits) { return GlobalTypeConvert->StringToUInt16(Narrow(digits), nullptr, 10); }

// 7:30:00 becomes (7 * 60 + 30) * 60 + 0 = 27000.
int Seconds(int hour, int minute, int second) { return (hour * 60 + minute) * 60 + second; }

// The century rule matters at both ends of the accepted years: 2000 is a leap year, 2100 is not.
bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// Year, month, day, hour, minute, second.
using DateTimeFields = std::array<int, 6>;

// b is earlier than a within the same year, comparing month, day, hour,
// minute and second in that order.
bool IsLaterInSameYear(const DateTimeFields& a, const DateTimeFields& b)
{
    // Different years always answer false, so the caller has to compare the years itself.
    if (a[0] != b[0]) {
        return false;
    }
    for (std::size_t i = 1; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            return a[i] > b[i];
        }
    }
    return false;
}

// One end of a range as four fields: 2024-5-1 8:00:00 arrives with the year as a distance and
// gives "24,5,1,28800". An end without a date passes -1 for year, month and day.
std::string Piece(int year, int month, int day, int seconds)
{
    return IntToText(year) + "," + IntToText(month) + "," + IntToText(day) + "," + IntToText(seconds);
}

std::string RangeText(const std::string& start, const std::string& end)
{
    return std::string(BuiltinFunctions::TimeRange) + "(" + start + "," + end + ")";
}

// For a text of blanks alone the first loop runs to the end, the second does nothing and the
// result is empty.
std::wstring Trimmed(const std::wstring& text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && std::iswspace(text[first])) {
        ++first;
    }
    while (last > first && std::iswspace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// The message row of a date error code; an internal error for any other code.
int DateErrorRow(int code)
{
    switch (code) {
    case DateBadMonth:
        return MessageRow::BadMonth;
    case DateLeapFebruary:
        return MessageRow::LeapFebruaryDay;
    case DateFebruary:
        return MessageRow::FebruaryDay;
    case DateShortMonth:
        return MessageRow::ShortMonthDay;
    case DateLongMonth:
        return MessageRow::LongMonthDay;
    case DateYearOutOfRange:
        return MessageRow::YearOutOfRange;
    case TimeOutOfDay:
        return MessageRow::TimeBeyondDay;
    // The -1 that CalendarText and GenerateSolarDate use for an unexpected shape ends up here.
    default:
        return MessageRow::InternalError;
    }
}

}  // namespace

std::string IntToText(int value) { return GlobalCommonMethod->Format("%d", value); }

void ReportBadTimeWord(IData* store, const IToken& token)
{
    StageLog(store).ReportAt(MessageRow::BadTimeRange, token,
                             "错误：行号" + IntToText(token.GetRowNo()) + "描述" + token.GetText() +
                                 "的时间段个数不正确！",
                             {{"tokenValue", token.GetText()}});
}

// Whatever is not a digit 0-9 separates, so one function serves figures and Chinese writing alike:
// "2024-05-01" and "2024年05月01日" both give "2024", "05", "01". Leading zeros are kept.
std::vector<std::wstring> DigitRuns(const std::wstring& text)
{
    std::vector<std::wstring> runs;
    for (auto at = text.begin(); at != text.end();) {
        const auto end = std::find_if_not(at, text.end(), IsAsciiDigit);
        if (end != at) {
            runs.emplace_back(at, end);
            at = end;
        } else {
            ++at;
        }
    }
    return runs;
}

// Returns the code and sets the matching text in error; a valid date empties error. The year only
// decides the length of February, its range is checked by the callers.
int CheckDate(int year, int month, int day, std::string& error)
{
    int code = DateValid;
    if (month < 1 || month > 12) {
        code = DateBadMonth;
    } else if (month == 2) {
        if (IsLeapYear(year)) {
            code = day < 1 || day > 29 ? DateLeapFebruary : DateValid;
        } else {
            code = day < 1 || day > 28 ? DateFebruary : DateValid;
        }
    } else if (month == 4 || month == 6 || month == 9 || month == 11) {
        code = day < 1 || day > 30 ? DateShortMonth : DateValid;
    } else {
        code = day < 1 || day > 31 ? DateLongMonth : DateValid;
    }
    // The code itself is the index, so the entries must keep the order of the codes: valid, month,
    // leap February, February, short month, long month.
    static const char* const texts[] = {
        "", "月份无效", "闰年2月不超过29天", "该年份2月不超过28天", "日期不超过30天", "日期不超过31天"};
    if (code == DateBadMonth) {
        // The fixed texts speak of upper limits only, so a bad month and a day below 1 get texts
        // that name the number instead.
        error = "月份{" + IntToText(month) + "}无效";
    } else if (code != DateValid && day < 1) {
        error = "日期{" + IntToText(day) + "}无效";
    } else {
        error = texts[code];
    }
    return code;
}

// Only upper bounds are tested, since the callers here pass numbers cut from digit runs, which
// hold no sign. On success error is left as it was, unlike in CheckDate.
int CheckTime(int hour, int minute, int second, std::string& error)
{
    if (hour > 23) {
        error = "小时{" + IntToText(hour) + "}超过23";
    } else if (minute > 59) {
        error = "分钟{" + IntToText(minute) + "}超过59";
    } else if (second > 59) {
        error = "秒{" + IntToText(second) + "}超过59";
    } else {
        return DateValid;
    }
    return TimeOutOfDay;
}

// No year is given, so the length of a particular month cannot be known: day 30 passes in each
// month. The short-month code is reused for a bad day, while the text speaks of the lunar date.
int CheckLunarDate(int month, int day, std::string& error)
{
    if (month < 1 || month > 12) {
        error = "月份{" + IntToText(month) + "}无效";
        return DateBadMonth;
    }
    if (day < 1 || day > 30) {
        error = "阴历日期{" + IntToText(day) + "}无效，每月不超过30天";
        return DateShortMonth;
    }
    return DateValid;
}

void ReportDateError(IData* store, const IToken& token, int code, const std::string& error, const std::wstring& written)
{
    // The text of a year out of range names the date already.
    const std::string text = code == DateYearOutOfRange ? error : "时间{" + Narrow(Trimmed(written)) + "}：" + error;
    StageLog(store).ReportAt(DateErrorRow(code), token, text, {{"tokenValue", token.GetText()}});
}

namespace {

// A word that holds a time written in Chinese without its seconds ("7时30分",
// "7时") gets the hint to write it to the second, as a time in figures does
// (see the syntax check); false either way.
bool ReportTimeWithoutSeconds(IData* store, const IToken& token, const std::wstring& text)
{
    // Hours, and minutes if any, where a time may stand: at the start, after
    // a date or a blank, or at either end of a range. "7时30分0秒" has its
    // seconds and "12时间" is no time.
    static const WidePattern pattern(LR"((^|[日\s\-到至])\d{1,2}时(\d{1,2}分)?(?=$|[\s\-到至]))");
    // A cheap search first: without this sign the pattern cannot match.
    if (text.find(L'时') == std::wstring::npos) {
        return false;
    }
    // Masked so that a time inside a quoted text of the word does not trigger the hint.
    const std::vector<std::wstring> found = pattern.FindAll(WithTextsMasked(text));
    if (found.empty()) {
        return false;
    }
    const std::wstring& match = found.front();
    // The pattern may take one character in front of the hour, such as a blank or the "日" of a
    // date. It is cut off here, so "日7时" is reported as "7时"; a match at the start of the word
    // begins with its digit.
    const std::wstring written = IsAsciiDigit(match.front()) ? match : match.substr(1);
    // The example completes what was written: "7时" becomes "7时0分0秒" and "7时30分" becomes "7时30分0秒".
    const std::wstring example = written + (written.back() == L'时' ? L"0分0秒" : L"0秒");
    StageLog(store).ReportAt(MessageRow::BadTimeRange, token,
                             "时间{" + Narrow(written) + "}要写到秒，如{" + Narrow(example) + "}",
                             {{"tokenValue", token.GetText()}});
    return false;
}

}  // namespace

// Converts one point in time. "7:30:00" gives the time value 27000 alone; "2024-5-1 8:00:00" gives
// a calendar call with 24,5,1, then a comma and the time value 28800. The output is written only
// when DateValid is returned; otherwise error holds the text.
int CalendarText(const std::wstring& text, std::string& error, std::string& output)
{
    const std::vector<std::wstring> numbers = DigitRuns(text);
    std::vector<int> values;
    for (const std::wstring& number : numbers) {
        values.push_back(NumberValue(number));
    }
    // Three numbers can be a date or a time, and only these marks tell which. A date with a time
    // holds them too, so the count is tested as well.
    const bool isTime = text.find_first_of(L":分时") != std::wstring::npos;
    if (values.size() == 3 && isTime) {
        if (CheckTime(values[0], values[1], values[2], error) != DateValid)
            return TimeOutOfDay;
        output = std::string(BuiltinVariables::TimeValue) + "=" + IntToText(Seconds(values[0], values[1], values[2]));
        return DateValid;
    }
    if (values.size() != 3 && values.size() != 6) {
        // The patterns admit no other count.
        error = InternalErrorMessage();
        return -1;
    }
    // Both 2000 and 2100 are accepted.
    if (values[0] < FirstYear || values[0] > LastYear) {
        // "Calendar(" takes the year as the distance from 2000; a negative
        // distance would read as any year.
        error = "时间" + Narrow(text) + "超出2000年~2100年范围！";
        return DateYearOutOfRange;
    }
    const int code = CheckDate(values[0], values[1], values[2], error);
    if (code != DateValid) {
        return code;
    }
    // The count is tested first, as the values from index 3 on exist only when a time follows the
    // date.
    if (values.size() == 6 && CheckTime(values[3], values[4], values[5], error) != DateValid) {
        return TimeOutOfDay;
    }
    // The year is computed as a distance, 2024 becoming 24, while month and day are copied as
    // written: "05" stays "05".
    output = std::string(BuiltinFunctions::Calendar) + "(" + IntToText(values[0] - FirstYear) + "," +
             Narrow(numbers[1]) + "," + Narrow(numbers[2]) + ")";
    if (values.size() == 6) {
        output += "," + std::string(BuiltinVariables::TimeValue) + "=" +
                  IntToText(Seconds(values[3], values[4], values[5]));
    }
    return DateValid;
}

namespace LanguageV3 {

TimeSemanticAnalyzer::TimeSemanticAnalyzer(IData* store) : store(store) {}

// True means the token's text was replaced. False covers both a word that is no time at all and
// one that was refused with a message, so a caller has to look at the log to tell them apart.
bool TimeSemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    // Constants are left alone, even when their text looks like a date.
    if (node == nullptr || node->GetToken()->GetKind() == TokenConstant) {
        return false;
    }
    const std::string word = node->GetToken()->GetText();
    const std::wstring text = Wide(word);
    // A day inside a text of the word is part of that text.
    const std::wstring outsideTexts = WithTextsMasked(text);
    // The plain search spares most words the pattern. A hit in the masked word then requires the
    // whole word to be a solar day.
    if (outsideTexts.find(L"阳历") != std::wstring::npos && SolarDate().Contains(outsideTexts)) {
        if (!SolarDate().MatchesWhole(text)) {
            // A solar day takes no range and joins no other word.
            ReportBadTimeWord(store, *node->GetToken());
            return false;
        }
        return GenerateSolarDate(node, word);
    }
    // Every date, time and range begins with a digit 0-9: a word that does
    // not is none of them, and the patterns need not run.
    if (text.find(L"延时") != std::wstring::npos || text.empty() || text[0] < L'0' || text[0] > L'9') {
        return false;
    }

    std::string output;
    std::wstring rest;
    std::vector<std::wstring> matches;
    // Ranges are tried before points, because a range is itself made of points. What the pattern
    // leaves over is collected in rest and judged after both branches.
    if (HasRangeSeparator(text) && Range().MatchesWhole(text, matches, rest)) {
        for (const std::wstring& range : matches) {
            // A range needs exactly two ends; any other count is reported and not guessed at.
            const std::vector<std::wstring> ends = DateOrTime().FindAll(range);
            if (ends.size() != 2) {
                ReportBadTimeWord(store, *node->GetToken());
                return false;
            }
            if (!TimeRangeText(node, ends[0], ends[1], output)) {
                return false;
            }
        }
    } else if ((HasDateMark(text) || HasTimeMark(text)) && DateOrTime().MatchesWhole(text, matches, rest)) {
        for (const std::wstring& point : matches) {
            std::string error;
            std::string piece;
            const int code = CalendarText(point, error, piece);
            if (code != DateValid) {
                ReportDateError(store, *node->GetToken(), code, error, point);
                // Returning here drops the points already converted, so a word is never half
                // rewritten.
                return false;
            }
            // Several points are joined with a plus: "7:30:00" and "8:00:00" become the time
            // values 27000 and 28800 with "+" between them.
            output += piece + "+";
        }
        // Removes the plus after the last point; the test is needed because pop_back on an empty
        // string is undefined.
        if (!output.empty()) {
            output.pop_back();
        }
    } else {
        return ReportTimeWithoutSeconds(store, *node->GetToken(), text);
    }

    // Only blanks may stand outside the matches. Any other leftover, or a match that produced
    // nothing, refuses the word.
    if (!Trimmed(rest).empty() || output.empty()) {
        ReportBadTimeWord(store, *node->GetToken());
        return false;
    }
    node->GetToken()->SetText(output);
    return true;
}

// Writes a solar day as a range over that whole day with -1 for the year. "阳历5月1日" is stripped to
// "5月1" and split into "5" and "1", giving the fields -1,5,1,0 for the start and -1,5,1,86399 for
// the end.
bool TimeSemanticAnalyzer::GenerateSolarDate(ISyntaxTreeNode* node, const std::string& word)
{
    std::string rest = GlobalCommonMethod->ReplaceAll(word, "阳历", "");
    rest = GlobalCommonMethod->ReplaceAll(rest, "日", "");
    const std::vector<std::string> pieces = GlobalCommonMethod->Split(rest, "月", -1);
    // Both pieces are indexed below, so a text without the month sign has to stop here.
    if (pieces.size() < 2) {
        ReportDateError(store, *node->GetToken(), -1, InternalErrorMessage(), Wide(word));
        return false;
    }
    const int month = GlobalTypeConvert->StringToInt32(pieces[0], nullptr, 10);
    const int day = GlobalTypeConvert->StringToInt32(pieces[1], nullptr, 10);
    std::string error;
    // Year 0 counts as a leap year in IsLeapYear, so February 29 passes: the word names no year
    // that could rule it out.
    const int code = CheckDate(0, month, day, error);
    if (code != DateValid) {
        ReportDateError(store, *node->GetToken(), code, error, Wide(word));
        return false;
    }
    // The pieces go in as written; the parsed numbers serve only for the check.
    const std::string monthDay = pieces[0] + "," + pieces[1];
    node->GetToken()->SetText(std::string(BuiltinFunctions::TimeRange) + "(-1," + monthDay + ",0,-1," + monthDay + "," +
                              IntToText(LastSecondOfDay) + ")");
    return true;
}

// Builds the text of one range from its two ends, which must be of the same kind: both times of
// day, or both dates, each with or without a time. Each end is classified and converted first, and
// the pair is judged afterwards. On failure a message is reported and output is left alone.
bool TimeSemanticAnalyzer::TimeRangeText(ISyntaxTreeNode* node, const std::wstring& first, const std::wstring& last,
                                         std::string& output)
{
    const IToken* token = node->GetToken();
    std::vector<std::string> pieces;
    std::vector<DateTimeFields> dates;
    std::vector<int> times;
    for (const std::wstring& end : {first, last}) {
        const std::vector<std::wstring> numbers = DigitRuns(end);
        std::vector<int> values;
        for (const std::wstring& number : numbers) {
            values.push_back(NumberValue(number));
        }
        const bool dateMark = HasDateMark(end);
        const bool timeMark = HasTimeMark(end);
        // The combined form is tested first, because such an end also contains a time and a date.
        // Each later test excludes the earlier ones, so at most one of the three is true.
        const bool hasDateTime = dateMark && timeMark && DateTime().Contains(end);
        const bool hasTime = !hasDateTime && timeMark && Time().Contains(end);
        const bool hasDate = !hasDateTime && !hasTime && dateMark && Date().Contains(end);
        if ((hasDateTime && values.size() < 6) || ((hasTime || hasDate) && values.size() < 3)) {
            continue;  // the patterns admit no shorter count
        }
        std::string error;
        // With a date in front the hour is the fourth number, otherwise the first.
        const std::size_t hourAt = hasDateTime ? 3 : 0;
        if ((hasDateTime || hasTime) &&
            CheckTime(values[hourAt], values[hourAt + 1], values[hourAt + 2], error) != DateValid) {
            ReportDateError(store, *token, TimeOutOfDay, error, end);
            return false;
        }
        if (hasDateTime || hasDate) {
            // A date without a time keeps zeros and so stands for the first second of its day, at
            // either end of the range.
            DateTimeFields fields{values[0], values[1], values[2], 0, 0, 0};
            if (hasDateTime) {
                fields = {values[0], values[1], values[2], values[3], values[4], values[5]};
            }
            // Checked before the piece is built, as the year is written as its distance from 2000.
            // Month and day are checked later, once both ends are known to be dates.
            if (fields[0] < FirstYear || fields[0] > LastYear) {
                StageLog(store).ReportAt(MessageRow::YearOutOfRange, token->GetRowNo(), NoPlace,
                                         "错误：第" + IntToText(token->GetRowNo()) + "行时间" + Narrow(end) +
                                             "超出2000年~2100年范围！",
                                         {{"tokenValue", Narrow(end)}});
                return false;
            }
            pieces.push_back(
                Piece(fields[0] - FirstYear, fields[1], fields[2], Seconds(fields[3], fields[4], fields[5])));
            // pieces and dates grow together, so the same index means the same end in both.
            dates.push_back(fields);
        } else if (hasTime) {
            const int seconds = Seconds(values[0], values[1], values[2]);
            // The three -1 stand in for the date, which a time of day does not have.
            pieces.push_back(Piece(-1, -1, -1, seconds));
            times.push_back(seconds);
        }
    }

    const ILanguageDebug::KeywordMap keywords = {{"tokenValue", token->GetText()}};
    // For 22:00:00 to 6:00:00 the seconds are 79200 and 21600; the end is smaller, so two ranges
    // result, 79200 to 86399 and 0 to 21600. Equal times stay a single range.
    if (times.size() == 2 && dates.empty()) {
        if (times[1] < times[0]) {
            // Over midnight: to the end of the day, and from its start.
            output = RangeText(pieces[0], Piece(-1, -1, -1, LastSecondOfDay)) + "+" +
                     RangeText(Piece(-1, -1, -1, 0), pieces[1]);
        } else {
            output = RangeText(pieces[0], pieces[1]);
        }
        return true;
    }
    if (dates.size() == 2 && times.empty()) {
        for (std::size_t index = 0; index < dates.size(); ++index) {
            const DateTimeFields& date = dates[index];
            std::string error;
            const int code = CheckDate(date[0], date[1], date[2], error);
            if (code != DateValid) {
                // The index picks the end as the user wrote it, so the message quotes the faulty
                // one.
                ReportDateError(store, *token, code, error, index == 0 ? first : last);
                return false;
            }
        }
        const DateTimeFields& start = dates[0];
        const DateTimeFields& end = dates[1];
        // The years decide first: 2024-12-31 to 2025-1-1 passes although month 12 is greater than
        // 1, because IsLaterInSameYear answers false for different years. Equal ends pass as well.
        if (start[0] > end[0] || IsLaterInSameYear(start, end)) {
            StageLog(store).ReportAt(MessageRow::StartAfterEnd, *token,
                                     "错误:" + IntToText(token->GetRowNo()) + "时间段起始时间晚于终止时间！", keywords);
            return false;
        }
        output = RangeText(pieces[0], pieces[1]);
        return true;
    }
    // Reached when one end is a date and the other a time of day, or when an end fitted none of
    // the forms and added nothing.
    StageLog(store).ReportAt(MessageRow::BadTimeRange, *token,
                             "错误:" + IntToText(token->GetRowNo()) + "时间段起始时间和终止时间不对称！", keywords);
    return false;
}

}  // namespace LanguageV3
