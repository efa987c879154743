/*
 * Tests the token, which carries a lexed text, a current text, its position, row and logic number,
 * and a kind. Construction trims one text and uses it for both; afterwards only the current text
 * can be seen to change, while the lexed text stays as it was read. Cloning and the exported
 * creation function are checked through the IToken interface.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/Token.h"

namespace {

// The name becomes part of the test's name, so it may contain only letters, digits and
// underscores.
struct TrimCase {
    const char* name;
    const char* text;
    const char* trimmed;
};

class TokenTrimTest : public testing::TestWithParam<TrimCase> {};

// Only blanks at the ends are removed: blanks inside stay, and a tab counts as text, so "\tx "
// becomes "\tx". Text made of blanks alone ends up empty.
TEST_P(TokenTrimTest, ConstructionTrimsBlanksAroundTheText)
{
    const TrimCase& c = GetParam();
    Token token(c.text, 3, 7, 9, TokenNamedValue);
    EXPECT_EQ(token.GetLexedText(), c.trimmed);
    EXPECT_EQ(token.GetText(), c.trimmed);
}

INSTANTIATE_TEST_SUITE_P(Texts, TokenTrimTest,
                         testing::Values(TrimCase{"inner_blank_stays", "  a b  ", "a b"},
                                         TrimCase{"nothing_to_trim", "==", "=="}, TrimCase{"chinese", " 温度 ", "温度"},
                                         TrimCase{"blanks_only", "   ", ""}, TrimCase{"empty", "", ""},
                                         TrimCase{"tab_is_no_blank", "\tx ", "\tx"}),
                         [](const testing::TestParamInfo<TrimCase>& info) { return std::string(info.param.name); });

TEST(TokenTest, FullConstructorStoresTheNumbersInTheirPlaces)
{
    // Three different numbers, so that two swapped arguments would be noticed.
    Token token("x", 3, 7, 9, TokenFunction);
    EXPECT_EQ(token.GetPos(), 3);
    EXPECT_EQ(token.GetRowNo(), 7);
    EXPECT_EQ(token.GetLogicNo(), 9);
    EXPECT_EQ(token.GetKind(), TokenFunction);
}

TEST(TokenTest, ConstructorWithoutKindGivesUnknown) { EXPECT_EQ(Token("x", 0, 1, 1).GetKind(), 255); }

TEST(TokenTest, EmptyTokenHasNoTextAndNoPlace)
{
    Token token;
    EXPECT_EQ(token.GetLexedText(), "");
    EXPECT_EQ(token.GetText(), "");
    EXPECT_EQ(token.GetRowNo(), -1);
    EXPECT_EQ(token.GetPos(), -1);
    EXPECT_EQ(token.GetLogicNo(), -1);
    EXPECT_EQ(token.GetKind(), 255);
}

TEST(TokenTest, SettersChangeOnlyTheirField)
{
    Token token(" a ", 3, 7, 9, TokenUnknown);
    // Unlike the constructor, SetText does not trim, so the blanks must come back unchanged.
    token.SetText("  b c ");
    token.SetKind(TokenConstant);
    token.SetLogicNo(12);
    EXPECT_EQ(token.GetText(), "  b c ");
    EXPECT_EQ(token.GetLexedText(), "a");
    EXPECT_EQ(token.GetKind(), TokenConstant);
    EXPECT_EQ(token.GetLogicNo(), 12);
    EXPECT_EQ(token.GetRowNo(), 7);
    EXPECT_EQ(token.GetPos(), 3);
}

// The two texts differ and one has outer blanks. A clone made through the trimming constructor
// alone would lose the blanks or give both texts the same value.
TEST(TokenTest, CloneKeepsBothTextsApartAndTrimsNothing)
{
    Token token("true", 4, 5, 6, TokenUnknown);
    token.SetText(" 1 ");
    token.SetKind(TokenConstant);
    token.SetLogicNo(8);
    std::unique_ptr<IToken> clone(token.Clone());
    EXPECT_EQ(clone->GetLexedText(), "true");
    EXPECT_EQ(clone->GetText(), " 1 ");
    EXPECT_EQ(clone->GetPos(), 4);
    EXPECT_EQ(clone->GetRowNo(), 5);
    EXPECT_EQ(clone->GetLogicNo(), 8);
    EXPECT_EQ(clone->GetKind(), TokenConstant);
    clone->SetText("2");
    EXPECT_EQ(token.GetText(), " 1 ");
}

TEST(TokenTest, TextsSetAgainOrFromThemselvesStayWhole)
{
    Token token(" lexed ", 0, 1, 1);
    token.SetText(token.GetText());
    EXPECT_EQ(token.GetText(), "lexed");
    token.SetText("a text longer than a short string holds");
    // Sets the text from itself again with a string too long for the usual in-object buffer, since
    // assignment from its own storage could go wrong only once memory is allocated.
    token.SetText(token.GetText());
    EXPECT_EQ(token.GetText(), "a text longer than a short string holds");
    token.SetText("b");
    EXPECT_EQ(token.GetText(), "b");
    EXPECT_EQ(token.GetLexedText(), "lexed");

    // A clone of a token whose text was never set shares nothing with it.
    Token untouched("x", 0, 1, 1);
    std::unique_ptr<IToken> clone(untouched.Clone());
    clone->SetText("y");
    EXPECT_EQ(untouched.GetText(), "x");
    EXPECT_EQ(clone->GetLexedText(), "x");
}

TEST(TokenTest, ExportMakesATrimmedTokenOfTheGivenKind)
{
    // The caller owns the returned token, and the unique_ptr deletes it through the interface.
    std::unique_ptr<IToken> token(newToken(" 等于 ", 1, 2, 3, TokenOperator));
    EXPECT_EQ(token->GetLexedText(), "等于");
    EXPECT_EQ(token->GetText(), "等于");
    EXPECT_EQ(token->GetPos(), 1);
    EXPECT_EQ(token->GetRowNo(), 2);
    EXPECT_EQ(token->GetLogicNo(), 3);
    EXPECT_EQ(token->GetKind(), TokenOperator);
}

}  // namespace
