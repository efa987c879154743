/*
 * Checks the plain text helpers of CommonMethod: trimming, splitting, replacing, quoting, code
 * page conversion, formatting, byte vectors, punctuation folding and the building of delay
 * expressions. Most tests walk a table of inputs and expected results through the const method
 * object of the fixture. Helpers that work in place get a copy of the row, so the table stays
 * unchanged and its text can be printed on failure. Many rows hold GBK characters whose second
 * byte looks like ASCII or like half of another character, since the helpers must treat text as
 * whole characters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CommonMethod.h"

namespace {

using Bytes = ICommonMethod::Bytes;
using Pieces = std::vector<std::string>;
using ::testing::ElementsAre;

// GBK characters whose trail byte is an ASCII character.
const std::string kSincere = "\xD5\x5C";  // 誠, trail byte '\'
const std::string kGarden = "\x88\x40";  // 園, trail byte '@'

// The count is in repetitions, not bytes, and a count of zero or below gives an empty string.
std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// Being const does not keep the helpers from changing text: Trim, Quote and similar calls alter
// the string passed to them, not the object.
class CommonMethodTextTest : public ::testing::Test {
protected:
    const CommonMethod method;
};

// Tabs, line breaks and the full-width space A1 A1 are not trimmed. In "a\t \n" the space stays
// because the line break, not the space, is at the end.
TEST_F(CommonMethodTextTest, TrimRemovesOnlySpacesAtBothEnds)
{
    const std::pair<std::string, std::string> cases[] = {
        {"  a b  ", "a b"},
        {"\ta", "\ta"},
        {"   ", ""},
        {"", ""},
        {"a\t \n", "a\t \n"},
        {"\xA1\xA1"
         "a",
         "\xA1\xA1"
         "a"},  // full-width space stays
    };
    for (const auto& [text, trimmed] : cases) {
        // Trim works in place, and the row is const.
        std::string changed = text;
        method.Trim(changed);
        EXPECT_EQ(changed, trimmed) << '"' << text << '"';
    }

    // TrimCopy returns the trimmed text and also trims the string it was given, so a caller that
    // still needs the original must copy it first.
    std::string text = " x ";
    EXPECT_EQ(method.TrimCopy(text), "x");
    EXPECT_EQ(text, "x");
}

// The limit bounds the number of pieces, and the last piece takes the uncut rest. Any negative
// limit in the table, -7 as well as -1, means no bound.
struct SplitCase {
    std::string text;
    std::string separator;
    int limit;
    Pieces pieces;
};

// The separator is literal text, so "." cuts "1.0" at the dot. Cuts go from left to right:
// "a::b:::c" gives "a", "b" and ":c". Each piece is trimmed after cutting, and a rest that trims
// to nothing is dropped, while empty pieces before it stay. "a , b , c " with limit 2 gives "a"
// and "b , c". Limits 0 and 1 return the text as it is, outer spaces included, and an empty
// separator makes no cut.
TEST_F(CommonMethodTextTest, SplitCutsTrimmedPiecesAndDropsAnEmptyRest)
{
    const SplitCase cases[] = {
        {" a , b ,c ", ",", -1, {"a", "b", "c"}},
        {"a,,b", ",", -1, {"a", "", "b"}},
        {",a", ",", -1, {"", "a"}},
        {"a,", ",", -1, {"a"}},
        {"a, ", ",", -1, {"a"}},
        {"", ",", -1, {}},
        {"   ", ",", -1, {}},
        {"  abc  ", ",", -1, {"abc"}},
        {"1.0", ".", -1, {"1", "0"}},
        {"a::b:::c", "::", -1, {"a", "b", ":c"}},
        {"a,b,c", ",", -7, {"a", "b", "c"}},
        {"a,b,c", ",", 2, {"a", "b,c"}},
        {"a , b , c ", ",", 2, {"a", "b , c"}},
        {"a,b,c", ",", 3, {"a", "b", "c"}},
        {"a,b,c", ",", 4, {"a", "b", "c"}},
        {" x ", ",", 1, {" x "}},
        {"", ",", 1, {""}},
        {" a,b ", ",", 0, {" a,b "}},
        {"a,b", "", -1, {"a,b"}},
        {"延时a延时b", "延时", -1, {"", "a", "b"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(method.Split(c.text, c.separator, c.limit), c.pieces)
            << '"' << c.text << "\" at \"" << c.separator << "\" limit " << c.limit;
    }
}

// A separator counts only if it starts and ends on character boundaries. In D1 D3 CA B1 the bytes
// D3 CA begin at the trail byte of 延, so there is no cut. In 園@x the first 0x40 byte belongs to 園,
// and the cut falls at the second one.
TEST_F(CommonMethodTextTest, SplitNeverCutsInsideACharacter)
{
    const SplitCase cases[] = {
        {kSincere + "a\\b", "\\", -1, {kSincere + "a", "b"}},
        {kGarden + "@x", "@", -1, {kGarden, "x"}},
        {kGarden + "x", "@", -1, {kGarden + "x"}},
        {"\xD1\xD3\xCA\xB1",
         "\xD3\xCA",
         -1,
         {"\xD1\xD3\xCA\xB1"}},  // 延时 holds the bytes of 幼 across its two characters
        {"a\xD1\xD3", "a\xD1", -1, {"a\xD1\xD3"}},  // separator ending inside 延
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(method.Split(c.text, c.separator, c.limit), c.pieces) << c.text;
    }
}

struct ReplaceCase {
    std::string text;
    std::string search;
    std::string replacement;
    std::string result;
};

// The text is walked once and inserted text is not searched again, so replacing "a" by "aa" in
// "aa" gives "aaaa" and ends. Matches don't overlap: "aaa" with "aa" becomes "ba". An empty search
// text changes nothing.
TEST_F(CommonMethodTextTest, ReplaceAllReplacesWholeCharactersOnly)
{
    const ReplaceCase cases[] = {
        {"a+b+c", "+", " + ", "a + b + c"},
        {"aa", "a", "aa", "aaaa"},
        {"aaa", "aa", "b", "ba"},
        {"abc", "", "x", "abc"},
        {"", "a", "b", ""},
        {"abc", "abc", "", ""},
        {"延时", "时", "x", "延x"},
        {"延时", "\xD3\xCA", "x", "延时"},
        {kSincere + "\\", "\\", "/", kSincere + "/"},
        {kGarden + "@" + kGarden, "@", "#", kGarden + "#" + kGarden},
        {"專好:", ":", "-", "專好-"},
    };
    for (const ReplaceCase& c : cases) {
        EXPECT_EQ(method.ReplaceAll(c.text, c.search, c.replacement), c.result)
            << '"' << c.text << "\" \"" << c.search << "\" -> \"" << c.replacement << '"';
    }
}

struct AffixCase {
    std::string text;
    std::string affix;
    bool starts;
    bool ends;
};

// An empty affix matches every text here, and one longer than the text matches none. "a誠" ends in
// the byte 0x5C but not in a backslash character, and the single byte D1 is no prefix of the
// character D1 D3.
TEST_F(CommonMethodTextTest, StartsWithAndEndsWithCompareWholeCharacters)
{
    const AffixCase cases[] = {
        {"abc", "ab", true, false},
        {"abc", "bc", false, true},
        {"abc", "", true, true},
        {"", "", true, true},
        {"ab", "abc", false, false},
        {"abcbc", "bc", false, true},
        {"abab", "ab", true, true},
        {"延时", "延", true, false},
        {"延时", "时", false, true},
        {"a" + kSincere, "\\", false, false},
        {kGarden, "@", false, false},
        {"a\\", "\\", false, true},
        {"\xD1\xD3", "\xD1", false, false},
    };
    for (const AffixCase& c : cases) {
        EXPECT_EQ(method.StartsWith(c.text, c.affix), c.starts) << '"' << c.text << "\" \"" << c.affix << '"';
        EXPECT_EQ(method.EndsWith(c.text, c.affix), c.ends) << '"' << c.text << "\" \"" << c.affix << '"';
    }
}

// The outer quotes are removed as a pair, so "abc with one quote at either end keeps it, but a
// text that is a single quote becomes empty. Escaped quotes are resolved even when there is no
// outer pair: a\"b becomes a"b.
TEST_F(CommonMethodTextTest, UnquoteRemovesOuterQuotesAndEscapes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\"a\\\"b\"", "a\"b"},
        {"\"", ""},
        {"\"\"", ""},
        {"a\\\"b", "a\"b"},
        {"\"abc", "\"abc"},
        {"abc\"", "abc\""},
        {"\"" + kSincere + "\"", kSincere},
        {kSincere + "\"x", kSincere + "\"x"},  // the backslash is 誠's trail byte, no escape
    };
    for (const auto& [text, unquoted] : cases) {
        std::string changed = text;
        method.Unquote(changed);
        EXPECT_EQ(changed, unquoted) << text;
    }
}

// Quote puts a backslash before each inner quote and wraps the result: a"b becomes "a\"b". For 誠
// followed by a quote, two 0x5C bytes stand side by side, the trail byte and the escape, and
// Unquote must drop just the second.
TEST_F(CommonMethodTextTest, QuoteEscapesQuotesAndUnquoteUndoesIt)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a\"b", "\"a\\\"b\""},
        {"", "\"\""},
        {"abc", "\"abc\""},
        {kSincere, "\"" + kSincere + "\""},
        {kSincere + "\"", "\"" + kSincere + "\\\"\""},
    };
    for (const auto& [text, quoted] : cases) {
        std::string changed = text;
        method.Quote(changed);
        EXPECT_EQ(changed, quoted) << text;
        // Runs on the output of Quote, so this checks that the pair of calls restores the original
        // text.
        method.Unquote(changed);
        EXPECT_EQ(changed, text) << text;
    }
}

// The check looks at the first and last character, not at whether they belong together: "(a)(b)"
// becomes "a)(b". A single parenthesis stays, unlike the single quote given to Unquote.
TEST_F(CommonMethodTextTest, StripParenthesesRemovesOneOuterPair)
{
    const std::pair<std::string, std::string> cases[] = {
        {"(x)", "x"}, {"(x", "(x"}, {"x)", "x)"}, {"()", ""}, {"(a)(b)", "a)(b"}, {"(", "("}, {")", ")"}, {"", ""},
    };
    for (const auto& [text, stripped] : cases) {
        std::string changed = text;
        method.StripParentheses(changed);
        EXPECT_EQ(changed, stripped) << text;
    }
}

// The result includes the dot. A dot in first position doesn't start an extension, so ".profile"
// gives an empty string. Slashes play no part in the search for the last dot, as "dir.d/file"
// shows.
TEST_F(CommonMethodTextTest, GetFileExtensionTakesTheTextFromTheLastDot)
{
    const std::pair<std::string, std::string> cases[] = {
        {"a.b.txt", ".txt"}, {".profile", ""}, {"abc", ""}, {"a.", "."}, {"dir.d/file", ".d/file"}, {"", ""},
    };
    for (const auto& [path, extension] : cases) {
        EXPECT_EQ(method.GetFileExtension(path), extension) << path;
    }
}

// The expected bytes hold where the ANSI code page is GBK: D1 D3 CA B1 stands for the two
// characters U+5EF6 and U+65F6.
TEST_F(CommonMethodTextTest, NarrowAndWideTextConvertThroughTheAnsiCodePage)
{
    EXPECT_EQ(method.StringToWString("\xD1\xD3\xCA\xB1"), L"\x5EF6\x65F6");
    EXPECT_EQ(method.WStringToString(L"\x5EF6\x65F6"), "\xD1\xD3\xCA\xB1");
    EXPECT_EQ(method.StringToWString(""), L"");
    EXPECT_EQ(method.WStringToString(L""), "");
    // One bad character is replaced alone instead of emptying the text.
    EXPECT_EQ(method.StringToWString("a\xFF"
                                     "b"),
              L"a\xFFFD"
              L"b");
    // U+AC00 has no GBK form and turns into a question mark. The literal is split before b because
    // a hex escape swallows all hex digits that follow, and b is one.
    EXPECT_EQ(method.WStringToString(L"a\xAC00"
                                     L"b"),
              "a?b");
}

// The format follows printf: 3.14159 with "%5.2f" is padded to five characters, and 10 with "%03X"
// becomes "00A".
TEST_F(CommonMethodTextTest, FormatWritesTextOfAnyLength)
{
    EXPECT_EQ(method.Format("%d-%s", 5, "x"), "5-x");
    EXPECT_EQ(method.Format("%5.2f|%03X", 3.14159, 10u), " 3.14|00A");
    EXPECT_EQ(method.Format("compiler core version:%s", "3.0.3.27"), "compiler core version:3.0.3.27");
    // The zero character ends the result, so the b after it is lost.
    EXPECT_EQ(method.Format("a%cb", 0), "a");
    EXPECT_EQ(method.Format("%s", ""), "");

    const std::string longGbk = Repeat("延时", 700);  // 2,800 bytes, past any fixed buffer
    EXPECT_EQ(method.Format("[%s]", longGbk.c_str()), "[" + longGbk + "]");
    // The leading x moves every two-byte character to an odd offset, so a cut at an even offset
    // inside the run would split one. The text has 1 + 600 * 2 = 1201 bytes and is written twice.
    const std::string odd = "x" + Repeat("延", 600);
    EXPECT_EQ(method.Format("%s%s", odd.c_str(), odd.c_str()), odd + odd);
}

// The two directions treat zero bytes differently: Vector2String stops at the first one, while
// String2Vector copies them like other bytes.
TEST_F(CommonMethodTextTest, ByteVectorsAndText)
{
    EXPECT_EQ(method.Vector2String(Bytes{'a', 0, 'b'}), "a");
    EXPECT_EQ(method.Vector2String(Bytes{}), "");
    EXPECT_EQ(method.Vector2String(Bytes{'a', 0xD1, 0xD3}), "a\xD1\xD3");

    // String2Vector appends and returns the number of bytes added, without a terminating zero. The
    // initial 9 shows that the vector isn't cleared: 1 + 3 + 3 + 0 gives the seven elements
    // checked at the end.
    Bytes bytes{9};
    EXPECT_EQ(method.String2Vector("abc", bytes), 3);
    EXPECT_EQ(method.String2Vector(std::string("a\0b", 3), bytes), 3);
    EXPECT_EQ(method.String2Vector("", bytes), 0);
    EXPECT_THAT(bytes, ElementsAre(9, 'a', 'b', 'c', 'a', 0, 'b'));
}

// Each listed two-byte character becomes one ASCII byte, so the text gets shorter. For the listed
// pairs starting with A3 the result is the second byte less 0x80: A3 A8 gives 0x28, an opening
// parenthesis. Both A1 C3 and A3 BA become a colon. A lead byte without a fitting trail byte is
// kept, as are pairs outside the list.
TEST_F(CommonMethodTextTest, FullWidthToHalfWidthFoldsTheListedPunctuation)
{
    const std::pair<std::string, std::string> cases[] = {
        {"\xA3\xA8"
         "1\xA3\xAC"
         "2\xA3\xA9",
         "(1,2)"},
        {"\xA1\xB0"
         "x\xA1\xB1",
         "\"x\""},
        {"\xA1\xA1\xA1\xB0\xA1\xB1\xA1\xC3\xA3\xA1\xA3\xA2\xA3\xA8\xA3\xA9\xA3\xAB\xA3\xAC"
         "\xA3\xAD\xA3\xAE\xA3\xBA\xA3\xBB\xA3\xBC\xA3\xBD\xA3\xBE\xA3\xC0\xA3\xDC",
         " \"\":!\"()+,-.:;<=>@\\"},
        {"\xA3\xB0\xA3\xB9\xA3\xC1", "\xA3\xB0\xA3\xB9\xA3\xC1"},  // full-width digits and letters stay
        {"\xA1\xA2\xA3\xA0", "\xA1\xA2\xA3\xA0"},
        {"a\xA3", "a\xA3"},
        {"\xA3(", "\xA3("},
        {"", ""},
        {"延时\xA3\xBA"
         "1",
         "延时:1"},
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(method.FullWidthToHalfWidth(text), folded) << text;
    }
}

// Byte-wise folding would read the trail byte of the first character as the
// lead byte of a full-width pair.
TEST_F(CommonMethodTextTest, FullWidthToHalfWidthWalksWholeCharacters)
{
    // In 81 A1 A1 A1 the characters are 81 A1 and A1 A1, so the second one becomes a space.
    // Starting a pair at the second byte would instead leave 81 and A1 as broken halves around the
    // space.
    const std::pair<std::string, std::string> cases[] = {
        {"專好", "專好"},  // 8C A3 BA C3: no ':' hides in it
        {"\x81\xA1\xA1\xA1", "\x81\xA1 "},
        {kSincere + "\xA3\xA8", kSincere + "("},
        {kGarden + "\xA3\xC0", kGarden + "@"},
    };
    for (const auto& [text, folded] : cases) {
        EXPECT_EQ(method.FullWidthToHalfWidth(text), folded) << text;
    }
}

// The fields are in the order of the call's arguments, and the expression is the text expected on
// success.
struct DelayCase {
    std::string condition;
    std::string trueActions;
    std::string falseActions;
    std::string expression;
};

// The parts are joined as condition@true:false after their outer quotes and escapes are removed.
// An empty condition becomes 1, and so does an empty true part when there is a false part: an
// action of B alone gives "1@1:B". Without a false part the colon is left out as well.
TEST_F(CommonMethodTextTest, BuildDelayExpressionJoinsUnquotedParts)
{
    const DelayCase cases[] = {
        {"5", "A", "", "5@A"},
        {"", "", "B", "1@1:B"},
        {"", "A", "B", "1@A:B"},
        {"\"x>1\"", "\"A=\\\"s\\\"\"", "\"B=2\"", "x>1@A=\"s\":B=2"},
    };
    for (const DelayCase& c : cases) {
        // The call takes the parts as changeable strings and unquotes them in place, so the row
        // has to be copied.
        std::string condition = c.condition;
        std::string trueActions = c.trueActions;
        std::string falseActions = c.falseActions;
        std::string expression;
        std::string error;
        EXPECT_TRUE(method.BuildDelayExpression(condition, trueActions, falseActions, expression, error));
        EXPECT_EQ(expression, c.expression);
        EXPECT_EQ(error, "");
    }

    // The true part is a bare pair of quotes, so it becomes empty only once unquoted, and the
    // check for two empty actions must come after that step. On failure the expression keeps its
    // old value, but the condition and the true part have already lost their quotes.
    std::string condition = "\"c\"";
    std::string trueActions = "\"\"";
    std::string falseActions;
    std::string expression = "before";
    std::string error;
    EXPECT_FALSE(method.BuildDelayExpression(condition, trueActions, falseActions, expression, error));
    EXPECT_EQ(error, "延时函数中真、假动作不能同时为空！");
    EXPECT_EQ(expression, "before");
    EXPECT_EQ(condition, "c");
    EXPECT_EQ(trueActions, "");
}

}  // namespace
