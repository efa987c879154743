#pragma once

#include <string>

// Texts of the delay phrase ("延时" duration "后") and of the units of its
// duration, for the delay analysis. Wide patterns: run them over wide text.
// The phrase ends at the first "后" after the duration, so that a "后" in
// the delayed statement (a variable named 后门) stays there.
const std::wstring& DelayPhrasePattern();
const std::wstring& HourUnitPattern();
const std::wstring& MinuteUnitPattern();
const std::wstring& SecondUnitPattern();

// The words of the phrases: "延时" duration "后" starts a delay,
// "取消延时(...)" cancels one.
inline constexpr const char* DelayWord = "延时";
inline constexpr const char* DelayEndWord = "后";
inline constexpr const char* CancelDelayWord = "取消延时";
