#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/CodePage.h"

namespace {

using platform::AnsiCharLength;
using platform::AnsiToUtf8;
using platform::AnsiToWide;
using platform::Utf8ToAnsi;
using platform::Utf8ToWide;
using platform::WideToAnsi;
using platform::WideToUtf8;

std::string Repeat(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(CodePageTest, ReferenceVectorConvertsBetweenGbkWideAndUtf8)
{
    const std::string gbk = "\xD1\xD3\xCA\xB1";
    const std::wstring wide = L"\x5EF6\x65F6";
    const std::string utf8 = "\xE5\xBB\xB6\xE6\x97\xB6";

    EXPECT_EQ(std::string("延时"), gbk) << "narrow literals must be compiled as GBK";
    EXPECT_EQ(AnsiToWide(gbk), wide);
    EXPECT_EQ(WideToUtf8(wide), utf8);
    EXPECT_EQ(Utf8ToWide(utf8), wide);
    EXPECT_EQ(WideToAnsi(wide), gbk);
    EXPECT_EQ(std::string(u8"延时"), utf8);
}

struct AnsiCase {
    std::string ansi;
    std::wstring wide;
};

// Characters that convert both ways without loss, among them the pairs that
// code page 936 accepts but glibc's GBK table lacks.
TEST(CodePageTest, AnsiCharactersRoundTrip)
{
    const AnsiCase cases[] = {
        {"", L""},
        {"a b~\x7F", L"a b~\x7F"},
        {"\x80", L"\x20AC"},
        {"\xD5\x5C", L"\x8AA0"},  // 誠: trail byte '\'
        {"\x88\x40", L"\x5712"},  // 園: trail byte '@'
        {"\xAA\xA1", L"\xE000"},  // user-defined area
        {"\xA3\xA0", L"\xE5E5"},
        {"\xFE\x50", L"\x2E81"},
        {"\xA8\xBC", L"\x1E3F"},
        {"\xFE\x51", L"\xE816"},  // glibc's GB18030 maps these six outside the BMP
        {"\xFE\x91", L"\xE855"},
        {"a\xAA\xA1"
         "b\xA3\xA0"
         "c",
         L"a\xE000"
         L"b\xE5E5"
         L"c"},
    };
    for (const AnsiCase& c : cases) {
        EXPECT_EQ(AnsiToWide(c.ansi), c.wide) << c.ansi;
        EXPECT_EQ(WideToAnsi(c.wide), c.ansi) << c.ansi;
    }
}

TEST(CodePageTest, EveryTwoBytePairOfCodePage936DecodesAndEncodesBack)
{
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            if (trail == 0x7F) {
                continue;
            }
            const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
            const std::wstring wide = AnsiToWide(pair);
            ASSERT_EQ(wide.size(), 1u) << std::hex << lead << ' ' << trail;
            ASSERT_NE(wide[0], L'\xFFFD') << std::hex << lead << ' ' << trail;
            // A2 E3 is a second code of the euro sign, whose own code is 80.
            const std::string expected = pair == "\xA2\xE3" ? "\x80" : pair;
            ASSERT_EQ(WideToAnsi(wide), expected) << std::hex << lead << ' ' << trail;
        }
    }
}

// Each bad byte, or a lead byte without a trail byte, becomes one U+FFFD; the
// bytes after it convert as usual.
TEST(CodePageTest, InvalidAnsiBytesAreReplacedOneByOne)
{
    const AnsiCase cases[] = {
        {"a\xFF"
         "b",
         L"a\xFFFD"
         L"b"},
        {"ab\xD1", L"ab\xFFFD"},
        {"\xD1\xD3\xCA", L"\x5EF6\xFFFD"},
        {"\x81\x30\x81\x30", L"\xFFFD"
                             L"0\xFFFD"
                             L"0"},  // four-byte GB18030 is not code page 936
        {"\xD1\"", L"\xFFFD\""},
        {"\xD1\x7F", L"\xFFFD\x7F"},
        {"\xFF\xFF", L"\xFFFD\xFFFD"},
    };
    for (const AnsiCase& c : cases) {
        EXPECT_EQ(AnsiToWide(c.ansi), c.wide) << c.ansi;
    }
}

struct Utf8Case {
    std::string utf8;
    std::wstring wide;
};

