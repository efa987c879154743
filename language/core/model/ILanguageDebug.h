#pragma once

#include <map>
#include <string>

// Message levels.
inline constexpr int DebugLevel = 0;
inline constexpr int MessageLevel = 1;
inline constexpr int WarningLevel = 2;
inline constexpr int ErrorLevel = 3;

// The row and the position of a message that stands at no place of a
// statement.
inline constexpr int NoPlace = -1;

// The message log of one compile as the stages, the plug-in and other
// libraries reach it. Levels: 0 debug, 1 message, 2 warning, 3 error; any
// other level is stored under its own number. A message index selects a row
// of the message-code table (0 to 180); any other index becomes the code
// itself. The slot order is a contract with the separately built plug-in.
class ILanguageDebug {
public:
    // Keyword name to text, pointing at the faulty item ("tableName", ...).
    using KeywordMap = std::map<std::string, std::string>;

    virtual ~ILanguageDebug() = default;

    // A level-3 message has been stored.
    virtual bool HasError() const = 0;
    virtual void SetLevelEnabled(int level, bool on) = 0;
    // A debug line: indent times two blanks, then the text.
    virtual void Print(const std::string& text, int indent) = 0;
    virtual void ReportWithCode(int code, int row, int pos, const std::string& text, const std::string& codeDesc,
                                const KeywordMap& keywords, int level) = 0;
    virtual void ReportAtWithKeywords(int index, int row, int pos, const std::string& text, const KeywordMap& keywords,
                                      int level) = 0;
    virtual void ReportAt(int index, int row, int pos, const std::string& text, int level) = 0;
    virtual void ReportWithKeywords(int index, const std::string& text, const KeywordMap& keywords, int level) = 0;
    virtual void Report(int index, const std::string& text, int level) = 0;
    virtual void ReportText(const std::string& text, int level) = 0;
};
