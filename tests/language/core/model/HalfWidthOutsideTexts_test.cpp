#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"

namespace {

TEST(HalfWidthOutsideTexts, FoldsOutsideTextsAndLeavesTextsAsWritten)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a＝＝1＠b＝1！", "a==1@b=1!"},
        {"a＝1；b＝1。？＃", "a=1;b=1。？＃"},  // these marks stay
        // A curly quote inside a text opened by '"' is a character.
        {"f(\"x“),f(“1\")", "f(\"x“),f(“1\")"},
        {"f(\"x“)；b＝1；f(”y\")", "f(\"x“)；b＝1；f(”y\")"},
        {"f(\"他说“你好”\")", "f(\"他说“你好”\")"},
        {"f(\"你好，　世界！\")", "f(\"你好，　世界！\")"},
        // A text between curly quotes ends at the next quote of either kind.
        {"f（“有人，”，2）", "f(\"有人，\",2)"},
        {"f（＂a＂）", "f(\"a\")"},
        {"f（“a\"）", "f(\"a\")"},
        {"f(“a\"b”)", "f(\"a\"b\")"},
        // A quote after a backslash neither opens nor ends a text.
        {"f(\"a\\\"，\")，b", "f(\"a\\\"，\"),b"},
        {"f(“a\\”，”)，b", "f(\"a\\”，\"),b"},
        {"a＼＂，b", "a\\\",b"},
        // A full-width backslash in a text stays, and escapes nothing.
        {"f(\"a＼\")，b", "f(\"a＼\"),b"},
        // 誠 ends in the byte of '\': no escape.
        {"f(\"誠\")，b", "f(\"誠\"),b"},
        // An open text runs to the end.
        {"f(\"a，b", "f(\"a，b"},
        {"", ""},
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(HalfWidthOutsideTexts(text, *GlobalCommonMethod), folded) << text;
        // Folding is done once: a second pass changes nothing.
        EXPECT_EQ(HalfWidthOutsideTexts(folded, *GlobalCommonMethod), folded) << text;
    }
}

}  // namespace
