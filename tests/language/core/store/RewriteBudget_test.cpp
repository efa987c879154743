#include <gtest/gtest.h>

#include <string>

#include "Messages.h"
#include "model/Token.h"
#include "store/RewriteBudget.h"
#include "store/StageLog.h"

namespace {

// The budget counts characters, not bytes: each "灯" is one, two bytes of
// GBK text. Statement 1 writes up to the bound and passes; one character
// more is refused and reported once, at the word's row and place, naming
// the word; later rewrites of that statement are refused without a word.
// Each statement has a budget of its own, also one whose row is another's
// (a statement that a macro or the plug-in added).
TEST(RewriteBudget, RefusesAStatementsRewritesOnceTheyPassTheBoundTogether)
{
    QuietLog log;
    const StageLog reporter(&log);
    RewriteBudget budget;
    const Token first("E0", 8, 1, 1);
    const Token added("E0", 8, 1, 7);
    const std::string half(RewriteBudget::MaxCharacters / 2, 'x');
    std::string wide;
    for (std::size_t i = 0; i < RewriteBudget::MaxCharacters / 2; ++i)
        wide += "灯";

    EXPECT_TRUE(budget.Charge(reporter, first, "E0", half));
    EXPECT_TRUE(budget.Charge(reporter, first, "E0", wide));
    EXPECT_EQ(ErrorSummary(log), "");
    EXPECT_TRUE(budget.Charge(reporter, added, "E0", wide + wide));
    EXPECT_FALSE(budget.Charge(reporter, first, "E1", "y"));
    EXPECT_FALSE(budget.Charge(reporter, first, "E2", "z"));
    ExpectOnlyError(log, {10001,
                          "语句{1}的改写共写出超过" + std::to_string(RewriteBudget::MaxCharacters) +
                              "个字符：{E1}一再展开，无法结束！",
                          {{"tokenValue", "E1"}},
                          1,
                          8});
    EXPECT_FALSE(budget.Charge(reporter, added, "E0", "y"));
    EXPECT_EQ(MessagesAt(log, ErrorLevel).size(), 2u);
}

// The project's bound holds the rewrites of all statements together, each
// within its own budget, and the copies of statements: 64 statements that
// write their whole budget pass it, one character more is refused and
// reported once, naming the bound, the statement and the word; every later
// charge of any statement, a copy's too, is refused without a word.
TEST(RewriteBudget, RefusesTheProjectsRewritesOnceTheyPassItsBoundTogether)
{
    QuietLog log;
    const StageLog reporter(&log);
    RewriteBudget budget;
    ASSERT_EQ(budget.ProjectBound(), RewriteBudget::MinProjectCharacters);
    const std::string whole(RewriteBudget::MaxCharacters, 'x');
    const int32_t statements = static_cast<int32_t>(RewriteBudget::MinProjectCharacters / RewriteBudget::MaxCharacters);
    for (int32_t no = 1; no <= statements; ++no)
        ASSERT_TRUE(budget.Charge(reporter, Token("M()", 3, no, no), "M()", whole)) << no;
    EXPECT_EQ(ErrorSummary(log), "");

    const Token next("N()", 3, 65, 65);
    EXPECT_FALSE(budget.Charge(reporter, next, "N()", "y"));
    ExpectOnlyError(log, {10001,
                          "工程的改写共写出超过1048576个字符（工程文本的16倍，至少1048576个）："
                          "语句{65}的{N()}使之超出，无法结束！",
                          {{"tokenValue", "N()"}},
                          65,
                          3});
    EXPECT_FALSE(budget.ChargeCopy(reporter, Token("@", 5, 66, 66), "a==1", 1));
    EXPECT_FALSE(budget.Charge(reporter, Token("O()", 3, 67, 67), "O()", "z"));
    EXPECT_EQ(MessagesAt(log, ErrorLevel).size(), 1u);
}

// A copy counts for the project alone: one longer than a statement's budget
// passes, and leaves that statement's budget whole.
TEST(RewriteBudget, ChargesACopyToTheProjectAlone)
{
    QuietLog log;
    const StageLog reporter(&log);
    RewriteBudget budget;
    const Token at("@", 5, 1, 1);
    EXPECT_TRUE(budget.ChargeCopy(reporter, at, "a==1", 4 * RewriteBudget::MaxCharacters));
    EXPECT_TRUE(budget.Charge(reporter, at, "E0", std::string(RewriteBudget::MaxCharacters, 'x')));
    EXPECT_FALSE(budget.ChargeCopy(reporter, at, "a==1", RewriteBudget::MinProjectCharacters));
    EXPECT_EQ(MessagesAt(log, ErrorLevel).size(), 1u);
}

// The project's bound is sixteen times the characters of its text (each
// Chinese character one), and never less than the room of 64 statements.
TEST(RewriteBudget, GrowsTheProjectsBoundWithItsText)
{
    RewriteBudget budget;
    budget.SetProjectText(std::string(1000, 'x'));
    EXPECT_EQ(budget.ProjectBound(), RewriteBudget::MinProjectCharacters);
    std::string text;
    for (int at = 0; at < 100000; ++at)
        text += "灯a";
    EXPECT_EQ(RewriteBudget::Characters(text), 200000u);
    budget.SetProjectText(text);
    EXPECT_EQ(budget.ProjectBound(), 16u * 200000u);
}

}  // namespace

namespace {

// The project's bound counts what the project holds, not how a host laid it
// out: blanks between the parts of the JSON count nothing, blanks inside a
// text count, and an escape counts as the character it stands for.
TEST(RewriteBudget, CountsAProjectAlikeWhateverItsLayout)
{
    const std::string compact = "{\"logicList\":[{\"no\":1,\"logic\":\"门磁==0@全部灯灭\"}],\"notes\":\"a b\"}";
    const std::string indented =
        "{\n  \"logicList\": [\n    {\"no\": 1, \"logic\": \"门磁==0@全部灯灭\"}\r\n\t],\n  \"notes\": \"a b\"\n}\n";
    const std::string escaped =
        "{\"logicList\":[{\"no\":1,\"logic\":\"\\u95e8磁==0@全部灯灭\"}],\"notes\":\"a\\u0020b\"}";
    EXPECT_EQ(RewriteBudget::ProjectCharacters(compact), RewriteBudget::Characters(compact));
    EXPECT_EQ(RewriteBudget::ProjectCharacters(indented), RewriteBudget::ProjectCharacters(compact));
    EXPECT_EQ(RewriteBudget::ProjectCharacters(escaped), RewriteBudget::ProjectCharacters(compact));
    // A quote written \" inside a text does not end it: the blanks after it
    // stay inside.
    EXPECT_EQ(RewriteBudget::ProjectCharacters("[\"\\\" x\"]"), 7u);

    const std::string large = "{\"notes\":\"" + std::string(RewriteBudget::MinProjectCharacters, 'x') + "\"}";
    std::string spread = large;
    spread.insert(1, std::string(RewriteBudget::MinProjectCharacters, ' '));
    RewriteBudget compactBudget;
    compactBudget.SetProjectText(large);
    RewriteBudget spreadBudget;
    spreadBudget.SetProjectText(spread);
    EXPECT_EQ(compactBudget.ProjectBound(), RewriteBudget::ProjectTextFactor * large.size());
    EXPECT_EQ(spreadBudget.ProjectBound(), compactBudget.ProjectBound());
}

}  // namespace
