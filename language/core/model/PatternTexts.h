#pragma once

#include <string>

// The shared regular-expression texts (ECMAScript grammar). Each is built on
// first use and never changes or goes away, so any initialiser may read it.
//
// A pattern that holds Chinese text is wide: compile it as std::wregex and run
// it over wide text. Compiled as a narrow std::regex over GBK bytes its
// character classes would match half characters. Patterns without Chinese
// text are narrow.

// Value descriptions of fields: "[low, high]" and "[name=number, ...]".
const std::string& RangeDescriptionPattern();
const std::string& EnumDescriptionPattern();
// Two numbers of 0 to 255 joined by a point, such as "2.0".
const std::string& FileVersionPattern();
// Whole-text test for the words a user's name may not be (see its definition
// for how "^" and "$" bind).
const std::string& ReservedWordPattern();
// "[type]" of an explicit type conversion, and "[type] value".
const std::string& TypeConversionPattern();
const std::string& TypeConversionValuePattern();

const std::wstring& WeekdayPattern();
const std::wstring& LunarDatePattern();
const std::wstring& SolarDatePattern();

// Pieces of the composed patterns.
const std::string& ValueTypeNamesPattern();
const std::string& SpacesPattern();
const std::string& OptionalSpacesPattern();
const std::string& NumericDatePattern();
const std::string& NumericTimePattern();
const std::wstring& ChineseDatePattern();
const std::wstring& ChineseTimePattern();
// The characters that join the two ends of a range of times, dates or
// weekdays: "-", "到" and "至".
const std::wstring& RangeJoiners();
// One of RangeJoiners between the two ends of a range.
const std::wstring& RangeSeparatorPattern();

// Composed patterns.
const std::string& TypeWordsPattern();
const std::string& NumericDateTimePattern();
const std::string& NumericDateOrTimePattern();
const std::wstring& ChineseDateTimePattern();
const std::wstring& ChineseDateOrTimePattern();
const std::wstring& NumericRangePattern();
const std::wstring& ChineseRangePattern();
const std::wstring& DatePattern();
const std::wstring& TimePattern();
const std::wstring& DateOrTimePattern();
const std::wstring& RangePattern();
