/*
 * Checks how console attributes become ANSI escapes and how Console writes lines with them. Each
 * console writes to a string stream, so the tests compare the exact bytes, escapes included.
 * SetColour only stores a colour; WriteLine then puts the escape and the reset around its own
 * line.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/Console.h"

namespace {

// The colour bits run the other way in ANSI: red is 4 here but 1 in "31". Bright colours move from
// 30 to 90, so 12 = 8 + 4 gives 91. Attribute 7 gives the reset, and background bits are dropped:
// 0x14 acts as 4.
TEST(Console, MapsWindowsAttributesToAnsiColours)
{
    // Windows attributes are BGR: 1 blue, 2 green, 4 red, 8 bright.
    const std::vector<std::pair<int, std::string>> cases = {
        {7, "\x1b[0m"},  {0, "\x1b[30m"},  {4, "\x1b[31m"}, {2, "\x1b[32m"},    {6, "\x1b[33m"},
        {1, "\x1b[34m"}, {5, "\x1b[35m"},  {3, "\x1b[36m"}, {12, "\x1b[91m"},   {10, "\x1b[92m"},
        {9, "\x1b[94m"}, {15, "\x1b[97m"}, {8, "\x1b[90m"}, {0x14, "\x1b[31m"}, {0x17, "\x1b[0m"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::AnsiColourSequence(c.first), c.second) << "attribute " << c.first;
}

TEST(Console, ColoursOnlyTheLinesItWrites)
{
    struct Case {
        bool colours;
        int colour;
        std::string output;
    };
    // Colour 7 adds no escapes even when colours are on, and a console without colours ignores the
    // one it was given.
    const std::vector<Case> cases = {
        {true, 4, "\x1b[31mline\x1b[0m\n"},
        {true, 2, "\x1b[32mline\x1b[0m\n"},
        {true, 7, "line\n"},
        {false, 4, "line\n"},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        platform::Console console(out, c.colours);
        console.SetColour(c.colour);
        EXPECT_EQ(out.str(), "");  // a colour alone writes nothing
        console.WriteLine("line");
        EXPECT_EQ(out.str(), c.output);
    }
}

// The lines come in GBK (the narrow literals here) and leave in UTF-8, colour
// escapes and all.
TEST(Console, WritesGbkLinesInUtf8)
{
    std::ostringstream out;
    platform::Console console(out, true);
    console.WriteLine("m_nRowNo:3");
    console.SetColour(4);
    console.WriteLine("变量{誠}未定义");
    EXPECT_EQ(out.str(), std::string("m_nRowNo:3\n") + "\x1b[31m" + u8"变量{誠}未定义" + "\x1b[0m\n");
    EXPECT_EQ(platform::ConsoleText("中文"), u8"中文");
    EXPECT_EQ(platform::ConsoleText(""), "");
}

TEST(Console, RedirectSendsLinesElsewhere)
{
    std::ostringstream first;
    std::ostringstream second;
    platform::Console console(first, false);
    console.WriteLine("a");
    // Redirect replaces the colour setting along with the stream: the same console now writes
    // escapes, which it did not do for the first one.
    console.Redirect(second, true);
    console.SetColour(4);
    console.WriteLine("b");
    EXPECT_EQ(first.str(), "a\n");
    EXPECT_EQ(second.str(), "\x1b[31mb\x1b[0m\n");
    EXPECT_EQ(&console.Stream(), &second);
    EXPECT_TRUE(console.UsesColours());
}

}  // namespace
