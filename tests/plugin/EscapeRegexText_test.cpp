#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EscapeRegexText.h"
#include "Tessel.h"

namespace {

TEST(EscapeRegexText, EscapesEachMetacharacterAndNothingElse)
{
    EXPECT_EQ(EscapeRegexText("开("), "开\\(");
    EXPECT_EQ(EscapeRegexText("\\^$.|?*+()[]{}"), "\\\\\\^\\$\\.\\|\\?\\*\\+\\(\\)\\[\\]\\{\\}");
    EXPECT_EQ(EscapeRegexText("开关 -=,:"), "开关 -=,:");
    EXPECT_EQ(EscapeRegexText(""), "");
    // The trail byte of D5 5C (誠) is "\", those of 81 5B and 81 7C are "["
    // and "|": whole characters stay as they are.
    EXPECT_EQ(EscapeRegexText("\xD5\x5C"), "\xD5\x5C");
    EXPECT_EQ(EscapeRegexText("\x81\x5B(\x81\x7C"), "\x81\x5B\\(\x81\x7C");
    // A lead byte without its trail byte is a character of its own.
    EXPECT_EQ(EscapeRegexText("\x81("), "\x81\\(");
}

// The escaped name, used as a pattern, finds exactly the name and never
// fails to compile.
TEST(EscapeRegexText, EscapedNamesMatchThemselvesLiterally)
{
    const std::unique_ptr<ICommonMethod> common(newCommonMethod());
    const std::string names[] = {"开(",  "[1]", "灯+", "关*",      "停?",      "\\", "a.b",
                                 "x{2}", "^$",  "a|b", "\xD5\x5C", "\x81\x5B", "(关"};
    for (const std::string& name : names) {
        ICommonMethod::Matches matches;
        common->RegexSearchAll("把aab" + name + "打开", EscapeRegexText(name), matches);
        ASSERT_EQ(matches.size(), 1u) << name;
        EXPECT_EQ(matches[0].second, name);
        EXPECT_EQ(matches[0].first, 4);
    }
}

}  // namespace
