#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/ILanguageDebug.h"

// The plug-in's own message vocabulary. Its messages go to the core's log
// with these codes and descriptions; the core's message-code table is not
// consulted for them.

struct MessageTableRow {
    int32_t code;
    const char* description;
};

inline constexpr std::size_t MessageRowCount = 28;
extern const MessageTableRow MessageTable[MessageRowCount];

// The codes that the plug-in reports.
namespace MessageCodes {
inline constexpr int32_t StatementNumberInvalid = 1101;
inline constexpr int32_t TooManyLights = 2000;
inline constexpr int32_t ScenePageNameRepeated = 2001;
inline constexpr int32_t LanguageElementNameRepeated = 2002;
inline constexpr int32_t UserElementNameRepeated = 2003;
inline constexpr int32_t RegionNameRepeated = 2004;  // a warning
inline constexpr int32_t TableDataError = 2005;
inline constexpr int32_t StatementFormatError = 2006;
inline constexpr int32_t UserElementDescriptionEmpty = 2008;
inline constexpr int32_t RegionOrdinalRepeated = 2009;
inline constexpr int32_t LanguageElementOrdinalRepeated = 2010;
inline constexpr int32_t LanguageElementOrdinalInvalid = 2011;
inline constexpr int32_t ScenePageOrdinalInvalid = 2012;
inline constexpr int32_t ScenePageOrdinalRepeated = 2013;
inline constexpr int32_t NoLightsLeft = 2014;
}  // namespace MessageCodes

// Names of the keywords under which messages carry the offending name or
// number (the spelling "Oridinal" is the one the hosts read).
namespace MessageKeywords {
inline constexpr const char* TableName = "tableName";
inline constexpr const char* UserElementName = "userElementName";
inline constexpr const char* RegionName = "regionName";
inline constexpr const char* RegionOrdinal = "regionOridinal";
inline constexpr const char* LanguageElementName = "languageElementName";
inline constexpr const char* LanguageElementOrdinal = "languageElementOridinal";
inline constexpr const char* SceneName = "sceneName";
inline constexpr const char* SceneOrdinal = "sceneOridinal";
inline constexpr const char* TokenValue = "tokenValue";
inline constexpr const char* VariableName = "variableName";
}  // namespace MessageKeywords

// The description of the code; empty when no row has it.
std::string GetMessageText(int32_t code);

// The decimal text of the number, as numbers appear in messages.
std::string IntToString(int32_t number);

// Row and position of the messages about the configuration tables, which
// stand in no statement.
inline constexpr int NotInStatement = -1;

// The pair under which messages about a statement word carry the word.
inline ILanguageDebug::KeywordMap::value_type TokenValueKeyword(const std::string& word)
{
    return {MessageKeywords::TokenValue, word};
}

// The one road of the plug-in's messages into the core's log: the code's
// description from the table, and its level (a warning for 2004, an error
// for every other code).
void ReportMessage(ILanguageDebug& log, int32_t code, int row, int pos, const std::string& text,
                   const ILanguageDebug::KeywordMap& keywords);

// The core's message 5410 about a word that the plug-in would rewrite to
// `rewritten` but that is also a value name of `variable`, which it meets.
void ReportAmbiguousValueName(ILanguageDebug& log, int row, int pos, const std::string& word,
                              const std::string& variable, const std::string& rewritten);

// The core's message 5410 about a word that reads as `first` and as `second`.
void ReportTwoMeanings(ILanguageDebug& log, int row, int pos, const std::string& word, const std::string& first,
                       const std::string& second);

// The core's message 5570 about the light phrase `word`, read but without a
// light to switch or test: `place` (a region, or the device table) holds
// none.
void ReportNoLights(ILanguageDebug& log, int row, int pos, const std::string& word, const std::string& place);

// The core's message 5300 about the description of the user element
// `element`, `characters` long as written, longer than a statement may be.
void ReportDescriptionTooLong(ILanguageDebug& log, int row, int pos, const std::string& element,
                              std::size_t characters);

// A failure of the plug-in's own code inside `operation`, which ends there:
// the core's internal error (10000), so that nothing is thrown at the core.
void ReportInternalError(ILanguageDebug& log, const std::string& operation, int row, int pos);

// Runs `body`; whatever it throws becomes the internal error of `operation`
// at the row and position given, in the log when there is one. Reporting
// needs memory too: when even that fails, nothing reaches the core either.
// False after a throw.
template <typename Body>
bool GuardInternal(ILanguageDebug* log, const char* operation, int row, int pos, Body&& body) noexcept
{
    try {
        body();
        return true;
    } catch (...) {
        try {
            if (log != nullptr)
                ReportInternalError(*log, operation, row, pos);
        } catch (...) {}
        return false;
    }
}
