#include <gtest/gtest.h>

#include <rapidjson/reader.h>

#include <string>
#include <vector>

#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMap.h"
#include "rapidjsonhelper/JsonMember.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

// Narrow literals are GBK: 誠 is D5 5C and 淺 is 9C 5C, both ending in '\\'.
const std::string Cheng = "\xD5\x5C";
const std::string Qian = "\x9C\x5C";

struct Inner : JsonBase {
    std::string text = lc_str_null;
    void ToJson(GbkWriter& writer) const override { WriteObject(writer, {{"誠", text}}); }
    void FromJson(const GbkValue& value) override { ReadMembers(value, {{"誠", text}}); }
};

struct Outer : JsonBase {
    int32_t no = lc_int_missing;
    std::string name = lc_str_null;
    Inner inner;
    JsonMap<std::string> keywords;
    void ToJson(GbkWriter& writer) const override
    {
        WriteObject(writer, {{"淺", no}, {"誠淺", name}, {"內誠", inner}, {"keywords", keywords}});
    }
    void FromJson(const GbkValue& value) override
    {
        ReadMembers(value, {{"淺", no}, {"誠淺", name}, {"內誠", inner}, {"keywords", keywords}});
    }
};

TEST(GbkJson, TrailBackslashesSurviveReadAndWriteByteForByte)
{
    const std::string text = R"({"淺":7,"誠淺":"名誠\"淺\\","內誠":{"誠":"淺誠"},"keywords":{"淺":"誠","誠":"a淺"}})";
    Outer record;
    ASSERT_TRUE(record.FromJsonString(text));
    EXPECT_EQ(record.no, 7);
    EXPECT_EQ(record.name, "名" + Cheng + "\"" + Qian + "\\");
    EXPECT_EQ(record.inner.text, Qian + Cheng);
    EXPECT_EQ(record.keywords.items.at(Qian), Cheng);
    EXPECT_EQ(record.keywords.items.at(Cheng), "a" + Qian);
    EXPECT_EQ(record.ToJsonString(), text);
}

TEST(GbkJson, EveryCharacterWithTrailBackslashRoundTrips)
{
    std::string all;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        all += static_cast<char>(lead);
        all += '\\';
    }
    JsonArray<std::string> texts;
    texts.items = {all, "\\" + all + "\""};
    const std::string written = texts.ToJsonString();
    EXPECT_EQ(written, "[\"" + all + "\",\"\\\\" + all + "\\\"\"]");

    JsonArray<std::string> read;
    ASSERT_TRUE(read.FromJsonString(written));
    EXPECT_EQ(read.items, texts.items);
}

TEST(GbkJson, UnicodeEscapesBecomeGbkCharacters)
{
    struct Case {
        const char* escaped;
        std::string gbk;
    };
    const Case cases[] = {
        {R"(\u8aa0)", Cheng},
        {R"(\u6DFA)", Qian},
        {R"(\u0041\u00e9)", "A\xA8\xA6"},
        {R"(\u20ac)", "\x80"},
        {R"(\u4e2d\u6587)", "中文"},
        // Characters that GBK lacks, and code points beyond the BMP.
        {R"(\u00ff)", "?"},
        {R"(\ud83d\ude00)", "?"},
        {R"(\udc00)", "?"},
        {R"(a\u005cb)", "a\\b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.escaped);
        JsonArray<std::string> texts;
        ASSERT_TRUE(texts.FromJsonString(std::string("[\"") + c.escaped + "\"]"));
        ASSERT_EQ(texts.items.size(), 1u);
        EXPECT_EQ(texts.items[0], c.gbk);
    }
}

TEST(GbkJson, WrittenTextIsValidJsonForAnyBytes)
{
    // Control characters are escaped; 0x80 and 0xFF pass alone; a lead byte
    // without its trail byte (half a character) is written as '?', so that it
    // cannot pair with the backslash of an escape behind it.
    struct Case {
        std::string text;
        std::string written;
        std::string readBack;
    };
    const Case cases[] = {
        {Cheng + "\x01\t\"\\", "\"" + Cheng + "\\u0001\\t\\\"\\\\\"", Cheng + "\x01\t\"\\"},
        {"\x80\xFF"
         "b\x7F",
         "\"\x80\xFF"
         "b\x7F\"",
         "\x80\xFF"
         "b\x7F"},
        {"a\x81", "\"a?\"", "a?"},
        {"\x81\"", "\"?\\\"\"", "?\""},
        {"\x81\x1f", "\"?\\u001F\"", "?\x1f"},
        {std::string("\x81\0", 2), "\"?\\u0000\"", "?"},
    };
    for (const Case& c : cases) {
        // A value keeps an embedded NUL, so the writer sees it.
        GbkValue value(c.text.c_str(), static_cast<rapidjson::SizeType>(c.text.size()));
        EXPECT_EQ(ValueToJsonString(value), c.written);
        const std::string written = "[" + ValueToJsonString(value) + "]";

        JsonArray<std::string> read;
        ASSERT_TRUE(read.FromJsonString(written)) << written;
        ASSERT_EQ(read.items.size(), 1u);
        EXPECT_EQ(read.items[0], c.readBack);
    }
}

// Runs of plain characters between escapes, quotes and the end of the text
// are read whole; a control character or the end of the text inside a
// string is no JSON, also right behind a lead byte.
TEST(GbkJson, StringsEndWhereTheirCharactersSay)
{
    struct Case {
        std::string text;
        bool parses;
        std::vector<std::string> items;
    };
    const std::vector<Case> cases = {
        {R"(["abc\"def\\","",")" + Cheng + R"(\"",")" + Qian + Qian + R"("])",
         true,
         {"abc\"def\\", "", Cheng + "\"", Qian + Qian}},
        {R"(["a\tb\u8aa0c","x)" + Cheng + R"(\\y"])", true, {"a\tb" + Cheng + "c", "x" + Cheng + "\\y"}},
        {"[\"\xD5\"]", true, {"\xD5"}},
        {"[\"ab\x01"
         "c\"]",
         false,
         {}},
        {"[\"\x81\x01\"]", false, {}},
        {"[\"abc", false, {}},
        {"[\"ab\x81", false, {}},
        {"[\"" + Cheng, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JsonArray<std::string> read;
        EXPECT_EQ(read.FromJsonString(c.text), c.parses);
        EXPECT_EQ(read.items, c.items);
    }
}

