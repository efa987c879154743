/*
 * Runs names through CheckNameRule and compares the result code and the text handed back in
 * `message`. A refusal travels to the caller that way and is not logged, so the log must stay
 * empty in the table of cases; only the warning about a point is expected there. The remaining
 * tests look at the pattern of reserved words and at a very long name.
 */
#include <gtest/gtest.h>

#include <string>

#include "Messages.h"
#include "model/OperatorData.h"
#include "model/PatternTexts.h"
#include "store/NameRule.h"

namespace {

struct NameCase {
    const char* name;
    int result;
    std::string message;  // after the prefix "类表中的类名称"
};

TEST(NameRule, RefusesEmptyNamesOperatorsNumbersAndReservedWordsInThatOrder)
{
    const std::string keyword = "不能是用户语言关键字——基本数据类型名称、true、false（包括大小写）!";
    const NameCase cases[] = {
        {"", NameRuleEmpty, "不能为空!"},
        {"a@b", NameRuleBroken, "{a@b}包含用户语言操作符!"},
        {"a:b", NameRuleBroken, "{a:b}包含用户语言操作符!"},
        {"a,b", NameRuleBroken, "{a,b}包含用户语言操作符!"},
        {"灯>=", NameRuleBroken, "{灯>=}包含用户语言操作符!"},
        {"0X1f", NameRuleBroken, "{0X1f}不能是16进制数字!"},
        {"-12", NameRuleBroken, "{-12}为纯数字!"},
        {"1.5", NameRuleBroken, "{1.5}为纯数字!"},
        {"TRUE", NameRuleBroken, "{TRUE}" + keyword},
        {"uInt64", NameRuleBroken, "{uInt64}" + keyword},
        {"String", NameRuleBroken, "{String}" + keyword},
        {"False", NameRuleBroken, "{False}" + keyword},
        {"xtrue", NameRulePassed, ""},
        {"strings", NameRulePassed, ""},
        {"time32", NameRulePassed, ""},
        {"array", NameRulePassed, ""},
        {"int32x", NameRulePassed, ""},
        {"x1", NameRulePassed, ""},
        // The second byte of each is '@' (0x40): a character, not the symbol.
        {"園", NameRulePassed, ""},
        {"獲取", NameRulePassed, ""},
        {"花園.燈", NameRulePassed, ""},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name);
        QuietLog log;
        std::string message;
        EXPECT_EQ(CheckNameRule(c.name, "类名称", "类表", message, log, GetOperatorRegex(), false), c.result);
        // A pass must leave `message` empty. A refusal puts the table and field names passed in
        // before the reason, so "" gives "类表中的类名称不能为空!".
        EXPECT_EQ(message, c.result == NameRulePassed ? "" : "类表中的类名称" + c.message);
        EXPECT_TRUE(log.GetMessages().empty());
    }
}

// The rule matches only names of ASCII letters and digits against the
// reserved words.
TEST(NameRule, ReservedWordsAreAsciiLettersAndDigits)
{
    std::string words = ReservedWordPattern();
    // The anchors go first, as they would fail the loop, which accepts only letters, digits and
    // the '|' between words.
    ASSERT_EQ(words.front(), '^');
    ASSERT_EQ(words.back(), '$');
    words = words.substr(1, words.size() - 2);
    for (char c : words) {
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        EXPECT_TRUE(letterOrDigit || c == '|') << words;
    }
}

TEST(NameRule, WarnsAboutAPointOnlyWhenAskedAndGoesOn)
{
    QuietLog log;
    // Verbose stays on for both calls, so only the last argument can explain why the second one
    // warns.
    log.SetVerbose(true);
    std::string message;
    EXPECT_EQ(CheckNameRule("a.b", "对象名称", "对象表", message, log, GetOperatorRegex(), false), NameRulePassed);
    EXPECT_TRUE(log.GetMessages().empty());

    EXPECT_EQ(CheckNameRule("a.b", "对象名称", "对象表", message, log, GetOperatorRegex(), true), NameRulePassed);
    const std::vector<CompileMessageInfo> warnings = MessagesAt(log, WarningLevel);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "对象表中的对象名称{a.b}包含“.”字符!");
}

TEST(NameRule, RefusesANameTooLongToSearchWithoutCrashing)
{
    QuietLog log;
    std::string message;
    // The letter 'a' repeated holds no operator and is neither a number nor a reserved word, so
    // the length alone causes this refusal.
    EXPECT_EQ(CheckNameRule(std::string(100000, 'a'), "变量名", "变量表", message, log, GetOperatorRegex(), false),
              NameRuleBroken);
}

}  // namespace
