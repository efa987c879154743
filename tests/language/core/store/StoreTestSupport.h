#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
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
inline std::vector<CompileMessageInfo> MessagesAt(const LanguageDebug& log, int level)
{
    const auto& messages = log.GetMessages();
    const auto entry = messages.find(level);
    return entry == messages.end() ? std::vector<CompileMessageInfo>{} : entry->second.items;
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
    const std::vector<CompileMessageInfo> errors = MessagesAt(log, 3);
    std::string texts;
    for (const CompileMessageInfo& error : errors)
        texts += error.text + "\n";
    ASSERT_EQ(errors.size(), 1u) << texts;
    ExpectMessage(errors[0], expected);
}

// A log that keeps its messages off the console.
class QuietLog : public LanguageDebug {
public:
    QuietLog() { SetOutputCallback(nullptr); }
};

namespace store_test {

inline std::string ReadFixture(const std::string& name)
{
    std::ifstream file(std::string(FIXTURE_DIR) + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The stored error messages, in order.
inline std::vector<CompileMessageInfo> Errors(const LanguageDebug& log)
{
    const auto errors = log.GetMessages().find(3);
    if (errors == log.GetMessages().end())
        return {};
    return errors->second.items;
}

// The same checks as above, for the tests that name them from here.
using ::ExpectedMessage;
using ::ExpectOnlyError;

}  // namespace store_test
