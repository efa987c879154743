#pragma once

#include <cstdint>
#include <string>

#include "model/SharedConstants.h"

// The patterns and fixed words of the statement recognisers. Patterns are
// ECMAScript regular expressions, always run over wide text.
namespace RecogniserPatterns {

// 灯亮 / 灯灭, possibly followed by a time suffix, at the end of the word.
inline constexpr const char* ChineseLight = "灯(亮|灭)(时|时候|的时候|的时|)$";
inline constexpr const char* ChineseLightOn = "灯亮";
// Blanks, "light", blanks, "on" or "off" at the end of the lower-cased word.
inline constexpr const char* EnglishLight = "(\\s+)light(\\s+)(on|off)$";
inline constexpr const char* EnglishOn = "on";

// 除了A|B外其它灯亮: every light but A and B.
// The names may be missing, so that the phrase is reported as malformed.
inline constexpr const char* ExclusionFrame = "^(除了|除).*外其(它|他).+";
inline constexpr const char* ExclusionOpener = "^(除了|除)";
inline constexpr const char* OthersWord = "外其(它|他)";
inline constexpr const char* EnglishExclusionOpener = "^except";
inline constexpr const char* NameSeparator = "|";

// Selections of every light.
inline constexpr const char* SelectAll = "全部";
inline constexpr const char* SelectAny = "任意";
inline constexpr const char* SelectAnyOne = "任一";
inline constexpr const char* EnglishSelectAll = "all";
inline constexpr const char* EnglishSelectAny = "any";

// The calls that scenes and holidays become; the project's function table
// provides them.
inline constexpr const char* SceneCall = BuiltinFunctions::AdaptSceneTable;
inline constexpr const char* HolidayCall = BuiltinFunctions::HomeHoliday;

// Scene switching modes.
inline constexpr const char* ForwardSwitching = "正序切换";
inline constexpr const char* ReverseSwitching = "逆序切换";
inline constexpr const char* NoSwitching = "不切换";
inline std::string ModeWords() { return std::string(ForwardSwitching) + "|" + ReverseSwitching + "|" + NoSwitching; }
inline constexpr const char* EnglishForwardSwitching = "switching";
inline constexpr const char* EnglishReverseSwitching = "reverse\\s+switching";
inline constexpr const char* EnglishNoSwitching = "no\\s+switching";
// Blanks and one of the three modes.
inline std::string EnglishModePhrase()
{
    return std::string("\\s+((") + EnglishForwardSwitching + ")|(" + EnglishReverseSwitching + ")|(" +
           EnglishNoSwitching + "))";
}

// 当窗帘打开时: opener and time suffix around a device action, literal texts.
inline constexpr const char* ActionOpener = "当";
inline constexpr const char* ActionTimeSuffixes[] = {"时", "时候", "的时候", "的时"};

}  // namespace RecogniserPatterns

// Scene modes, the second argument of the scene call.
namespace SceneModes {
inline constexpr int32_t None = 0;
inline constexpr int32_t Reverse = 1;
inline constexpr int32_t Forward = 2;
}  // namespace SceneModes