// One U+FFFD per maximal ill-formed subsequence.
TEST(CodePageTest, InvalidUtf8IsReplacedPerSubsequence)
{
    const Utf8Case cases[] = {
        {"a\xE5\xBB"
         "b",
         L"a\xFFFD"
         L"b"},
        {"\xE5\xBB\xB6\xE6\x97", L"\x5EF6\xFFFD"},
        {"\xC0\x80", L"\xFFFD\xFFFD"},  // overlong
        {"\xED\xA0\x80", L"\xFFFD\xFFFD\xFFFD"},  // encoded surrogate
        {"\xF4\x90\x80\x80", L"\xFFFD\xFFFD\xFFFD\xFFFD"},  // beyond U+10FFFF
        {"\xFF"
         "x\x80",
         L"\xFFFD"
         L"x\xFFFD"},
        {"\xF0\x9F\x98", L"\xFFFD"},
    };
    for (const Utf8Case& c : cases) {
        EXPECT_EQ(Utf8ToWide(c.utf8), c.wide) << c.utf8;
    }
}

TEST(CodePageTest, CharactersBeyondTheBmpAreSurrogatePairsInWideText)
{
    const std::string utf8 = "a\xF0\x9F\x98\x80"
                             "b";
    const std::wstring wide = L"a\xD83D\xDE00"
                              L"b";
    EXPECT_EQ(Utf8ToWide(utf8), wide);
    EXPECT_EQ(WideToUtf8(wide), utf8);
    EXPECT_EQ(WideToUtf8(std::wstring(1, static_cast<wchar_t>(0x1F600))), "\xF0\x9F\x98\x80");
}

struct WideCase {
    std::wstring wide;
    std::string narrow;
};

