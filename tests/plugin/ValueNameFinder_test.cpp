#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ValueNameFinder.h"

namespace {

using Names = std::vector<std::wstring>;

TEST(ValueNameFinder, FindsTheNamesFromLeftToRightFirstListedFirst)
{
    const ValueNameFinder finder({L"打开", L"打", L"开关", L"关", L""});
    const struct {
        std::wstring text;
        Names found;
    } cases[] = {
        {L"窗帘打开", {L"打开"}},      {L"窗帘打", {L"打"}}, {L"打开关", {L"打开", L"关"}},
        {L"开关打", {L"开关", L"打"}}, {L"窗帘半开", {}},    {L"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finder.FindAll(c.text), c.found) << c.text;
}

// A name is its literal text: no character of it has a meaning of its own.
TEST(ValueNameFinder, NamesAreLiteralTexts)
{
    const Names names = {L"开(", L"[1]", L"灯+", L"关*", L"停?", L"\\", L"a.b", L"x{2}", L"^$", L"a|b", L"(关"};
    const ValueNameFinder finder(names);
    for (const std::wstring& name : names)
        EXPECT_EQ(finder.FindAll(L"把aab" + name + L"打开"), Names{name}) << name;
    const struct {
        std::wstring text;
        Names found;
    } near[] = {{L"axb", {}}, {L"xx", {}}, {L"a", {}}, {L"灯灯", {}}, {L"1", {}}};
    for (const auto& c : near)
        EXPECT_EQ(finder.FindAll(c.text), c.found) << c.text;
}

// However many names the project has, each is found, and a word is searched
// once, not once per name.
TEST(ValueNameFinder, ManyNamesSharingTheirFirstCharacter)
{
    Names names;
    for (int n = 0; n < 50000; ++n)
        names.push_back(L"值" + std::to_wstring(n));
    names.push_back(L"打开");
    const ValueNameFinder finder(names);
    EXPECT_EQ(finder.FindAll(L"窗帘打开"), Names{L"打开"});
    EXPECT_EQ(finder.FindAll(L"值x"), Names{});
    EXPECT_TRUE(ValueNameFinder({}).Empty());
    EXPECT_TRUE(ValueNameFinder({L""}).Empty());
    EXPECT_FALSE(finder.Empty());
}

}  // namespace
