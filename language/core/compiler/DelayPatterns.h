#pragma once

#include <string>

// Texts of the delay phrase ("延时" duration "后") and of the units of its
// duration, for the delay analysis. Wide patterns: run them over wide text.
const std::wstring& DelayPhrasePattern();
const std::wstring& HourUnitPattern();
const std::wstring& MinuteUnitPattern();
const std::wstring& SecondUnitPattern();
