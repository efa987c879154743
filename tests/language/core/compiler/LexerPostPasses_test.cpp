/*
 * Runs whole statements through the lexer and checks what its passes after the cutting leave:
 * quoted texts joined, a final '!' dropped, a word joined with the bracket group behind it, and an
 * error for a quote without partner or an inner '!'. The table rows share one test body, and each
 * run has its own Store, so its log holds only its own errors. The last tests look at the place
 * and kind of joined tokens, at an empty list and at escaped quotes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LexerTestSupport.h"
#include "compiler/Lexer.h"
#include "compiler/LexerPostPasses.h"

using lexing::OwnedTokens;
using lexing::Store;

namespace {

// A row without a code expects an empty log, and its pos is then not looked at.
struct PassCase {
    const char* name;
    std::string text;
    std::string tokens;  // current texts joined by " | "
    int32_t code = 0;  // the one error, 0 for none
    int32_t pos = -1;
};

class PostPassTest : public testing::TestWithParam<PassCase> {};

TEST_P(PostPassTest, MendsTheCutStatement)
{
    const PassCase& c = GetParam();
    Store store;
    // f has to be known before the lexing: being a function keeps f(x) in four tokens, while the
    // unknown Foo takes in its group.
    store.Function("f");
    Lexer lexer(&store.data);
    OwnedTokens out;
    lexer.LexStatement(c.text, 2, 2, std::nullopt, out.tokens, nullptr);

    // The tokens are compared in the error rows too, since an unmatched quote or an inner '!'
    // stays in the list.
    EXPECT_EQ(lexing::Texts(out.tokens), c.tokens);
    const std::vector<CompileMessageInfo> errors = store.Messages();
    if (c.code == 0) {
        EXPECT_TRUE(errors.empty());
        return;
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msgCode, c.code);
    EXPECT_EQ(errors[0].rowNo, 2);
    // Positions count the characters of the statement from 0: in a==1,b=="x y the quote is the
    // ninth character, so pos is 8.
    EXPECT_EQ(errors[0].pos, c.pos);
}

INSTANTIATE_TEST_SUITE_P(
    Statements, PostPassTest,
    testing::Values(
        PassCase{"quoted_text_joins", "a==\"xy\"", "a | == | \"xy\""},
        PassCase{"inner_blank_stays", "a==\"x y\"", "a | == | \"x y\""},
        PassCase{"blanks_next_to_quotes_stay", "a==\"  x  \"", "a | == | \"  x  \""},
        PassCase{"operators_inside_quotes_keep_their_blanks", "\"p , q\"", "\"p , q\""},
        PassCase{"escaped_quote_has_no_partner", "s==\"a\\\"b\"", "s | == | \"a\\\"b\""},
        // 誠 ends in the byte of '\' but is no escape.
        PassCase{"trail_byte_is_no_escape", "s==\"誠\",t==1", "s | == | \"誠\" | , | t | == | 1"},
        PassCase{"unmatched_quote_joins_nothing", "a==1,b==\"x y", "a | == | 1 | , | b | == | \" | x y", 5200, 8},
        PassCase{"lone_last_quote_is_unmatched", "a==\"", "a | == | \"", 5200, 3},
        PassCase{"quote_after_a_backslash_ends_no_text", "s==\"C:\\\"", "s | == | \" | C | : | \\ | \"", 5200, 3},
        PassCase{"quote_after_a_whole_text_is_unmatched", "\"a\"==b,\"c", "\"a\" | == | b | , | \" | c", 5200, 7},
        PassCase{"final_terminator_goes", "a=1!", "a | = | 1"}, PassCase{"terminator_alone_leaves_nothing", "!", ""},
        PassCase{"inner_terminator_is_reported", "a=1!b=2", "a | = | 1 | ! | b | = | 2", 5201, 3},
        PassCase{"word_joins_its_group", "Foo(1,(2))@b=1", "Foo(1,(2)) | @ | b | = | 1"},
        PassCase{"function_call_stays_apart", "f(x)", "f | ( | x | )"},
        PassCase{"group_after_operator_stays_apart", "a+(b,c)", "a | + | ( | b | , | c | )"},
        PassCase{"group_at_start_stays_apart", "(a,b)", "( | a | , | b | )"},
        PassCase{"unclosed_group_ends_the_scan", "Foo(1@G(2)", "Foo | ( | 1 | @ | G | ( | 2 | )"},
        PassCase{"nothing_left", "   ", ""}),
    [](const testing::TestParamInfo<PassCase>& info) { return info.param.name; });

TEST(PostPasses, JoinedTokenTakesFirstPlaceAndKindOfItsText)
{
    Store store;
    // Filed under the whole text g(1), not under g: the word g is unknown and joins its group, and
    // the kind below shows that the joined text was looked up.
    store.Function("g(1)");
    Lexer lexer(&store.data);
    OwnedTokens out;
    lexer.LexStatement("a==\"x\"@g(1)", 2, 2, std::nullopt, out.tokens, nullptr);

    ASSERT_EQ(out.tokens.size(), 5u);
    EXPECT_EQ(out.tokens[2]->GetPos(), 3);
    EXPECT_EQ(out.tokens[2]->GetKind(), TokenConstant);
    EXPECT_EQ(out.tokens[4]->GetText(), "g(1)");
    EXPECT_EQ(out.tokens[4]->GetPos(), 7);
    EXPECT_EQ(out.tokens[4]->GetKind(), TokenFunction);
}

TEST(PostPasses, EmptyListPassesUnchanged)
{
    Store store;
    Lexer lexer(&store.data);
    TokenLists extra;
    TokenList tokens;
    lexer.PostProcess(tokens, &extra);
    EXPECT_TRUE(tokens.empty());
    EXPECT_TRUE(extra.empty());
    EXPECT_TRUE(store.Messages().empty());
}

TEST(IsQuoteAt, QuoteAfterBackslashIsEscaped)
{
    OwnedTokens list;
    // The middle token ends in a backslash, which escapes the quote behind it; the first quote has
    // nothing before it.
    list.tokens = {new Token("\"", 0, 1, 1), new Token("a\\", 1, 1, 1), new Token("\"", 3, 1, 1)};
    EXPECT_TRUE(IsQuoteAt(list.tokens, 0));
    EXPECT_FALSE(IsQuoteAt(list.tokens, 1));
    EXPECT_FALSE(IsQuoteAt(list.tokens, 2));
}

}  // namespace
