/*
 * Checks who owns the tokens held by an OwnedList through moving, taking, truncating and handing
 * over. Much of the checking is done by the sanitizers: the assertions cover the visible contents,
 * while a lost or doubly freed token shows up only in a sanitizer build. Tests therefore create
 * tokens with NewToken and rely on the lists to free them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/OwnedList.h"
#include "model/Token.h"

namespace {

// The sanitizers report every token that is not deleted or deleted twice.
using Tokens = OwnedList<std::vector<IToken*>>;
using TokenLists = OwnedList<std::vector<std::vector<IToken*>>>;

IToken* NewToken(const std::string& text) { return new Token(text, 0, 1, 1); }

// Shows a null element as "-", so that a place left empty by Take stays visible in a comparison.
std::vector<std::string> Texts(const Tokens& tokens)
{
    std::vector<std::string> texts;
    for (const IToken* token : tokens)
        texts.push_back(token != nullptr ? token->GetText() : "-");
    return texts;
}

// Works on bare vectors, nested ones included, and accepts null elements. Emptying the list
// matters because its pointers would otherwise dangle.
TEST(OwnedListTest, DeleteEachFreesEveryElementSkipsNullsAndEmptiesTheList)
{
    std::vector<IToken*> tokens{NewToken("a"), nullptr, NewToken("b")};
    DeleteEach(tokens);
    EXPECT_TRUE(tokens.empty());

    std::vector<std::vector<IToken*>> lists(2);
    lists[0] = {NewToken("a"), NewToken("b")};
    lists[1] = {nullptr};
    DeleteEach(lists);
    EXPECT_TRUE(lists.empty());
}

// Tokens added through Get() bypass the list's own methods but are owned all the same, as both
// lists free them at the end of the test.
TEST(OwnedListTest, FreesWhatTheBareListHoldsWhenItGoes)
{
    TokenLists lists;
    lists.Get().push_back({NewToken("a"), NewToken("b")});
    lists.Get().emplace_back();
    lists.Get().back().push_back(NewToken("c"));
    EXPECT_EQ(lists.size(), 2u);

    Tokens tokens(std::vector<IToken*>{NewToken("d")});
    tokens.Append(std::unique_ptr<IToken>(NewToken("e")));
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"d", "e"}));
}

TEST(OwnedListTest, AMoveHandsTheElementsOverAndFreesWhatTheTargetHeld)
{
    Tokens first(std::vector<IToken*>{NewToken("a"), NewToken("b")});
    Tokens second(std::move(first));
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(Texts(second), (std::vector<std::string>{"a", "b"}));

    Tokens third(std::vector<IToken*>{NewToken("c")});
    // The target already holds "c", which has to be freed before the new elements take its place.
    third = std::move(second);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(Texts(third), (std::vector<std::string>{"a", "b"}));
}

// Take leaves a null in the slot, so the indexes of the other elements stay valid while several
// are taken. EraseTaken then closes the gaps.
TEST(OwnedListTest, TakenElementsLeaveTheirPlacesUntilTheyAreErased)
{
    Tokens tokens(std::vector<IToken*>{NewToken("a"), NewToken("b"), NewToken("c")});
    const std::unique_ptr<IToken> taken = tokens.Take(1);
    EXPECT_EQ(taken->GetText(), "b");
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"a", "-", "c"}));
    tokens.EraseTaken();
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"a", "c"}));
}

TEST(OwnedListTest, TruncateFreesTheElementsFromTheCountOn)
{
    Tokens tokens(std::vector<IToken*>{NewToken("a"), NewToken("b"), NewToken("c")});
    tokens.Truncate(1);
    EXPECT_EQ(Texts(tokens), (std::vector<std::string>{"a"}));
    // Truncating to the present size changes nothing.
    tokens.Truncate(1);
    EXPECT_EQ(tokens.size(), 1u);
    tokens.Clear();
    EXPECT_TRUE(tokens.empty());
}

TEST(OwnedListTest, AppendToHandsTheListOverAsANewListOfTheOthers)
{
    TokenLists lists;
    Tokens tokens(std::vector<IToken*>{NewToken("a"), NewToken("b")});
    // The tokens become one new inner vector, and the source ends up empty so that only the
    // receiving list frees them.
    tokens.AppendTo(lists.Get());
    EXPECT_TRUE(tokens.empty());
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].size(), 2u);
}

}  // namespace