TEST(GbkJson, ReaderKeepsHalfCharactersAsTheyCame)
{
    JsonArray<std::string> read;
    ASSERT_TRUE(read.FromJsonString("[\"a\x81\",\"\xFF\"]"));
    EXPECT_EQ(read.items, (std::vector<std::string>{"a\x81", "\xFF"}));
}

TEST(GbkJson, ValueToJsonStringKeepsGbk)
{
    const std::string text = R"({"誠":["淺",1],"淺\n":"\u8aa0"})";
    GbkDocument document;
    ASSERT_TRUE(ParseJson(text, document));
    EXPECT_EQ(ValueToJsonString(document), R"({"誠":["淺",1],"淺\n":"誠"})");
}

TEST(GbkJson, ValidatingReaderAcceptsWholeCharactersOnly)
{
    auto validates = [](const std::string& text) {
        GbkDocument document;
        rapidjson::GenericStringStream<GbkEncoding> stream(text.c_str());
        return !document.ParseStream<rapidjson::kParseValidateEncodingFlag, GbkEncoding>(stream).HasParseError();
    };
    EXPECT_TRUE(validates("[\"" + Cheng + Qian +
                          "\x80"
                          "a\"]"));
    EXPECT_FALSE(validates("[\"\xFF\"]"));
    EXPECT_FALSE(validates("[\"\x81\"]"));
    EXPECT_FALSE(validates("[\"\x81\x30\"]"));
}

TEST(GbkJson, DecodesToUnicodeForOtherEncodings)
{
    // A GBK value written as UTF-8 JSON goes through GbkEncoding::Decode.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, GbkEncoding, rapidjson::UTF8<>> writer(buffer);
    const std::string text = Cheng + Qian +
                             "\x80"
                             "A";
    ASSERT_TRUE(writer.String(text.c_str()));
    EXPECT_EQ(std::string(buffer.GetString()), u8"\"誠淺€A\"");

    rapidjson::StringBuffer refused;
    rapidjson::Writer<rapidjson::StringBuffer, GbkEncoding, rapidjson::UTF8<>> refusing(refused);
    EXPECT_FALSE(refusing.String("\xFF"));
}

}  // namespace

// A text longer than the writer takes in one piece (a file in Base64 in the
// result) is written whole and escaped as a short one is: quotes, a
// backslash and a control character at both ends of the pieces, and a
// character whose trail byte is a backslash across the end of a piece. Read
// back, it is the text that was written.
TEST(GbkJson, TextsLongerThanAPieceAreWrittenWhole)
{
    const std::string end = "\"\\\n" + Cheng;
    std::string text = end + std::string(GbkWriter::MaxPiece - end.size() - 1, 'x');
    text += Qian + end + std::string(GbkWriter::MaxPiece / 2, 'y') + end;
    ASSERT_GT(text.size(), GbkWriter::MaxPiece + 1);
    Inner record;
    record.text = text;
    const std::string written = record.ToJsonString();
    EXPECT_EQ(written.size(), text.size() + 3 * 3 + std::string(R"({"誠":""})").size());
    Inner read;
    ASSERT_TRUE(read.FromJsonString(written));
    EXPECT_TRUE(read.text == text);
}
