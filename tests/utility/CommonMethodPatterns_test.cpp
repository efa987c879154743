/*
 * Checks the regular-expression calls of CommonMethod against tables of inputs and expected
 * results. A row goes through the const method object of the fixture, and a mismatch prints the
 * row's own text so it can be found in the table. The tables fix how positions are counted, how
 * empty matches advance, what the count and limit arguments mean, and that GBK trail bytes are not
 * taken for ASCII. The last tests leave the tables and cover input length around
 * kMaxRegexInputLength and calls from several threads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "CommonMethod.h"
#include "RegexLimit.h"

namespace {

using Matches = ICommonMethod::Matches;
using Pieces = std::vector<std::string>;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// GBK characters whose trail byte is an ASCII character.
const std::string kSincere = "\xD5\x5C";  // 誠, trail byte '\'
const std::string kGarden = "\x88\x40";  // 園, trail byte '@'
const std::string kBarTrail = "\x81\x7C";  // trail byte '|'

// Has to stay above kMaxRegexInputLength, because the tests built on it expect the result for
// refused input.
constexpr std::size_t kLongInput = 200000;

// The count is in repetitions, not bytes: a GBK character repeated 10 times gives 20 bytes. Zero
// repetitions give an empty string.
std::string Repeat(const std::string& text, std::size_t times)
{
    std::string repeated;
    for (std::size_t i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

// The object is const, so the tests can reach const members only. The thread tests call this one
// instance from their workers, which must therefore be joined before the test body ends.
class CommonMethodPatternsTest : public ::testing::Test {
protected:
    const CommonMethod method;
};

using PatternTest = bool (CommonMethod::*)(const std::string&) const;

// The name is stored beside the member pointer because the pointer itself would print nothing
// useful when a row fails.
struct PatternTestCase {
    const char* name;
    PatternTest test;
    std::vector<std::string> pass;
    std::vector<std::string> fail;
};

// Neighbouring predicates differ in small ways that the rows pin down: "1F" counts as hex digits
// but not as a number, while "0x10" is a number but not plain hex digits. In the quoted 誠 the
// trail byte '\' stands right before the closing quote and must not be read as escaping it.
TEST_F(CommonMethodPatternsTest, FixedPatternsTestTheWholeText)
{
    const PatternTestCase cases[] = {
        {"IsInteger",
         &CommonMethod::IsInteger,
         {"+5", "-12", "0", "007"},
         {"1.5", " 5", "5 ", "", "0x1F", "+", "1F", "\xA3\xB1"}},  // last: full-width 1
        {"IsDecimal",
         &CommonMethod::IsDecimal,
         {"1.5", "-3", "+0.25", "10"},
         {".5", "5.", "1e3", "1,5", "1.2.3", "", "-"}},
        {"IsPrefixedHex", &CommonMethod::IsPrefixedHex, {"0x1F", "0XaB"}, {"1F", "0x", "x1F", "0x1G", "00x1", ""}},
        {"IsHexDigits", &CommonMethod::IsHexDigits, {"1F", "0123", "abcdef"}, {"0x1F", "", "1G", "-1"}},
        {"IsHexString", &CommonMethod::IsHexString, {"1F", "0123", "abcdef"}, {"0x1F", "", "1G", "-1"}},
        {"IsNumber", &CommonMethod::IsNumber, {"12", "1.25", "0x10", "-3"}, {"abc", "1F", "", "\"1\""}},
        {"IsConstantText", &CommonMethod::IsConstantText, {"12", "0x10", "\"abc\"", "\"\""}, {"abc", "\"", "1e3"}},
        {"IsQuotedString",
         &CommonMethod::IsQuotedString,
         {"\"\"", "\"a\"", "\"" + kSincere + "\""},
         {"\"", "", "a\"", "\"a"}},
        {"IsBoolText",
         &CommonMethod::IsBoolText,
         {"TRUE", "False", "true", "fALSE"},
         {"1", "0", " true", "true ", "yes", "", "truex"}},
    };
    for (const PatternTestCase& testCase : cases) {
        for (const std::string& text : testCase.pass) {
            // EXPECT rather than ASSERT lets the remaining rows run after a failure.
            EXPECT_TRUE((method.*testCase.test)(text)) << testCase.name << " '" << text << "'";
        }
        for (const std::string& text : testCase.fail) {
            EXPECT_FALSE((method.*testCase.test)(text)) << testCase.name << " '" << text << "'";
        }
    }
}

// Each expected match pairs a position with the matched text. Positions count characters: in
// "延时10" the digits start at 2, although four bytes precede them.
struct SearchCase {
    std::string text;
    std::string pattern;
    Matches matches;
};

// Positions refer to the whole text even though the search restarts on the rest after each match.
// In "a1b22c333" the matches at 1, 3 and 6 have lengths 1, 2 and 3, and each new search begins
// where the previous match ended.
TEST_F(CommonMethodPatternsTest, SearchAllReportsCharacterPositionsOfEveryMatch)
{
    const SearchCase cases[] = {
        {"延时10", "[0-9]+", {{2, "10"}}},
        {"a1b22c333", "[0-9]+", {{1, "1"}, {3, "22"}, {6, "333"}}},
        {"星期一和星期三", "星期[一三]", {{0, "星期一"}, {4, "星期三"}}},
        // Each search sees the rest as a text of its own.
        {"aaa", "^a", {{0, "a"}, {1, "a"}, {2, "a"}}},
        // Empty matches advance one character; the end is not searched again
        // once the last character is consumed.
        {"ab", "x*", {{0, ""}, {1, ""}}},
        {"ab", "$", {{2, ""}}},
        {"", "x*", {}},
        // Trail bytes are no ASCII characters to the pattern.
        {kSincere + kGarden + kBarTrail + "\\@|", "\\\\|@|\\|", {{3, "\\"}, {4, "@"}, {5, "|"}}},
        {kSincere + kGarden, "[\\\\@]", {}},
    };
    for (const SearchCase& searchCase : cases) {
        // RegexSearchAll appends, so each row needs a fresh list.
        Matches matches;
        method.RegexSearchAll(searchCase.text, searchCase.pattern, matches);
        EXPECT_EQ(matches, searchCase.matches) << searchCase.pattern << " over '" << searchCase.text << "'";
    }
}

TEST_F(CommonMethodPatternsTest, SearchAllAppendsAndAnInvalidPatternLeavesTheListAsItWas)
{
    // The seeded entry shows two things at once: a successful call adds behind it, and a call that
    // throws neither clears the list nor adds to it.
    Matches matches{{7, "x"}};
    method.RegexSearchAll("a1", "[0-9]", matches);
    EXPECT_THAT(matches, ElementsAre(Matches::value_type{7, "x"}, Matches::value_type{1, "1"}));

    EXPECT_THROW(method.RegexSearchAll("a(b", "(", matches), std::regex_error);
    EXPECT_THAT(matches, ElementsAre(Matches::value_type{7, "x"}, Matches::value_type{1, "1"}));
}

// A count of -1 replaces every match, 0 replaces none, and a positive count is an upper bound.
struct ReplaceCase {
    std::string text;
    std::string pattern;
    std::string replacement;
    int count;
    std::string result;
};

// Unlike the search, an unlimited replacement also tries the end of the text: "x*" over "ab"
// matches before a, before b and at the end, giving "-a-b-". With "b*" the steps are an empty
// match before a, the match of b, then the empty rest, giving "-a--". The replacement is not a
// format string, so "$0" comes out as those two characters.
TEST_F(CommonMethodPatternsTest, ReplaceCountsReplacementsAndInsertsLiterally)
{
    const ReplaceCase cases[] = {
        {"ab", "x*", "-", -1, "-a-b-"},
        {"ab", "x*", "-", 1, "-ab"},
        {"ab", "x*", "-", 0, "ab"},
        {"ab", "$", "-", -1, "ab-"},
        // The empty rest after the last match is searched once more.
        {"ab", "b*", "-", -1, "-a--"},
        {"", "x*", "-", -1, "-"},
        {"", "a", "-", -1, ""},
        {"a.b", "\\.", "$0", -1, "a$0b"},
        {"a1b2c3", "[0-9]", "#", 2, "a#b#c3"},
        {"a1b2c3", "[0-9]", "#", -5, "a#b2c3"},  // a negative count other than -1 replaces once
        {"a1b2c3", "[0-9]", "", -1, "abc"},
        {"延时10秒", "[0-9]+", "X", -1, "延时X秒"},
        {"除了灯一外", "^(除了|除)", "", -1, "灯一外"},
        {kSincere + "\\", "\\\\", "/", -1, kSincere + "/"},
        {"a(", "(", "x", 0, "a("},  // count 0 compiles nothing
    };
    for (const ReplaceCase& replaceCase : cases) {
        EXPECT_EQ(
            method.RegexReplace(replaceCase.text, replaceCase.pattern, replaceCase.replacement, replaceCase.count),
            replaceCase.result)
            << replaceCase.pattern << " over '" << replaceCase.text << "' count " << replaceCase.count;
    }
    // Same text and pattern as the last row, but with replacements allowed the pattern has to be
    // compiled, and the unclosed group throws.
    EXPECT_THROW(method.RegexReplace("a(", "(", "x", -1), std::regex_error);
}

// The limit bounds the number of text pieces; delimiters are not counted. "a,b,c" with limit 2
// gives two pieces, yet three entries when the delimiter is kept.
struct SplitCase {
    std::string text;
    std::string pattern;
    int limit;
    bool keepEmpty;
    Pieces pieces;
    Pieces withDelimiters;
};

// Whether an empty piece appears depends on what came before: ",,a" yields two empty pieces
// because no text precedes the commas, while "a,,b" yields none. An empty rest is dropped, so "a,"
// gives just "a". Limits 0 and 1 return the text uncut, which is why an empty text gives one empty
// piece there but no pieces with limit 2. Turning keepEmpty off removes empty pieces but leaves
// the delimiters in.
TEST_F(CommonMethodPatternsTest, SplitFollowsTheLimitAndKeepEmptyRules)
{
    const SplitCase cases[] = {
        {"A>=B", ">=", 2, true, {"A", "B"}, {"A", ">=", "B"}},
        // A run of delimiters right after a text piece gives one empty piece
        // fewer than it has gaps.
        {"a,,b", ",", -1, true, {"a", "b"}, {"a", ",", ",", "b"}},
        {",,a", ",", -1, true, {"", "", "a"}, {"", ",", "", ",", "a"}},
        {"a,,,b", ",", -1, true, {"a", "", "b"}, {"a", ",", ",", "", ",", "b"}},
        {",,a", ",", -1, false, {"a"}, {",", ",", "a"}},
        {"a,", ",", -1, true, {"a"}, {"a", ","}},
        {"a,b,c", ",", 2, true, {"a", "b,c"}, {"a", ",", "b,c"}},
        {"a,b,c", ",", 3, true, {"a", "b", "c"}, {"a", ",", "b", ",", "c"}},
        {" a , b ", ",", -1, true, {" a ", " b "}, {" a ", ",", " b "}},
        {"", ",", 2, true, {}, {}},
        {"x", "x*", -1, true, {""}, {"", "x"}},
        {" x ", ",", 1, true, {" x "}, {" x "}},
        {"", ",", 0, true, {""}, {""}},
        {"a(b", "(", 1, true, {"a(b"}, {"a(b"}},  // limit 1 compiles nothing
        {"甲和乙", "和", -1, true, {"甲", "乙"}, {"甲", "和", "乙"}},
        {kBarTrail + "|" + kGarden, "\\|", -1, true, {kBarTrail, kGarden}, {kBarTrail, "|", kGarden}},
    };
    for (const SplitCase& splitCase : cases) {
        // Both variants run on the same arguments, so their cutting rules cannot drift apart
        // unnoticed.
        EXPECT_EQ(method.RegexSplit(splitCase.text, splitCase.pattern, splitCase.limit, splitCase.keepEmpty),
                  splitCase.pieces)
            << splitCase.pattern << " over '" << splitCase.text << "' limit " << splitCase.limit;
        EXPECT_EQ(
            method.RegexSplitKeepDelimiters(splitCase.text, splitCase.pattern, splitCase.limit, splitCase.keepEmpty),
            splitCase.withDelimiters)
            << splitCase.pattern << " over '" << splitCase.text << "' limit " << splitCase.limit;
    }
    EXPECT_THROW(method.RegexSplit("a(b", "(", 2, true), std::regex_error);
}

// This call works on bytes, unlike RegexSearchAll: "^.." takes two bytes, which is just the first
// character of "延时10". No match gives an empty string, so a caller can't tell it from a match of
// length zero.
TEST_F(CommonMethodPatternsTest, SearchFirstWorksOnNarrowText)
{
    EXPECT_EQ(method.RegexSearchFirst("abc123def45", "[0-9]+"), "123");
    EXPECT_EQ(method.RegexSearchFirst("abc", "[0-9]+"), "");
    EXPECT_EQ(method.RegexSearchFirst("延时10", "[0-9]+"), "10");
    EXPECT_EQ(method.RegexSearchFirst("延时10", "^.."), "\xD1\xD3");  // two bytes: one GBK character
    EXPECT_THROW(method.RegexSearchFirst("a", "("), std::regex_error);
}

// Input over the limit doesn't throw. Each call falls back to its own neutral result: false, no
// pieces, an untouched list, the original text or an empty string.
TEST_F(CommonMethodPatternsTest, TooLongInputsGiveTheFailureResult)
{
    const std::string digits(kLongInput, '1');
    const std::string list = Repeat("a,", kLongInput / 2);
    for (PatternTest test : {&CommonMethod::IsInteger, &CommonMethod::IsDecimal, &CommonMethod::IsHexDigits,
                             &CommonMethod::IsHexString, &CommonMethod::IsNumber, &CommonMethod::IsConstantText}) {
        // A short run of ones passes all of these predicates, so the length alone explains the
        // false result.
        EXPECT_FALSE((method.*test)(digits));
    }
    // The prefix is needed here, since without it the text would be rejected whatever its length.
    EXPECT_FALSE(method.IsPrefixedHex("0x" + digits));

    EXPECT_THAT(method.RegexSplit(list, ",", -1, true), IsEmpty());
    EXPECT_THAT(method.RegexSplitKeepDelimiters(list, ",", -1, true), IsEmpty());

    // The seeded entry tells an untouched list from one that was cleared.
    Matches matches{{7, "x"}};
    method.RegexSearchAll(list, ".*", matches);
    method.RegexSearchAll(digits, "(1|2)+", matches);
    EXPECT_THAT(matches, ElementsAre(Matches::value_type{7, "x"}));

    EXPECT_EQ(method.RegexReplace(digits, "1", "2", -1), digits);
    EXPECT_EQ(method.RegexSearchFirst(digits, "1+"), "");

    // A pattern that long is refused as well, deep nesting included.
    const std::string nested = std::string(kLongInput / 2, '(') + "a" + std::string(kLongInput / 2, ')');
    // The parentheses balance, so this is a well-formed pattern of 200001 characters and the text
    // is a single letter. The pattern's length is thus the sole reason for refusal, and it brings
    // no exception, unlike the malformed "(" in the other tests.
    method.RegexSearchAll("a", nested, matches);
    EXPECT_THAT(matches, ElementsAre(Matches::value_type{7, "x"}));
    EXPECT_THAT(method.RegexSplit("a", nested, -1, true), IsEmpty());
    EXPECT_EQ(method.RegexReplace("a", nested, "b", -1), "a");
    EXPECT_EQ(method.RegexSearchFirst("a", nested), "");
}

TEST_F(CommonMethodPatternsTest, InputsUpToTheLimitMatchOnASecondaryThread)
{
    // The limit counts characters, not bytes, and leaves room for the
    // deepest-recursing patterns on a thread's default stack.
    std::thread worker([this] {
        // Holds exactly the limit in characters but twice that in bytes, so a limit counted in
        // bytes would refuse it.
        const std::string chinese = Repeat("一", kMaxRegexInputLength);
        Matches matches;
        method.RegexSearchAll(chinese, "一+", matches);
        // ASSERT guards the access to matches[0]. On failure it returns from the lambda only, so
        // the join below still runs.
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0].second, chinese);

        // One extra repetition makes up for the integer division before the cut to the exact
        // length: for a limit of 10, 10 / 3 + 1 = 4 copies give 12 characters, cut to 10.
        const std::string mixed = Repeat("abc", kMaxRegexInputLength / 3 + 1).substr(0, kMaxRegexInputLength);
        // Without clearing, the earlier match would remain in front and the size check would fail.
        matches.clear();
        // Every character passes through two nested groups inside the repeat, which makes this
        // demanding for a recursive matcher.
        method.RegexSearchAll(mixed, "((a|b)|c)+", matches);
        ASSERT_EQ(matches.size(), 1u);
        EXPECT_EQ(matches[0].second, mixed);
        EXPECT_EQ(method.RegexReplace(mixed, "(a|b|c)+$", "", -1), "");
        EXPECT_EQ(method.RegexSearchFirst(mixed, "((a|b)|c)+"), mixed);

        EXPECT_TRUE(method.IsInteger(std::string(kMaxRegexInputLength, '7')));
        // "1." takes two characters, so the fives fill the text up to exactly the limit.
        EXPECT_TRUE(method.IsDecimal("1." + std::string(kMaxRegexInputLength - 2, '5')));

        matches.clear();
        // One character past the limit is already refused, although the pattern would match the
        // whole text.
        method.RegexSearchAll(chinese + "一", "一+", matches);
        EXPECT_THAT(matches, IsEmpty());
    });
    worker.join();
}

// Four threads make 60 calls each on the same object, 20 per pattern. The text has six characters:
// the digit is at 2, 星期三 starts at 3, and "x*" matches empty at positions 0 to 5.
TEST_F(CommonMethodPatternsTest, ThreadsShareCompiledPatterns)
{
    const std::string patterns[] = {"[0-9]+", "星期[一三]", "x*"};
    const Matches expected[] = {{{2, "1"}}, {{3, "星期三"}}, {{0, ""}, {1, ""}, {2, ""}, {3, ""}, {4, ""}, {5, ""}}};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        // The thread number is captured by value because the loop changes it while workers start.
        // The arrays are captured by reference and are only read.
        workers.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) {
                // Shifts the starting pattern per thread: threads 0 and 3 walk the patterns in
                // step, while 1 and 2 use the other two at that moment.
                const int which = (t + i) % 3;
                Matches matches;
                method.RegexSearchAll("ab1星期三", patterns[which], matches);
                EXPECT_EQ(matches, expected[which]);
            }
        });
    }
    for (std::thread& worker : workers) {
        // The workers refer to local arrays, and destroying a std::thread that is still joinable
        // ends the program.
        worker.join();
    }
}

}  // namespace
