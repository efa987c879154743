#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/BasicData.h"
#include "model/CompileMessage.h"
#include "model/CompileMessageInfo.h"
#include "model/ILanguageDebug.h"

// The default output callback: an error's row ("m_nRowNo:" and the row, only
// when the row is not -1) and its text, one line each, on the standard
// console (which writes them in UTF-8); other levels print nothing.
void PrintErrorToConsole(CompileMessageInfo info, int level);

// The message log of one compile. Errors (level 3) are always stored; every
// other level only when the log is verbose. Each stored message also goes to
// the output callback, by default PrintErrorToConsole.
class LanguageDebug : public ILanguageDebug {
public:
    using OutputCallback = void (*)(CompileMessageInfo info, int level);

    LanguageDebug() = default;
    LanguageDebug(const LanguageDebug&) = delete;
    LanguageDebug& operator=(const LanguageDebug&) = delete;
    ~LanguageDebug() override = default;

    bool HasError() const override;
    // Levels outside 0 to 3 change nothing.
    void SetLevelEnabled(int level, bool on) override;
    // Stored as a level-0 message without code, only when verbose.
    void Print(const std::string& text, int indent) override;
    void ReportWithCode(int code, int row, int pos, const std::string& text, const std::string& codeDesc,
                        const KeywordMap& keywords, int level) override;
    void ReportAtWithKeywords(int index, int row, int pos, const std::string& text, const KeywordMap& keywords,
                              int level) override;
    void ReportAt(int index, int row, int pos, const std::string& text, int level) override;
    void ReportWithKeywords(int index, const std::string& text, const KeywordMap& keywords, int level) override;
    void Report(int index, const std::string& text, int level) override;
    void ReportText(const std::string& text, int level) override;

    // Stores the message by the rule above, colours the console for it and
    // hands a copy to the output callback.
    void AddMessage(CompileMessage message);

    // "name value", the value in its text form.
    static std::string FormatFieldValue(const std::string& name, const BasicData& value);
    // The debug text of one packed field: name, value, then its bytes in the
    // order given (little-endian only) and reversed (big-endian).
    static std::string FormatFieldBytes(const std::string& name, const BasicData& value,
                                        std::vector<unsigned char> bytes, bool bigEndian);

    bool IsVerbose() const { return m_verbose; }
    void SetVerbose(bool verbose) { m_verbose = verbose; }
    const CompileMessageMap& GetMessages() const { return m_messages; }
    // Bit n set = level n enabled; not consulted when storing.
    uint32_t GetLevelMask() const { return m_levelMask; }
    // Null sends stored messages nowhere.
    void SetOutputCallback(OutputCallback callback) { m_outputCallback = callback; }

    // A level's list that holds this many messages loses its oldest
    // MessagesDroppedAtCap before the next one is stored.
    static constexpr std::size_t MessageCapPerLevel = 1000000000;
    static constexpr std::size_t MessagesDroppedAtCap = 1000;

private:
    uint32_t m_levelMask = 254;
    CompileMessageMap m_messages;
    OutputCallback m_outputCallback = PrintErrorToConsole;
    bool m_verbose = false;
};

// The log is a verbose LanguageDebug, which keeps traces: only then is a
// trace worth formatting, as Print stores nothing otherwise.
inline bool KeepsTraces(const ILanguageDebug* log)
{
    const auto* debug = dynamic_cast<const LanguageDebug*>(log);
    return debug != nullptr && debug->IsVerbose();
}
