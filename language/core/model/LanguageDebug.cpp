/*
 * Collects the messages of one compile by level and passes each stored one on to an output
 * callback. The reporting methods differ only in how they build a CompileMessage; all of them end
 * in AddMessage, which alone filters, stores, colours the console and calls out. The formatting
 * helpers at the end touch no log state and only build text for debug lines.
 */
#include "model/LanguageDebug.h"

#include <algorithm>
#include <utility>

#include "model/JoinWithBlank.h"
#include "model/MessageCodeTable.h"
#include "platform/Console.h"

namespace {

// Console attribute of a stored message: green warnings, red errors.
int ColourOfLevel(int level)
{
    switch (level) {
    case 2:
        return 2;
    case ErrorLevel:
        return 4;
    default:
        return platform::ConsolePlainColour;
    }
}

// "0x01 02 0A": upper-case hex, "0x" before the first byte, a blank before
// each further one; nothing for no bytes.
std::string HexByteList(const std::vector<unsigned char>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        text += (i == 0) ? "0x" : " ";
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 0x0F];
    }
    return text;
}

}  // namespace

void PrintErrorToConsole(CompileMessageInfo info, int level)
{
    if (level != ErrorLevel)
        return;
    platform::Console& console = platform::Console::Standard();
    if (info.rowNo != NoPlace)
        console.WriteLine("m_nRowNo:" + std::to_string(info.rowNo));
    console.WriteLine(info.text);
}

// Presence of the key is enough, because AddMessage creates a level's list only when it is about
// to store into it.
bool LanguageDebug::HasError() const { return m_messages.count(ErrorLevel) != 0; }

void LanguageDebug::SetLevelEnabled(int level, bool on)
{
    // Keeps the shift below within the mask. From the initial 254 (bits 1 to 7), enabling level 0
    // gives 255.
    if (level < 0 || level > ErrorLevel)
        return;
    const uint32_t bit = uint32_t{1} << level;
    if (on)
        m_levelMask |= bit;
    else
        m_levelMask &= ~bit;
}

void LanguageDebug::Print(const std::string& text, int indent)
{
    if (!m_verbose)
        return;
    // A negative indent counts as 0, as the cast would otherwise turn it into a huge length;
    // indent 3 gives six blanks.
    std::string line(indent > 0 ? static_cast<std::size_t>(indent) * 2 : 0, ' ');
    line += text;
    AddMessage(CompileMessage::FromIndex(NoMessageRow, line, 0));
}

void LanguageDebug::ReportWithCode(int code, int row, int pos, const std::string& text, const std::string& codeDesc,
                                   const KeywordMap& keywords, int level)
{
    AddMessage(CompileMessage::FromCode(code, row, pos, text, codeDesc, keywords, level));
}

void LanguageDebug::ReportAtWithKeywords(int index, int row, int pos, const std::string& text,
                                         const KeywordMap& keywords, int level)
{
    AddMessage(CompileMessage::FromIndexAt(index, row, pos, text, keywords, level));
}

void LanguageDebug::ReportAt(int index, int row, int pos, const std::string& text, int level)
{
    AddMessage(CompileMessage::FromIndexAt(index, row, pos, text, KeywordMap(), level));
}

void LanguageDebug::ReportWithKeywords(int index, const std::string& text, const KeywordMap& keywords, int level)
{
    AddMessage(CompileMessage::FromIndexAt(index, NoPlace, NoPlace, text, keywords, level));
}

void LanguageDebug::Report(int index, const std::string& text, int level)
{
    AddMessage(CompileMessage::FromIndex(index, text, level));
}

void LanguageDebug::ReportText(const std::string& text, int level)
{
    AddMessage(CompileMessage::FromIndex(NoMessageRow, text, level));
}

void LanguageDebug::AddMessage(CompileMessage message)
{
    // Must come before the map access below, which would otherwise create an empty list for a
    // rejected level.
    if (!m_verbose && message.level != ErrorLevel)
        return;

    std::vector<CompileMessageInfo>& stored = m_messages[message.level].items;
    // Dropping a block of the oldest messages spares shifting the whole vector on every further
    // message: a full list falls to 999,999,000 entries, then takes the new one.
    if (stored.size() >= MessageCapPerLevel)
        stored.erase(stored.begin(), stored.begin() + MessagesDroppedAtCap);
    // Stored as a copy, since the callback below receives the message's own info by move.
    stored.push_back(message.info);

    // The colour applies to whatever the callback prints, and to nothing else.
    platform::Console& console = platform::Console::Standard();
    console.SetColour(ColourOfLevel(message.level));
    if (m_outputCallback != nullptr)
        m_outputCallback(std::move(message.info), message.level);
    console.SetColour(platform::ConsolePlainColour);
}

std::string LanguageDebug::FormatFieldValue(const std::string& name, const BasicData& value)
{
    return JoinWithBlank(name, value.ToString());
}

// Takes the bytes by value, so reversing them leaves the caller's vector alone. They are expected
// least significant first: 34 12 is listed as "0x34 12" and, after the reversal, as "0x12 34".
// With bigEndian set only the reversed list appears.
std::string LanguageDebug::FormatFieldBytes(const std::string& name, const BasicData& value,
                                            std::vector<unsigned char> bytes, bool bigEndian)
{
    std::string text = FormatFieldValue(name, value) + "，字节流-";
    if (bigEndian) {
        text += "大端模式";
    } else {
        text += "小端模式，小端编码";
        text += HexByteList(bytes);
        text += "，";
    }
    std::reverse(bytes.begin(), bytes.end());
    text += "大端编码";
    text += HexByteList(bytes);
    return text;
}
