/*
 * Checks the search of a UTF-8 text for its first place that GBK cannot carry. Found turns the
 * result of FindUncarriedText into a short text, so that one table can compare the fault, line,
 * column and offending byte or character together. The test walks that table and names a failing
 * row by its description.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "rapidjsonhelper/UncarriedText.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

// The place found, as "fault line:column value"; "none" when there is none.
std::string Found(const std::string& utf8)
{
    const auto place = FindUncarriedText(utf8);
    if (!place)
        return "none";
    // Large enough for two 20-digit positions with the fault name and the code, so no result is
    // cut.
    char shown[64];
    switch (place->fault) {
    case UncarriedText::ByteOrderMark:
        std::snprintf(shown, sizeof shown, "bom %zu:%zu", place->line, place->column);
        break;
    case UncarriedText::NotUtf8:
        std::snprintf(shown, sizeof shown, "utf8 %zu:%zu %02X", place->line, place->column, place->byte);
        break;
    default:
        std::snprintf(shown, sizeof shown, "gbk %zu:%zu U+%04X", place->line, place->column, place->character);
        break;
    }
    return shown;
}

TEST(UncarriedText, FindsTheFirstCharacterThatGbkCannotCarry)
{
    const struct {
        const char* what;
        std::string utf8;
        const char* found;
    } cases[] = {
        {"GBK holds them", u8R"({"a":"café crème € 中文 ·"})", "none"},
        {"escapes of characters GBK holds", R"({"a":"caf\u00e9 \u20ac \u4E2D"})", "none"},
        {"a NUL escape is left to the document", R"({"a":"x\u0000y"})", "none"},
        {"outside any text too", u8"😀", "gbk 1:1 U+1F600"},
        {"emoji in a text", u8"{\n \"a\":\"😀 hi\"}", "gbk 2:7 U+1F600"},
        {"emoji in a name", u8"{\"灯😀\":1}", "gbk 1:4 U+1F600"},
        {"emoji as an escaped pair", "{\"a\":\"hi \\ud83d\\ude00\"}", "gbk 1:10 U+1F600"},
        {"a lone surrogate escape", "{\"a\":\"\\udE00\\ud83d\"}", "gbk 1:7 U+DE00"},
        {"a high surrogate without its low", "{\"a\":\"\\ud83dx\"}", "gbk 1:7 U+D83D"},
        {"Latin-1", "{\"a\":\"caf\xE9 cr\xE8me\"}", "utf8 1:10 E9"},
        {"GBK", "{\"a\":\"\xC4\xE3\xBA\xC3\"}", "utf8 1:7 C4"},
        {"a sequence cut at the end", "\"\xE4\xB8", "utf8 1:2 E4"},
        {"an overlong slash", "\"\xC0\xAF\"", "utf8 1:2 C0"},
        {"an encoded surrogate", "\"\xED\xA0\x80\"", "utf8 1:2 ED"},
        {"the byte-order mark", u8"\uFEFF{}", "bom 1:1"},
        {"the byte-order mark further on", u8"{\"a\":\"\uFEFF\"}", "gbk 1:7 U+FEFF"},
        {"a NUL byte", std::string("{}\n\0{}", 6), "gbk 2:1 U+0000"},
        {"no escape after an escaped backslash", R"({"a":"\\ud83d\\ude00"})", "none"},
        {"an escaped quote ends no text", "{\"a\":\"\\\"\\ud83d\\ude00\"}", "gbk 1:9 U+1F600"},
        {"outside a text no escape", R"(\ud83d)", "none"},
        {"lines end at LF", u8"{\"a\":\"\u4E2D\"}\r\n\u00e9\u00e9\r\u00e9\U0001F600", "gbk 2:5 U+1F600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.utf8), c.found) << c.what;
}

}  // namespace
