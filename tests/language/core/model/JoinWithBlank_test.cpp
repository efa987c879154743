/*
 * Checks that two texts are joined with exactly one blank, whatever they hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/JoinWithBlank.h"

namespace {

TEST(JoinWithBlank, PutsOneBlankBetween)
{
    struct Case {
        std::string name;
        std::string value;
        std::string text;
    };
    // The blank stands even between empty texts; the explicit lengths keep the zero byte inside
    // the std::string.
    const std::vector<Case> cases = {
        {"逻辑数据索引个数", "3", "逻辑数据索引个数 3"},
        {"", "", " "},
        {"a ", " b", "a   b"},
        {std::string("a\0b", 3), "c", std::string("a\0b c", 5)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinWithBlank(c.name, c.value), c.text);
}

}  // namespace
