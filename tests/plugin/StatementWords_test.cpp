#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StatementWords.h"
#include "Tessel.h"

namespace {

using Words = std::vector<std::string>;

TEST(StatementWords, AreThePiecesBetweenSymbolsAndTheWordsOfDelayedStatements)
{
    const std::unique_ptr<ICommonMethod> common(newCommonMethod());
    const struct {
        std::string text;
        Words words;
    } cases[] = {
        {"人体感应==1+门磁!=0@客厅 light on;L=1:回家",
         {"人体感应", "1", "门磁", "0", "客厅 light on", "L", "1", "回家"}},
        {"除了卧室灯|门厅灯外其它灯亮,(a>=1),b", {"除了卧室灯|门厅灯外其它灯亮", "a", "1", "b"}},
        // A constant text holds no words; the statement that a delay runs
        // does, also in a delay inside it, whose quotes are written \".
        {R"(Notify("回家");x=" 离家 ")", {"Notify", "x"}},
        {R"(延时1秒后(1,"回家"))", {"延时1秒后", "1", "回家"}},
        {R"x(延时1 hour 30 min后(1,"a=1;延时5秒后(2,\"离家\")"))x",
         {"延时1 hour 30 min后", "1", "a", "1", "延时5秒后", "2", "离家"}},
        {R"(Delay(1,5,"c==1","回家","离家"))", {"Delay", "1", "5", "c", "1", "回家", "离家"}},
        {R"(延时1秒后(1,Notify("回家")))", {"延时1秒后", "1", "Notify"}},
        // The trail byte of D5 5C is "\", of 81 40 "@", of 81 7C "|": whole
        // characters are no symbols.
        {"\xD5\x5C\x81\x40=\x81\x7C", {"\xD5\x5C\x81\x40", "\x81\x7C"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StatementWords(c.text, *common), c.words) << c.text;
}

}  // namespace
