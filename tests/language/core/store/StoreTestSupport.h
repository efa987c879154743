#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "model/LanguageDebug.h"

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

struct ExpectedMessage {
    int32_t code;
    std::string text;
    std::map<std::string, std::string> keywords;
    int32_t row = -1;
    int32_t pos = -1;
};

// The log holds exactly this one error.
inline void ExpectOnlyError(const LanguageDebug& log, const ExpectedMessage& expected)
{
    const std::vector<CompileMessageInfo> errors = Errors(log);
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors.back().text);
    EXPECT_EQ(errors[0].msgCode, expected.code);
    EXPECT_EQ(errors[0].text, expected.text);
    EXPECT_EQ(errors[0].keywords.items, expected.keywords);
    EXPECT_EQ(errors[0].rowNo, expected.row);
    EXPECT_EQ(errors[0].pos, expected.pos);
}

}  // namespace store_test
