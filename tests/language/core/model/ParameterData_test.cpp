#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "model/ParameterData.h"

namespace {

using Entries = std::map<std::string, std::string>;
using Bytes = std::vector<unsigned char>;

struct GroupCase {
    const char* json;
    int32_t kind;
    Entries entries;
    Bytes bytes;
    int32_t invalidByteIndex;
    const char* invalidByteText;
};

TEST(ParameterDataParent, HoldsObjectMembersAsJsonTextAndArrayElementsAsBytes)
{
    const GroupCase cases[] = {
        {R"({"compileConfigure":[],"x":"y"})", 0, {{"compileConfigure", "[]"}, {"x", R"("y")"}}, {}, -1, ""},
        {R"({"b":{"k" : [1, 2.5, true, null]},"a":-7,"s":"q\"\\"})",
         0,
         {{"a", "-7"}, {"b", R"({"k":[1,2.5,true,null]})"}, {"s", R"("q\"\\")"}},
         {},
         -1,
         ""},
        // The first member of a name stands.
        {R"({"a":1,"a":2})", 0, {{"a", "1"}}, {}, -1, ""},
        {R"({"名":"灯"})", 0, {{"名", "\"灯\""}}, {}, -1, ""},
        // An element that is no number is no byte either: the later bytes do
        // not shift into its place unseen.
        {R"([1, 2, "a", 255, null, true, [3], {}])", 1, {}, {1, 2, 255}, 2, R"("a")"},
        {"[1, null, 2]", 1, {}, {1, 2}, 1, "null"},
        {"[[3], 2]", 1, {}, {2}, 0, "[3]"},
        {R"([{"x":1}])", 1, {}, {}, 0, R"({"x":1})"},
        {"[true, 2]", 1, {}, {2}, 0, "true"},
        {"[2, false]", 1, {}, {2}, 1, "false"},
        {"[]", 1, {}, {}, -1, ""},
        // A number that is no byte value is never cut to its low bits: it is left
        // out and the first one is kept for the store to report.
        {"[1, 300, 2, -1]", 1, {}, {1, 2}, 1, "300"},
        {"[-1]", 1, {}, {}, 0, "-1"},
        {"[256]", 1, {}, {}, 0, "256"},
        {"[0, 1.5]", 1, {}, {0}, 1, "1.5"},
        {"[3000000000, 4]", 1, {}, {4}, 0, "3000000000"},
        {"[1e2]", 1, {}, {}, 0, "100.0"},
        // Any other value changes nothing.
        {R"("text")", 0, {}, {}, -1, ""},
        {"5", 0, {}, {}, -1, ""},
        {"true", 0, {}, {}, -1, ""},
    };
    for (const GroupCase& c : cases) {
        ParameterDataParent group;
        ASSERT_TRUE(group.FromJsonString(c.json)) << c.json;
        EXPECT_EQ(group.kind, c.kind) << c.json;
        EXPECT_EQ(group.entries, c.entries) << c.json;
        EXPECT_EQ(group.bytes, c.bytes) << c.json;
        EXPECT_EQ(group.invalidByteIndex, c.invalidByteIndex) << c.json;
        EXPECT_EQ(group.invalidByteText, c.invalidByteText) << c.json;
        EXPECT_EQ(group.ToJsonString(), "{}") << c.json;
    }
}

TEST(ParameterData, ReadsEachGroupKeyIntoItsGroupAndWritesAnEmptyObject)
{
    ParameterData groups;
    ASSERT_TRUE(groups.FromJsonString(
        R"({"appParameterDataVm":{"a":1},"appParameterDataVm":[7, 300],"appParameterDataLc":null,)"
        R"("systemParameterDataVm":"x","systemParameterDataLc":{"macroData":[]},"SystemParameterDataLc":{"b":1}})"));

    // Read twice: the entries of the first read stay, the kind is the last one's.
    EXPECT_EQ(groups.appParameterDataVm.kind, ParameterDataParent::ArrayKind);
    EXPECT_EQ(groups.appParameterDataVm.entries, (Entries{{"a", "1"}}));
    EXPECT_EQ(groups.appParameterDataVm.bytes, (Bytes{7}));
    EXPECT_EQ(groups.appParameterDataVm.invalidByteIndex, 1);

    EXPECT_TRUE(groups.appParameterDataLc.entries.empty());
    EXPECT_EQ(groups.systemParameterDataVm.kind, ParameterDataParent::ObjectKind);
    EXPECT_TRUE(groups.systemParameterDataVm.entries.empty());
    EXPECT_EQ(groups.systemParameterDataLc.entries, (Entries{{"macroData", "[]"}}));

    EXPECT_EQ(groups.ToJsonString(), "{}");
}

}  // namespace
