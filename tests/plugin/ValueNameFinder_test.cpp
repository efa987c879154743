#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ValueNameFinder.h"

namespace {

using Names = std::vector<std::wstring>;

TEST(ValueNameFinder, FindsEveryNameTheTextEndsWithLongestFirst)
{
    const ValueNameFinder finder({L"开", L"开一半", L"一半", L"关闭", L"关", L"", L"开"});
    const struct {
        std::wstring text;
        Names found;
    } cases[] = {
        {L"窗帘开一半", {L"开一半", L"一半"}},
        {L"开一半", {L"开一半", L"一半"}},
        {L"窗帘关闭", {L"关闭"}},
        {L"开水器开", {L"开"}},
        // A name inside the text, not at its end, is no ending.
        {L"窗帘关闭了", {}},
        {L"半", {}},
        {L"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finder.NamesEnding(c.text), c.found) << c.text;
}

TEST(ValueNameFinder, FindsEveryNameTheTextBeginsWithLongestFirst)
{
    const ValueNameFinder finder({L"开", L"开一半", L"一半", L"关闭", L"关", L"", L"开"});
    const struct {
        std::wstring text;
        Names found;
    } cases[] = {
        {L"开一半窗帘", {L"开一半", L"开"}},
        {L"开一半", {L"开一半", L"开"}},
        {L"关闭窗帘", {L"关闭", L"关"}},
        {L"一半", {L"一半"}},
        // A name inside the text, not at its start, is no beginning.
        {L"窗帘关闭", {}},
        {L"半", {}},
        {L"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(finder.NamesBeginning(c.text), c.found) << c.text;
}

// A name is its literal text: no character of it has a meaning of its own.
TEST(ValueNameFinder, NamesAreLiteralTexts)
{
    const Names names = {L"开(", L"[1]", L"灯+", L"关*", L"停?", L"\\", L"a.b", L"x{2}", L"^$", L"a|b", L"(关"};
    const ValueNameFinder finder(names);
    for (const std::wstring& name : names)
        EXPECT_EQ(finder.NamesEnding(L"窗帘" + name), Names{name}) << name;
    for (const std::wstring& name : names)
        EXPECT_EQ(finder.NamesBeginning(name + L"窗帘"), Names{name}) << name;
    for (const wchar_t* near : {L"axb", L"xx", L"a", L"灯灯", L"1", L"b"})
        EXPECT_EQ(finder.NamesEnding(near), Names{}) << near;
}

// However many names the project has, each is found, and a word is read
// once, not once per name.
TEST(ValueNameFinder, ManyNamesSharingTheirLastCharacter)
{
    Names names;
    for (int n = 0; n < 50000; ++n)
        names.push_back(std::to_wstring(n) + L"值");
    names.push_back(L"打开");
    const ValueNameFinder finder(names);
    EXPECT_EQ(finder.NamesEnding(L"窗帘打开"), Names{L"打开"});
    EXPECT_EQ(finder.NamesEnding(L"窗帘4999值"), (Names{L"4999值", L"999值", L"99值", L"9值"}));
    EXPECT_EQ(finder.NamesEnding(L"x值"), Names{});
    EXPECT_TRUE(ValueNameFinder({}).Empty());
    EXPECT_TRUE(ValueNameFinder({L""}).Empty());
    EXPECT_FALSE(finder.Empty());
}

// What the finder must answer, the slow way: each name tried against the
// end (or the start) of the text, the longer before the shorter, each once.
Names OneByOne(const Names& names, const std::wstring& text, bool atTheEnd)
{
    Names found;
    for (std::size_t length = text.size(); length > 0; --length) {
        const std::wstring end = atTheEnd ? text.substr(text.size() - length) : text.substr(0, length);
        for (const std::wstring& name : names) {
            if (name == end) {
                found.push_back(name);
                break;
            }
        }
    }
    return found;
}

// Names over a small alphabet, many of them endings of one another and
// repeated, against texts of the same alphabet: the finder answers as the
// names tried one by one.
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
            ASSERT_EQ(finder.NamesEnding(searched), OneByOne(names, searched, true)) << round << " " << word;
            ASSERT_EQ(finder.NamesBeginning(searched), OneByOne(names, searched, false)) << round << " " << word;
        }
    }
}

}  // namespace
