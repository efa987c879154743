#include <gtest/gtest.h>

#include <random>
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

// What the finder must answer, the slow way: at each place every name in
// list order, the first that begins there taken.
Names FindAllOneByOne(const Names& names, const std::wstring& text)
{
    Names found;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        for (const std::wstring& name : names) {
            if (!name.empty() && text.compare(at, name.size(), name) == 0) {
                found.push_back(name);
                length = name.size();
                break;
            }
        }
        at += length;
    }
    return found;
}

// Names over a small alphabet, many of them prefixes of one another, listed
// longer before shorter and shorter before longer, repeated, against texts
// of the same alphabet: the finder answers as the names tried one by one.
TEST(ValueNameFinder, AnswersAsTheNamesTriedOneByOne)
{
    std::mt19937 random(20261214);
    const std::wstring alphabet = L"开关打ab";
    const auto text = [&](std::size_t longest) {
        std::wstring made(random() % (longest + 1), L' ');
        for (wchar_t& c : made)
            c = alphabet[random() % alphabet.size()];
        return made;
    };
    for (int round = 0; round < 200; ++round) {
        Names names;
        for (int n = static_cast<int>(random() % 12); n > 0; --n)
            names.push_back(text(4));
        const ValueNameFinder finder(names);
        for (int word = 0; word < 20; ++word) {
            const std::wstring searched = text(12);
            ASSERT_EQ(finder.FindAll(searched), FindAllOneByOne(names, searched)) << round << " " << word;
        }
    }
}

}  // namespace
