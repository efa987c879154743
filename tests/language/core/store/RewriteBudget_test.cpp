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

}  // namespace
