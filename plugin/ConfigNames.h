#pragma once

#include <cstdint>

// The plug-in's configuration tables, members of the parameter group
// "appParameterDataLc"; messages name them as spelled here.
namespace ConfigTables {
inline constexpr const char* AppVariable = "appVariable";
inline constexpr const char* LanguageElementConfig = "languageElementConfig";
inline constexpr const char* UserElementConfig = "userElementConfig";
inline constexpr const char* RegionConfig = "regionConfig";
inline constexpr const char* ScenePageConfig = "scenePageConfig";
}  // namespace ConfigTables

// The plug-in's settings among the rows of the compile configuration.
namespace ConfigSettings {
inline constexpr const char* LanguageType = "LanguageType";
inline constexpr const char* LightMax = "LightMax";
// The values of "LanguageType": the Chinese or the English recognisers.
inline constexpr int32_t ChineseLanguageType = 0;
inline constexpr int32_t EnglishLanguageType = 1;
}  // namespace ConfigSettings
