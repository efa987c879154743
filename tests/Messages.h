#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/LanguageDebug.h"

// One expected message of the log.
struct ExpectedMessage {
    int code;
    std::string text;
    ILanguageDebug::KeywordMap keywords;
    int row = -1;
    int pos = -1;
};

// The messages stored at a level, in order; none when the level holds none.
inline const std::vector<CompileMessageInfo>& MessagesAt(const LanguageDebug& log, int level)
{
    static const std::vector<CompileMessageInfo> none;
    const auto& messages = log.GetMessages();
    const auto entry = messages.find(level);
    return entry == messages.end() ? none : entry->second.items;
}

// The texts of the messages stored at a level, in order.
inline std::vector<std::string> TextsAt(const LanguageDebug& log, int level)
{
    std::vector<std::string> texts;
    for (const CompileMessageInfo& message : MessagesAt(log, level))
        texts.push_back(message.text);
    return texts;
}

inline void ExpectMessage(const CompileMessageInfo& actual, const ExpectedMessage& expected)
{
    EXPECT_EQ(actual.msgCode, expected.code);
    EXPECT_EQ(actual.text, expected.text);
    EXPECT_EQ(actual.keywords.items, expected.keywords);
    EXPECT_EQ(actual.rowNo, expected.row);
    EXPECT_EQ(actual.pos, expected.pos);
}

// The log holds exactly this one error.
inline void ExpectOnlyError(const LanguageDebug& log, const ExpectedMessage& expected)
{
    const std::vector<CompileMessageInfo>& errors = MessagesAt(log, ErrorLevel);
    std::string texts;
    for (const CompileMessageInfo& error : errors)
        texts += error.text + "\n";
    ASSERT_EQ(errors.size(), 1u) << texts;
    ExpectMessage(errors[0], expected);
}

// Code and text of every stored error, one per line, for failure output and
// comparisons.
inline std::string ErrorSummary(const LanguageDebug& log)
{
    std::string texts;
    for (const CompileMessageInfo& error : MessagesAt(log, ErrorLevel))
        texts += std::to_string(error.msgCode) + " " + error.text + "\n";
    return texts;
}

// A log that keeps its messages off the console.
class QuietLog : public LanguageDebug {
public:
    QuietLog() { SetOutputCallback(nullptr); }
};
