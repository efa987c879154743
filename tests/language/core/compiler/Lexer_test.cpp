/*
 * Checks how the lexer cuts statements into tokens with text, position, kind, row and logic
 * number. LexStatement is tried with a table of texts on a small project, LexToken with words that
 * take the place of one token, and LexAll with the statements of a store, one list for each until
 * an error is reported. Kinds depend on the names filed in the store, so these are entered before
 * the lexing. Faults are read from the store's log, and the Owned structs free the tokens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LexerTestSupport.h"
#include "compiler/Lexer.h"

using lexing::OwnedLists;
using lexing::OwnedTokens;
using lexing::Store;

namespace {

// Positions count characters, a two-byte one as one, and blanks count too. In "  a  ==  "x"  " the
// word a gets 0, where its blanks begin, == gets 5, and the quoted text gets 9, the place of its
// quote.
struct Expected {
    std::string text;
    int32_t pos;
    int32_t kind;
};

struct LexCase {
    const char* name;
    std::string text;
    std::vector<Expected> tokens;
};

// 灯 is a named value, f a function; 園 (88 40) and 誠 (D5 5C) end in the
// bytes of '@' and '\'.
Store& Project(Store& store) { return store.Function("f").Named("灯").Named("开关").Named("f").Named("隐藏", true); }

class LexStatementTest : public testing::TestWithParam<LexCase> {};

TEST_P(LexStatementTest, CutsTextsIntoTokensWithPositionsAndKinds)
{
    const LexCase& c = GetParam();
    Store store;
    // Project fills this store and returns it, so the lexer works on the same data. f is filed as
    // a function and as a named value to show that the function wins; 隐藏 has its second flag set
    // and therefore comes out as TokenUnknown.
    Lexer lexer(&Project(store).data);
    OwnedTokens out;
    lexer.LexStatement(c.text, 5, 5, std::nullopt, out.tokens, nullptr);

    // A wrong count ends the test here, before the loop could index past the end of the shorter
    // list.
    ASSERT_EQ(out.tokens.size(), c.tokens.size()) << lexing::Texts(out.tokens);
    for (std::size_t i = 0; i < c.tokens.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(out.tokens[i]->GetText(), c.tokens[i].text);
        EXPECT_EQ(out.tokens[i]->GetPos(), c.tokens[i].pos);
        EXPECT_EQ(out.tokens[i]->GetKind(), c.tokens[i].kind);
        EXPECT_EQ(out.tokens[i]->GetRowNo(), 5);
        EXPECT_EQ(out.tokens[i]->GetLogicNo(), 5);
    }
    // Odd input is no error at this stage: a time past 59 or a lone lead byte also has to leave
    // the log empty.
    EXPECT_TRUE(store.Messages().empty());
}

// In the rows below a number or a quoted text is C, and a word that the store does not know is U.
// A time such as 08:00:00 is U as well.
constexpr int32_t N = TokenNamedValue;
constexpr int32_t C = TokenConstant;
constexpr int32_t O = TokenOperator;
constexpr int32_t F = TokenFunction;
constexpr int32_t U = TokenUnknown;

// A colon inside a full time belongs to the time, any other one separates: 08:00:00 stays whole,
// while 12:00 is cut into three tokens. In the range row 到 counts as one character, so 19 + 1 + 19
// characters from position 3 put the '@' at 42. The row names become test names, so they must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, LexStatementTest,
    testing::Values(
        LexCase{"no_colon_uses_operators_in_table_order",
                "a==1@b=2",
                {{"a", 0, U}, {"==", 1, O}, {"1", 3, C}, {"@", 4, O}, {"b", 5, U}, {"=", 6, O}, {"2", 7, C}}},
        LexCase{"time_stays_whole_last_colon_separates",
                "时间>=08:00:00@灯=1:灯=0",
                {{"时间", 0, U},
                 {">=", 2, O},
                 {"08:00:00", 4, U},
                 {"@", 12, O},
                 {"灯", 13, N},
                 {"=", 14, O},
                 {"1", 15, C},
                 {":", 16, O},
                 {"灯", 17, N},
                 {"=", 18, O},
                 {"0", 19, C}}},
        LexCase{"one_colon_is_cut", "t==12:00", {{"t", 0, U}, {"==", 1, O}, {"12", 3, C}, {":", 5, O}, {"00", 6, C}}},
        LexCase{"range_before_single_times",
                "x==2021-01-01 08:00:00到2021-01-02 08:00:00@灯=1",
                {{"x", 0, U},
                 {"==", 1, O},
                 {"2021-01-01 08:00:00到2021-01-02 08:00:00", 3, U},
                 {"@", 42, O},
                 {"灯", 43, N},
                 {"=", 44, O},
                 {"1", 45, C}}},
        LexCase{"time_may_start_inside_a_number",
                "t==123:00:00@y=1",
                {{"t", 0, U},
                 {"==", 1, O},
                 {"1", 3, C},
                 {"23:00:00", 4, U},
                 {"@", 12, O},
                 {"y", 13, U},
                 {"=", 14, O},
                 {"1", 15, C}}},
        // A time whose minutes or seconds are past 59 stays whole, so that
        // the time analysis names it.
        LexCase{"time_past_59_stays_whole",
                "t==07:00:60,u==07:60:00@y=1",
                {{"t", 0, U},
                 {"==", 1, O},
                 {"07:00:60", 3, U},
                 {",", 11, O},
                 {"u", 12, U},
                 {"==", 13, O},
                 {"07:60:00", 15, U},
                 {"@", 23, O},
                 {"y", 24, U},
                 {"=", 25, O},
                 {"1", 26, C}}},
        LexCase{"date_time_with_slashes",
                "d==2021/1/2 08:00:00@y=1",
                {{"d", 0, U},
                 {"==", 1, O},
                 {"2021/1/2 08:00:00", 3, U},
                 {"@", 20, O},
                 {"y", 21, U},
                 {"=", 22, O},
                 {"1", 23, C}}},
        LexCase{"positions_count_characters", "开关==1", {{"开关", 0, N}, {"==", 2, O}, {"1", 4, C}}},
        LexCase{"trail_byte_is_no_operator", "園==1", {{"園", 0, U}, {"==", 1, O}, {"1", 3, C}}},
        LexCase{"blanks_around_operators_go", "  a  ==  \"x\"  ", {{"a", 0, U}, {"==", 5, O}, {"\"x\"", 9, C}}},
        // A quoted text is one token, exactly as written.
        LexCase{"quoted_text_keeps_its_blanks", "a==\"  p , q \"", {{"a", 0, U}, {"==", 1, O}, {"\"  p , q \"", 3, C}}},
        LexCase{"symbols_and_times_inside_quotes_stay_in_the_text",
                "t>=08:00:00@f(\"b:1;c@d 12:00:00\")",
                {{"t", 0, U},
                 {">=", 1, O},
                 {"08:00:00", 3, U},
                 {"@", 11, O},
                 {"f", 12, F},
                 {"(", 13, O},
                 {"\"b:1;c@d 12:00:00\"", 14, C},
                 {")", 32, O}}},
        LexCase{"escaped_quotes_stay_inside_with_their_blanks",
                "s==\"门 \\\"开\\\" 了\"",
                {{"s", 0, U}, {"==", 1, O}, {"\"门 \\\"开\\\" 了\"", 3, C}}},
        LexCase{"function_before_named_value_before_flagged",
                "f(隐藏)",
                {{"f", 0, F}, {"(", 1, O}, {"隐藏", 2, U}, {")", 4, O}}},
        LexCase{"hex_and_decimal_are_constants",
                "a=0x1F,b=1.5",
                {{"a", 0, U}, {"=", 1, O}, {"0x1F", 2, C}, {",", 6, O}, {"b", 7, U}, {"=", 8, O}, {"1.5", 9, C}}},
        // Bytes that do not convert back to themselves: each piece is
        // converted on its own.
        LexCase{"byte_outside_the_pairs", "开\x80==1", {{"开\x80", 0, U}, {"==", 2, O}, {"1", 4, C}}},
        LexCase{"lone_lead_byte_at_the_end",
                "a==1@b=\x81",
                {{"a", 0, U}, {"==", 1, O}, {"1", 3, C}, {"@", 4, O}, {"b", 5, U}, {"=", 6, O}, {"?", 7, U}}},
        LexCase{"blanks_only", "   ", {}}, LexCase{"empty", "", {}}),
    [](const testing::TestParamInfo<LexCase>& info) { return info.param.name; });

TEST(LexToken, WordPositionGoesToEveryTokenItWasCutInto)
{
    Store store;
    Lexer lexer(&store.data);
    // Row 3 and logic number 4 differ, so that a mix-up of the two would show.
    Token word("a,b", 7, 3, 4);
    OwnedTokens out;
    // The list is not empty beforehand: LexToken appends its tokens and leaves the earlier ones in
    // place.
    out.tokens.push_back(new Token("x", 0, 3, 4));
    lexer.LexToken(&word, out.tokens);

    ASSERT_EQ(lexing::Texts(out.tokens), "x | a | , | b");
    for (std::size_t i = 1; i < out.tokens.size(); ++i) {
        // The comma is the second character of the word and still gets 7, not 8: offsets within
        // the word are not added.
        EXPECT_EQ(out.tokens[i]->GetPos(), 7);
        EXPECT_EQ(out.tokens[i]->GetRowNo(), 3);
        EXPECT_EQ(out.tokens[i]->GetLogicNo(), 4);
    }
    // The word is read and not changed; it still holds its whole text after the cut.
    EXPECT_EQ(word.GetText(), "a,b");
}

// A word at the start of its statement is no exception: a fault in what it
// was rewritten to is reported at the word, not at an offset within a text
// that the statement does not hold.
TEST(LexToken, WordAtPositionZeroGivesItsPositionToEveryToken)
{
    Store store;
    Lexer lexer(&store.data);
    Token word("a,b", 0, 3, 4);
    OwnedTokens out;
    lexer.LexToken(&word, out.tokens);

    ASSERT_EQ(out.tokens.size(), 3u);
    for (const IToken* token : out.tokens)
        EXPECT_EQ(token->GetPos(), 0);
}

TEST(LexAll, OneListPerStatementNumberedByTheStatement)
{
    Store store;
    // The numbers leave a gap, so the second list shows that its tokens carry the statement's own
    // number, 9, and not its place among the lists.
    store.Statement(3, "a=1").Statement(9, "b==2@c=3");
    // The lexer's debug lines, read below as level 0, are wanted here, so verbose output is
    // switched on before the lexing.
    store.data.GetLanguageDebug()->SetVerbose(true);
    Lexer lexer(&store.data);
    OwnedLists out;
    lexer.LexAll(store.data.GetLogics(), out.lists);

    ASSERT_EQ(out.lists.size(), 2u);
    EXPECT_EQ(lexing::Texts(out.lists[0]), "a | = | 1");
    EXPECT_EQ(lexing::Texts(out.lists[1]), "b | == | 2 | @ | c | = | 3");
    for (const IToken* token : out.lists[1]) {
        EXPECT_EQ(token->GetRowNo(), 9);
        EXPECT_EQ(token->GetLogicNo(), 9);
    }
    const std::vector<CompileMessageInfo> debug = store.Messages(0);
    ASSERT_EQ(debug.size(), 2u);
    // The debug line holds the token texts of one statement with two blanks between them.
    EXPECT_EQ(debug[1].text, "词法分析：b  ==  2  @  c  =  3");
}

TEST(LexAll, StopsAfterTheStatementThatReportedAnError)
{
    Store store;
    // Statement 1 ends in a text whose quote has no partner, which is error 5200. Its list is
    // still delivered, but statement 2 gets none.
    store.Statement(1, "a==1,b==\"x").Statement(2, "c=1");
    Lexer lexer(&store.data);
    OwnedLists out;
    lexer.LexAll(store.data.GetLogics(), out.lists);

    EXPECT_EQ(out.lists.size(), 1u);
    ASSERT_EQ(store.Messages().size(), 1u);
    EXPECT_EQ(store.Messages()[0].msgCode, 5200);
}

TEST(LexAll, PrivateLexerWritesNoDebugLine)
{
    Store store;
    store.Statement(1, "a=1");
    // With verbose output on, the empty log below is due to logTokens alone.
    store.data.GetLanguageDebug()->SetVerbose(true);
    Lexer lexer(&store.data);
    lexer.logTokens = false;
    OwnedLists out;
    lexer.LexAll(store.data.GetLogics(), out.lists);
    EXPECT_TRUE(store.Messages(0).empty());
}

// A statement longer as written than 2,048 characters is refused with a
// syntax error at its start.
TEST(LexTooLong, StatementIsASyntaxErrorAtItsStart)
{
    Store store;
    // With the "==1" added below, the statement has 100,003 characters.
    std::string text(100000, 'a');
    text += "==1";
    store.Statement(4, text).Statement(5, "b=1");
    Lexer lexer(&store.data);
    OwnedLists out;
    lexer.LexAll(store.data.GetLogics(), out.lists);

    // The refused statement still gets its list, an empty one. Statement 5 has none, because the
    // error ends the run.
    ASSERT_EQ(out.lists.size(), 1u);
    EXPECT_TRUE(out.lists[0].empty());
    ASSERT_EQ(store.Messages().size(), 1u);
    EXPECT_EQ(store.Messages()[0].msgCode, 5300);
    EXPECT_EQ(store.Messages()[0].rowNo, 4);
    EXPECT_EQ(store.Messages()[0].pos, 0);
}

// What a rewrite writes is cut whatever its length: the regex that finds
// dates and times reads no further than a word may reach, so neither a long
// word nor a long text of times overflows the stack. A range of times at
// the end of a long text is still one token, and so is each time of a long
// run of them.
TEST(LexTooLong, ARewrittenTextLongerThanAStatementIsCut)
{
    Store store;
    Lexer lexer(&store.data);
    // LexToken does not apply the limit of 2,048 characters that a statement has. The 5,000 digits
    // come out as one token and the range at the end as another.
    Token word(std::string(5000, '1') + ",2;t==07:00:00-08:00:00", 12, 6, 6);
    OwnedTokens out;
    lexer.LexToken(&word, out.tokens);
    EXPECT_EQ(lexing::Texts(out.tokens), std::string(5000, '1') + " | , | 2 | ; | t | == | 07:00:00-08:00:00");

    // A time with single digits opens the run, and it has to stay whole like the longer ones.
    std::string times = "a==1:0:0";
    for (int at = 0; at < 3000; ++at)
        times += ",12:00:00";
    Token many(times, 0, 7, 7);
    OwnedTokens cut;
    lexer.LexToken(&many, cut.tokens);
    // The word a, the == and the first time make 3 tokens, and each of the 3,000 rounds adds a
    // comma and a time: 6,003 in all.
    ASSERT_EQ(cut.tokens.size(), 3u + 2 * 3000);
    EXPECT_EQ(cut.tokens[2]->GetText(), "1:0:0");
    EXPECT_EQ(cut.tokens.back()->GetText(), "12:00:00");
    EXPECT_TRUE(store.Messages().empty());
}

TEST(NewLexer, MakesALexerOnTheStore)
{
    Store store;
    // The caller owns the lexer and deletes it through the interface. The check before the delete
    // is an EXPECT, which does not leave the test when it fails, so the delete is still reached.
    ILexer* lexer = newLexer(&store.data);
    OwnedTokens out;
    Token word("a=1", 0, 1, 1);
    lexer->LexToken(&word, out.tokens);
    EXPECT_EQ(lexing::Texts(out.tokens), "a | = | 1");
    delete lexer;
}

}  // namespace
