/*
 * Keeps running totals of the characters that rewrites write, one for each statement and one for
 * the project, and refuses once a total passes its bound. Charge tests the statement first and
 * passes on to the project only what that test lets through; ChargeCopy goes to the project
 * directly. Each refusal is reported once and remembered, so later charges against it fail
 * silently.
 */
#include "store/RewriteBudget.h"

#include <algorithm>

#include "model/GlobalServices.h"
#include "model/IToken.h"
#include "model/MessageCodeTable.h"
#include "rapidjsonhelper/GbkEncoding.h"
#include "store/StageLog.h"

std::size_t RewriteBudget::Characters(const std::string& text)
{
    std::size_t characters = 0;
    for (std::size_t at = 0; at < text.size(); ++at, ++characters) {
        // A lead byte takes the next byte with it: one ASCII byte and one pair, three bytes, count
        // 2.
        if (ORLIX::RapidJsonHelper::GbkEncoding::IsLeadByte(static_cast<unsigned char>(text[at])))
            ++at;
    }
    return characters;
}

std::size_t RewriteBudget::ProjectCharacters(const std::string& projectText)
{
    constexpr std::size_t EscapedCodeLength = 4;  // the hex digits after "\u"
    std::size_t characters = 0;
    bool inText = false;
    for (std::size_t at = 0; at < projectText.size(); ++at) {
        const char c = projectText[at];
        // This test comes first because the second byte of a GBK pair can equal the backslash,
        // which would otherwise be read as an escape.
        if (ORLIX::RapidJsonHelper::GbkEncoding::IsLeadByte(static_cast<unsigned char>(c))) {
            ++at;
        } else if (!inText && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
            continue;
        } else if (c == '"') {
            inText = !inText;
        } else if (inText && c == '\\' && at + 1 < projectText.size()) {
            at += projectText[at + 1] == 'u' ? 1 + EscapedCodeLength : 1;
        }
        ++characters;
    }
    return characters;
}

void RewriteBudget::SetProjectText(const std::string& projectText)
{
    // The minimum is 64 * 16384 = 1048576, so the factor of 16 matters only above 65536
    // characters.
    projectBound = std::max(MinProjectCharacters, ProjectTextFactor * ProjectCharacters(projectText));
}

bool RewriteBudget::Charge(const StageLog& log, const IToken& at, const std::string& word, const std::string& text)
{
    const int32_t statement = at.GetLogicNo();
    if (refused.count(statement) != 0 || projectRefused)
        return false;
    const std::size_t characters = Characters(text);
    std::size_t& total = written[statement];
    total += characters;
    // A total of exactly 16384 still passes.
    if (total > MaxCharacters) {
        refused.insert(statement);
        log.ReportAt(MessageRow::CompilerLimit, at,
                     GlobalCommonMethod->Format("语句{%d}的改写共写出超过%zu个字符：{%s}一再展开，无法结束！",
                                                at.GetRowNo(), MaxCharacters, word.c_str()),
                     {{"tokenValue", word}});
        return false;
    }
    return ChargeProject(log, at, word, characters);
}

bool RewriteBudget::ChargeCopy(const StageLog& log, const IToken& at, const std::string& word, std::size_t characters)
{
    return !projectRefused && ChargeProject(log, at, word, characters);
}

bool RewriteBudget::ChargeProject(const StageLog& log, const IToken& at, const std::string& word,
                                  std::size_t characters)
{
    projectWritten += characters;
    if (projectWritten <= projectBound)
        return true;
    projectRefused = true;
    log.ReportAt(MessageRow::CompilerLimit, at,
                 GlobalCommonMethod->Format(
                     "工程的改写共写出超过%zu个字符（工程文本的%zu倍，至少%zu个）：语句{%d}的{%s}使之超出，无法结束！",
                     projectBound, ProjectTextFactor, MinProjectCharacters, at.GetRowNo(), word.c_str()),
                 {{"tokenValue", word}});
    return false;
}
