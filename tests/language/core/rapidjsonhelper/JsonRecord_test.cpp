/*
 * Checks how records, arrays and maps are read from JSON text and written back. FromJsonString
 * parses a text and passes the parsed value to FromJson, and ToJsonString returns what ToJson
 * wrote. Records name their keys either in member lists given to WriteObject and ReadMembers or in
 * one Members template walked by RecordMembers, and both kinds run through the same table of
 * cases. Later tests cover appending to arrays, replacing in maps, texts that are refused, the
 * nesting limit and members with their own readers and writers. Reading changes an object in
 * place, so what a field held before the read is part of many expectations.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rapidjsonhelper/JsonArray.h"
#include "rapidjsonhelper/JsonMap.h"
#include "rapidjsonhelper/JsonMember.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

// A record of the project-input kind: one integer, one text, one text list.
struct Item : JsonBase {
    // The marker has to be set here, because a missing or mistyped integer leaves the field as it
    // was.
    int32_t no = lc_int_missing;
    std::string name = lc_str_null;
    JsonArray<std::string> tags;

    // The order of this list is the order of the keys in the written text.
    void ToJson(GbkWriter& writer) const override { WriteObject(writer, {{"no", no}, {"name", name}, {"tags", tags}}); }
    void FromJson(const GbkValue& value) override { ReadMembers(value, {{"no", no}, {"name", name}, {"tags", tags}}); }
};

// The same record with its keys listed once for writing and reading.
class ListedItem : public JsonBase {
public:
    int32_t no = lc_int_missing;
    std::string name = lc_str_null;
    JsonArray<std::string> tags;

    void ToJson(GbkWriter& writer) const override { RecordMembers::Write(writer, *this); }
    void FromJson(const GbkValue& value) override { RecordMembers::Read(value, *this); }

private:
    // Self is deduced, so one list serves both the const record in ToJson and the mutable one in
    // FromJson.
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member)
    {
        member("no", self.no);
        member("name", self.name);
        member("tags", self.tags);
    }
    // Members is private, so RecordMembers can call it only as a friend.
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};

// A listed record with a key it only writes and a text with its own markers.
class Shown : public JsonBase {
public:
    std::string name;
    std::string label;
    int32_t no = 0;

    void ToJson(GbkWriter& writer) const override { RecordMembers::Write(writer, *this); }
    void FromJson(const GbkValue& value) override { RecordMembers::Read(value, *this); }

private:
    template <typename Self, typename Member>
    static void Members(Self& self, Member&& member)
    {
        // The third argument is the text stored for a JSON null, the fourth the one for a value of
        // another type: null gives "none" and 7 gives "bad".
        member("name", self.name, "none", "bad");
        // With WrittenOnly the key appears in the output, but reading skips it even when the text
        // contains it.
        member("label", self.label, WrittenOnly());
        member("no", self.no);
    }
    friend class ORLIX::RapidJsonHelper::RecordMembers;
};

// A record that only reads.
struct ReadOnly : JsonBase {
    // Starts at 0 rather than at a marker, so an element that is no object shows up as 0.
    int32_t no = 0;
    void FromJson(const GbkValue& value) override { ReadMembers(value, {{"no", no}}); }
};

struct MemberCase {
    const char* json;
    int32_t no;
    const char* name;
    std::vector<std::string> tags;
};

// Record needs the fields no, name and tags, with the first two starting at their markers; the
// cases without keys rely on that.
template <typename Record>
void ExpectMemberCases()
{
    // Integers and texts treat a wrong type differently. In {"no":3000000000,"name":5} the number
    // exceeds 2147483647, so no keeps its initial marker, while name is overwritten with
    // lc_str_invalid. A null text is overwritten too, with lc_str_null, which is why the later
    // null replaces "a" in the case with repeated keys.
    const MemberCase cases[] = {
        {R"({"no":5,"name":"a","tags":["x"]})", 5, "a", {"x"}},
        {R"({})", lc_int_missing, lc_str_null, {}},
        {R"({"no":-2147483647,"name":""})", -2147483647, "", {}},
        {R"({"no":2147483647})", 2147483647, lc_str_null, {}},
        // Beyond 32 bits, with a fraction or exponent, or of another type.
        {R"({"no":3000000000,"name":5})", lc_int_missing, lc_str_invalid, {}},
        {R"({"no":-2147483649,"name":5.5})", lc_int_missing, lc_str_invalid, {}},
        {R"({"no":5.0,"name":true})", lc_int_missing, lc_str_invalid, {}},
        {R"({"no":5e0,"name":false})", lc_int_missing, lc_str_invalid, {}},
        {R"({"no":"5","name":[]})", lc_int_missing, lc_str_invalid, {}},
        {R"({"no":[5],"name":{}})", lc_int_missing, lc_str_invalid, {}},
        {R"({"no":null,"name":null,"tags":null})", lc_int_missing, lc_str_null, {}},
        // The smallest integer is indistinguishable from a missing one.
        {R"({"no":-2147483648})", lc_int_missing, lc_str_null, {}},
        // Names compare exactly: case, spaces, and what follows a NUL count.
        {R"({"No":1,"name ":"x","no\u0000":2,"tag":["y"]})", lc_int_missing, lc_str_null, {}},
        // A key twice: the later scalar wins, a list is read twice.
        {R"({"no":1,"name":"a","no":2,"name":null,"tags":["a"],"tags":["b"]})", 2, lc_str_null, {"a", "b"}},
        // A text ends at an escaped NUL.
        {R"({"name":"ab\u0000cd"})", lc_int_missing, "ab", {}},
        // A list takes only strings; a list of another type adds nothing.
        {R"({"tags":["a",1,null,"b",[],{}]})", lc_int_missing, lc_str_null, {"a", "b"}},
        {R"({"tags":{"a":"b"}})", lc_int_missing, lc_str_null, {}},
        // Not an object: nothing is read.
        {R"([{"no":1}])", lc_int_missing, lc_str_null, {}},
        {R"("no")", lc_int_missing, lc_str_null, {}},
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.json);
        // A fresh record for each case, since absent keys keep old values and lists append.
        Record item;
        // The result tells whether the text parsed, not whether a key matched, so it is true for
        // an array or a bare string as well. A failure here leaves only this function, and the run
        // for the other record type still follows.
        ASSERT_TRUE(item.FromJsonString(c.json));
        EXPECT_EQ(item.no, c.no);
        EXPECT_EQ(item.name, c.name);
        EXPECT_EQ(item.tags.items, c.tags);
    }
}

TEST(JsonRecord, MemberReadersLeaveMarkersForMissingAndMistypedValues)
{
    ExpectMemberCases<Item>();
    ExpectMemberCases<ListedItem>();
}

TEST(JsonRecord, ListedMembersWriteAsWriteObject)
{
    ListedItem listed;
    Item item;
    EXPECT_EQ(listed.ToJsonString(), item.ToJsonString());
    listed.no = item.no = 3;
    // The explicit length keeps the NUL and the "b" in the field; the writer then stops at the NUL
    // and gives "a".
    listed.name = item.name = std::string("a\0b", 3);
    listed.tags.items = item.tags.items = {"x", "y\"z"};
    EXPECT_EQ(listed.ToJsonString(), item.ToJsonString());
    EXPECT_EQ(listed.ToJsonString(), R"({"no":3,"name":"a","tags":["x","y\"z"]})");
}

TEST(JsonRecord, ListedMembersTakeTheReadingOptions)
{
    Shown shown;
    shown.label = "kept";
    ASSERT_TRUE(shown.FromJsonString(R"({"label":"read","name":null,"no":4})"));
    EXPECT_EQ(shown.name, "none");
    EXPECT_EQ(shown.label, "kept");
    EXPECT_EQ(shown.no, 4);
    // A second read into the same object: label and no are absent from this text and keep "kept"
    // and 4.
    ASSERT_TRUE(shown.FromJsonString(R"({"name":7})"));
    EXPECT_EQ(shown.name, "bad");
    EXPECT_EQ(shown.ToJsonString(), R"({"name":"bad","label":"kept","no":4})");
}

// The value 1.5 is no integer and name is absent, so both fields keep what was set before the
// read.
TEST(JsonRecord, UnchangedMeansTheValueBeforeTheRead)
{
    Item item;
    item.no = 7;
    item.name = "kept";
    ASSERT_TRUE(item.FromJsonString(R"({"no":1.5,"other":"x"})"));
    EXPECT_EQ(item.no, 7);
    EXPECT_EQ(item.name, "kept");
}

TEST(JsonRecord, WritesEveryKeyInOrderWithMarkersAsText)
{
    Item item;
    // The markers get no special treatment when written: lc_int_missing comes out as the smallest
    // 32-bit integer and lc_str_null as its own text.
    EXPECT_EQ(item.ToJsonString(), R"({"no":-2147483648,"name":"lc_str_null","tags":[]})");

    item.no = 3;
    item.name = std::string("a\0b", 3);
    item.tags.items = {"x", "y\"z"};
    EXPECT_EQ(item.ToJsonString(), R"({"no":3,"name":"a","tags":["x","y\"z"]})");
}

TEST(JsonRecord, ReadOnlyRecordsWriteNothing)
{
    EXPECT_EQ(ReadOnly().ToJsonString(), "");

    JsonArray<ReadOnly> row;
    row.items.resize(2);
    // Elements that write nothing leave no commas behind either, so two of them still give an
    // empty array.
    EXPECT_EQ(row.ToJsonString(), "[]");

    JsonArray<JsonArray<ReadOnly>> rows;
    rows.items = {row, row};
    EXPECT_EQ(rows.ToJsonString(), "[[],[]]");
}

// Each read adds three elements, so the second round sits at indexes 3 to 5. The 5 in the middle
// is no object but still takes a place, as an Item with its initial markers.
TEST(JsonArray, ReadingAppendsAndWrongElementsGiveDefaults)
{
    JsonArray<Item> items;
    const std::string text = R"([{"no":1},5,{"no":2,"name":"b"}])";
    ASSERT_TRUE(items.FromJsonString(text));
    ASSERT_TRUE(items.FromJsonString(text));
    ASSERT_EQ(items.items.size(), 6u);
    for (std::size_t round = 0; round < 2; ++round) {
        EXPECT_EQ(items.items[3 * round].no, 1);
        EXPECT_EQ(items.items[3 * round + 1].no, lc_int_missing);
        EXPECT_EQ(items.items[3 * round + 1].name, lc_str_null);
        EXPECT_EQ(items.items[3 * round + 2].name, "b");
    }
    EXPECT_EQ(JsonArray<Item>(items).items.size(), 6u);

    // Anything but an array adds nothing.
    ASSERT_TRUE(items.FromJsonString(R"({"no":1})"));
    EXPECT_EQ(items.items.size(), 6u);
}

TEST(JsonArray, NestedArraysReadRowsOfCells)
{
    JsonArray<JsonArray<ReadOnly>> rows;
    // The 7 becomes an empty row and the 3 a default cell, so rows and cells keep their positions.
    ASSERT_TRUE(rows.FromJsonString(R"([[{"no":1},{"no":2}],7,[],[3]])"));
    ASSERT_EQ(rows.items.size(), 4u);
    ASSERT_EQ(rows.items[0].items.size(), 2u);
    EXPECT_EQ(rows.items[0].items[1].no, 2);
    EXPECT_TRUE(rows.items[1].items.empty());
    EXPECT_TRUE(rows.items[2].items.empty());
    ASSERT_EQ(rows.items[3].items.size(), 1u);
    EXPECT_EQ(rows.items[3].items[0].no, 0);
}

TEST(JsonMap, LaterMembersReplaceAndNullAddsNothing)
{
    JsonMap<JsonArray<Item>> tables;
    // An entry that the text doesn't name, to show that reading keeps what the map already holds.
    tables.items["T0"].items.resize(1);
    ASSERT_TRUE(tables.FromJsonString(R"({"T1":[{"no":1}],"T1":[{"no":2},{"no":3}],"T2":null,"T3":{}})"));
    // T0, T1 and T3 remain. The second T1 replaces the first, giving two elements rather than
    // three, and the mistyped T3 still gets an entry with an empty array.
    ASSERT_EQ(tables.items.size(), 3u);
    EXPECT_EQ(tables.items["T0"].items.size(), 1u);
    ASSERT_EQ(tables.items["T1"].items.size(), 2u);
    EXPECT_EQ(tables.items["T1"].items[0].no, 2);
    // Uses count because operator[] would insert T2 and spoil the size of 3 expected below.
    EXPECT_EQ(tables.items.count("T2"), 0u);
    EXPECT_TRUE(tables.items["T3"].items.empty());

    ASSERT_TRUE(tables.FromJsonString("[1]"));
    EXPECT_EQ(tables.items.size(), 3u);
}

TEST(JsonMap, TextMapsKeepStringsOnlyAndWriteInByteOrder)
{
    JsonMap<std::string> keywords;
    ASSERT_TRUE(keywords.FromJsonString(R"({"b":"2","a":"1","c":null,"d":4,"ab":"x\u0000y","a":"3"})"));
    EXPECT_EQ(keywords.ToJsonString(), R"({"a":"3","ab":"x","b":"2"})");
}

TEST(JsonBase, FromJsonStringRefusesWhatIsNoSingleJsonValue)
{
    // The last text is one level deeper than MaxJsonNesting; the accepted list has its counterpart
    // at exactly that depth. The number 1e400 is well formed but too large for a double.
    const std::string refused[] = {
        "",
        " \t\r\n",
        "1 2",
        "{} {}",
        "[1,]",
        "{\"a\":1,}",
        "// note\n{}",
        "NaN",
        "{\"a\":1",
        "[\"unterminated]",
        "'a'",
        "{a:1}",
        "1e400",
        "[\"\x01\"]",
        std::string(MaxJsonNesting + 1, '[') + std::string(MaxJsonNesting + 1, ']'),
    };
    for (const std::string& text : refused) {
        // Shortened because the nested texts would flood the failure output.
        SCOPED_TRACE(text.substr(0, 20));
        Item item;
        // Differs from the marker, so a record reset by a refused text would be noticed.
        item.no = 9;
        EXPECT_FALSE(item.FromJsonString(text));
        EXPECT_EQ(item.no, 9);
    }

    const std::string accepted[] = {
        "[]",
        " {} ",
        "null",
        "\"text\"",
        std::string("{}\0{", 3),
        std::string(MaxJsonNesting, '[') + std::string(MaxJsonNesting, ']'),
    };
    for (const std::string& text : accepted) {
        SCOPED_TRACE(text.substr(0, 20));
        Item item;
        EXPECT_TRUE(item.FromJsonString(text));
        // None of these values has the key "no", so a successful read still leaves the marker.
        EXPECT_EQ(item.no, lc_int_missing);
    }
}

TEST(JsonBase, DeepNestingIsRefusedWithoutExhaustingTheStack)
{
    const std::size_t depth = 1000000;
    // The brackets are balanced, so depth is the only reason to refuse this text. A parser that
    // recursed once per level would need a million nested calls.
    std::string text(depth, '[');
    text += std::string(depth, ']');
    JsonArray<JsonArray<Item>> rows;
    EXPECT_FALSE(rows.FromJsonString(text));
    EXPECT_FALSE(rows.FromJsonString(std::string(depth, '{')));
}

TEST(JsonBase, ValueToJsonStringWritesAnyValueCompactly)
{
    GbkDocument document;
    ASSERT_TRUE(ParseJson(R"( { "a" : [ 1 , -2.5 , true , null ] , "b" : "q\"\\\n\u0001" } )", document));
    EXPECT_EQ(ValueToJsonString(document), R"({"a":[1,-2.5,true,null],"b":"q\"\\\n\u0001"})");
    // A string value is written with its quotes and escapes, as a complete JSON text.
    EXPECT_EQ(ValueToJsonString(document["b"]), R"("q\"\\\n\u0001")");
    EXPECT_EQ(ValueToJsonString(GbkValue(12)), "12");
}

TEST(JsonMember, CustomReadersAndWritersSeeTheValue)
{
    struct Flags : JsonBase {
        bool on = false;
        std::string raw;
        void ToJson(GbkWriter& writer) const override
        {
            // A member can be a function that writes the value itself. The numbers lie outside the
            // 32-bit signed range to show that their width and sign are kept: 4000000000 taken as
            // int32_t would come out as -294967296.
            WriteObject(writer, {{"on", [this](GbkWriter& w) { w.Bool(on); }},
                                 {"big", uint64_t{18446744073709551615u}},
                                 {"neg", int64_t{-5000000000}},
                                 {"u", uint32_t{4000000000u}},
                                 {"raw", raw}});
        }
        void FromJson(const GbkValue& value) override
        {
            // Members are matched by name, so raw may come before on in the text. Its reader
            // stores the whole value as JSON text, which is why it is written back as a quoted
            // string with escaped quotes and not as an object.
            ReadMembers(value, {{"on", [this](const GbkValue& v) { on = v.IsBool() && v.GetBool(); }},
                                {"raw", [this](const GbkValue& v) { raw = ValueToJsonString(v); }}});
        }
    } flags;
    ASSERT_TRUE(flags.FromJsonString(R"({"raw":{"x":[1]},"on":true})"));
    EXPECT_TRUE(flags.on);
    EXPECT_EQ(flags.ToJsonString(),
              R"({"on":true,"big":18446744073709551615,"neg":-5000000000,"u":4000000000,"raw":"{\"x\":[1]}"})");
}

}  // namespace
