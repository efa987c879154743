#pragma once

#include <cstddef>
#include <string>

// The delay phrase ("延时" duration "后") in a wide text: where the first one
// starts and its length, or false when the text holds none. The duration is
// at least one character and holds no line break; the phrase ends at the
// first "后" after it, so that a "后" in the delayed statement (a variable
// named 后门) stays there. Found by a plain scan, which reads a text of any
// length: what a macro writes may be far longer than a written statement.
bool FindDelayPhrase(const std::wstring& text, std::size_t& start, std::size_t& length);

// Texts of the units of a delay's duration, for the delay analysis. Wide
// patterns: run them over wide text.
const std::wstring& HourUnitPattern();
const std::wstring& MinuteUnitPattern();
const std::wstring& SecondUnitPattern();

// The words of the phrases: "延时" duration "后" starts a delay,
// "取消延时(...)" cancels one.
inline constexpr const char* DelayWord = "延时";
inline constexpr const char* DelayEndWord = "后";
inline constexpr const char* CancelDelayWord = "取消延时";
