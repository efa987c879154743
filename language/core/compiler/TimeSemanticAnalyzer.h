#pragma once

#include <string>
#include <vector>

#include "compiler/SemanticGenerator.h"

class IData;
class IToken;

namespace LanguageV3 {

// Rewrites a date, a time, a date-time, a range of them or a yearly solar
// date into the machine's tests "Calendar(", "TimeValue=" and "TimeRange(";
// bad dates are reported.
class TimeSemanticAnalyzer : public Language::ReparsedSemanticGenerator {
public:
    explicit TimeSemanticAnalyzer(IData* store);

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

    // The "TimeRange(...)" text of one range from its two end texts; false
    // after a reported fault.
    bool TimeRangeText(ISyntaxTreeNode* node, const std::wstring& first, const std::wstring& last, std::string& output);

private:
    // Converts the solar date word; false after a reported fault.
    bool GenerateSolarDate(ISyntaxTreeNode* node, const std::string& word);

    IData* store;
};

}  // namespace LanguageV3

// Date error codes; each is reported with a message row of its own.
enum DateErrorCode {
    DateValid = 0,
    DateBadMonth = 1,
    DateLeapFebruary = 2,
    DateFebruary = 3,
    DateShortMonth = 4,
    DateLongMonth = 5,
    DateYearOutOfRange = 6,
    TimeOutOfDay = 7,
};

// Decimal text of the value.
std::string IntToText(int value);

// Reports a date or time word that is not exactly one date, time, date-time,
// range of them or yearly or lunar day.
void ReportBadTimeWord(IData* store, const IToken& token);

// Every run of the digits 0-9 in the text, left to right: what the pattern
// "\d+" finds, "\d" taking these ten characters only.
std::vector<std::wstring> DigitRuns(const std::wstring& text);

// Checks month and day against the calendar (Gregorian leap years; year 0 is
// a leap year). Returns 0 or a date error code and sets its text.
int CheckDate(int year, int month, int day, std::string& error);

// Checks a time against the day (hours 0 to 23, minutes and seconds 0 to
// 59). Returns 0 or TimeOutOfDay and sets its text, naming the field.
int CheckTime(int hour, int minute, int second, std::string& error);

// Checks the month (1 to 12) and the day (1 to 30) of a lunar date. Returns 0
// or a date error code and sets its text.
int CheckLunarDate(int month, int day, std::string& error);

// Reports a date error code of CheckDate, CheckTime, CheckLunarDate or
// CalendarText with its text, naming the date or time as `written`, at the
// token.
void ReportDateError(IData* store, const IToken& token, int code, const std::string& error,
                     const std::wstring& written);

// The output of one date, time or date-time text: "Calendar(y,m,d)",
// "TimeValue=s" or both joined by ",". Returns 0 or a date error code with
// its text; a date before 2000 cannot be expressed.
int CalendarText(const std::wstring& text, std::string& error, std::string& output);