TEST(CodePageTest, WideCharactersWithoutUtf8FormBecomeReplacementCharacters)
{
    const WideCase cases[] = {
        {L"\xD800"
         L"a",
         "\xEF\xBF\xBD"
         "a"},
        {L"a\xDC00", "a\xEF\xBF\xBD"},
        {L"\xDE00\xD83D", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // pair in the wrong order
        {std::wstring(1, static_cast<wchar_t>(0x110000)), "\xEF\xBF\xBD"},
    };
    for (const WideCase& c : cases) {
        EXPECT_EQ(WideToUtf8(c.wide), c.narrow);
    }
}

TEST(CodePageTest, WideCharactersWithoutGbkFormBecomeOneQuestionMarkEach)
{
    const WideCase cases[] = {
        {L"a\xAC00"
         L"b",
         "a?b"},  // Hangul
        {L"\x0E01\x5EF6", "?\xD1\xD3"},  // Thai, then 延
        {L"\xD83D\xDE00", "?"},  // one character beyond the BMP
        {L"\xD840\xDC87", "?"},  // U+20087, even though GB18030 has a pair for it
        {std::wstring(1, static_cast<wchar_t>(0x1F600)), "?"},
        {L"\xD800"
         L"a",
         "?a"},
        {L"\xFFFD", "?"},
    };
    for (const WideCase& c : cases) {
        EXPECT_EQ(WideToAnsi(c.wide), c.narrow);
    }
}

TEST(CodePageTest, TextIsTakenUpToItsFirstNul)
{
    const std::string narrow("ab\0cd", 5);
    const std::wstring wide(L"ab\0cd", 5);
    EXPECT_EQ(AnsiToWide(narrow), L"ab");
    EXPECT_EQ(Utf8ToWide(narrow), L"ab");
    EXPECT_EQ(WideToAnsi(wide), "ab");
    EXPECT_EQ(WideToUtf8(wide), "ab");
    EXPECT_EQ(AnsiToWide(std::string("\0ab", 3)), L"");
}

TEST(CodePageTest, OneBadCharacterInALongTextLeavesTheRestIntact)
{
    const std::string half = Repeat("\xD1\xD3\xCA\xB1", 10000);
    std::wstring expectedWide;
    for (int i = 0; i < 10000; ++i) {
        expectedWide += L"\x5EF6\x65F6";
    }

    EXPECT_EQ(AnsiToWide(half + "\xFF" + half), expectedWide + L"\xFFFD" + expectedWide);
    EXPECT_EQ(WideToAnsi(expectedWide + L"\xAC00" + expectedWide), half + "?" + half);

    const std::string utf8Half = Repeat("\xE5\xBB\xB6\xE6\x97\xB6", 10000);
    EXPECT_EQ(Utf8ToWide(utf8Half + "\xC3" + utf8Half), expectedWide + L"\xFFFD" + expectedWide);
    EXPECT_EQ(WideToUtf8(expectedWide + L"\xDC00" + expectedWide), utf8Half + "\xEF\xBF\xBD" + utf8Half);
}

struct NarrowCase {
    std::string from;
    std::string to;
};

// The direct conversions between GBK and UTF-8 give what the way through wide
// text gives, also where ASCII characters border on other characters, bad
// bytes or a GBK pair whose trail byte is an ASCII character.
TEST(CodePageTest, NarrowConversionsMatchTheWayThroughWideText)
{
    const NarrowCase utf8ToAnsi[] = {
        {"{\"a\":\"\xE5\xBB\xB6\"}", "{\"a\":\"\xD1\xD3\"}"},
        {"\xE5\xBB\xB6"
         "a\xE6\x97\xB6"
         "b",
         "\xD1\xD3"
         "a\xCA\xB1"
         "b"},
        {"a\xE5\xBB"
         "b",
         "a?b"},  // cut short before an ASCII character
        {"\xE5\xBB\xB6\xE6\x97", "\xD1\xD3?"},  // cut short at the end
        {"\xC0\x80"
         "x",
         "??x"},
        {"\x80"
         "a\xFF",
         "?a?"},
        {"\xE8\xAA\xA0\\", "\xD5\x5C\\"},  // 誠, whose trail byte is '\'
        {"a\xF0\x9F\x98\x80"
         "b\xE5\xBB\xB6",
         "a?b\xD1\xD3"},
        {std::string("\xE5\xBB\xB6\0\xE5\xBB\xB6", 7), "\xD1\xD3"},
    };
    for (const NarrowCase& c : utf8ToAnsi) {
        EXPECT_EQ(Utf8ToAnsi(c.from), c.to) << c.from;
        EXPECT_EQ(Utf8ToAnsi(c.from), WideToAnsi(Utf8ToWide(c.from))) << c.from;
    }

    const NarrowCase ansiToUtf8[] = {
        {"{\"a\":\"\xD1\xD3\"}", "{\"a\":\"\xE5\xBB\xB6\"}"},
        {"\xD5\x5C\\", "\xE8\xAA\xA0\\"},  // 誠, then a real backslash
        {"\x88\x40"
         "@",
         "\xE5\x9C\x92@"},  // 園, trail byte '@', then '@'
        {"\xD1"
         "0\xD1\xD3",
         "\xEF\xBF\xBD"
         "0\xE5\xBB\xB6"},  // lead byte before an ASCII digit
        {"\xD1\x7F", "\xEF\xBF\xBD\x7F"},
        {"a\x80"
         "b",
         "a\xE2\x82\xAC"
         "b"},  // the euro sign, one byte
        {"\xA3\xA0"
         "a\xFE\x51",
         "\xEE\x97\xA5"
         "a\xEE\xA0\x96"},
        {"ab\xD1", "ab\xEF\xBF\xBD"},
        {std::string("\xD1\xD3\0\xD1\xD3", 5), "\xE5\xBB\xB6"},
    };
    for (const NarrowCase& c : ansiToUtf8) {
        EXPECT_EQ(AnsiToUtf8(c.from), c.to) << c.from;
        EXPECT_EQ(AnsiToUtf8(c.from), WideToUtf8(AnsiToWide(c.from))) << c.from;
    }
}

TEST(CodePageTest, ConversionsOnSeveralThreadsDoNotDisturbEachOther)
{
    std::vector<std::thread> threads;
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 500; ++i) {
                const bool ok = t % 2 == 0
                                    ? WideToUtf8(AnsiToWide("\xD1\xD3\xFF\xAA\xA1")) ==
                                          "\xE5\xBB\xB6\xEF\xBF\xBD\xEE\x80\x80"
                                    : WideToAnsi(Utf8ToWide("\xE5\xBB\xB6\xC3\xEE\x80\x80")) == "\xD1\xD3?\xAA\xA1";
                failures[t] += ok ? 0 : 1;
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(failures, std::vector<int>(4, 0));
}

struct LengthCase {
    std::string text;
    std::size_t pos;
    std::size_t length;
};

TEST(CodePageTest, AnsiCharLengthCountsWholeCharacters)
{
    const LengthCase cases[] = {
        {"a", 0, 1},
        {"\xD1\xD3", 0, 2},
        {"\xD5\x5C\\", 0, 2},  // 誠, then a real backslash
        {"\xD5\x5C\\", 2, 1},
        {"\x88\x40", 0, 2},  // 園
        {"ab\xD1", 2, 1},  // lead byte at the end
        {"\xD1"
         "0",
         0, 1},  // no trail byte after the lead byte
        {"\xD1\x7F", 0, 1},
        {"\x80\x40", 0, 1},  // 80 is the euro sign on its own
        {"\xFF\xA1", 0, 1},
        {"ab", 2, 1},
    };
    for (const LengthCase& c : cases) {
        EXPECT_EQ(AnsiCharLength(c.text, c.pos), c.length) << c.text << " at " << c.pos;
    }
}

}  // namespace
