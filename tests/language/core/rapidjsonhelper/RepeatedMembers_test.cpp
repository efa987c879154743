#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/RepeatedMembers.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

// The repeated members of the JSON text as "where|name", in order.
std::vector<std::string> Repeated(const std::string& json, const TableMapPaths& tableMaps = {})
{
    GbkDocument document;
    EXPECT_TRUE(ParseJson(json, document)) << json;
    std::vector<std::string> found;
    for (const RepeatedMember& member : FindRepeatedMembers(document, tableMaps))
        found.push_back(member.where + "|" + member.name);
    return found;
}

// An object of `count` members named m0, m1, ..., the last repeated.
std::string ManyMembers(int count)
{
    std::string json = "{";
    for (int i = 0; i < count; ++i)
        json += "\"m" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    return json + "\"m" + std::to_string(count - 1) + "\":0}";
}

TEST(RepeatedMembers, ReportsEachNameOnceWhereOneCopyWouldBeLost)
{
    const struct {
        std::string json;
        std::vector<std::string> found;
    } cases[] = {
        {R"({"a":1,"b":2})", {}},
        {R"({"a":1,"a":1})", {"|a"}},
        {R"({"a":1,"b":[{"c":1,"d":{"e":1,"e":"x","e":null}}],"a":"1"})", {"|a", "b[0].d|e"}},
        // Lists take every copy, their elements counting on; objects take
        // their copies together.
        {R"({"l":[{"x":1}],"l":[],"l":[{"y":1},{"x":1,"x":2}]})", {"l[2]|x"}},
        {R"({"o":{"x":1},"o":{"y":{"z":1}},"o":{"y":{"z":2}}})", {"o.y|z"}},
        {R"({"o":{"x":1},"o":[1]})", {"|o"}},
        {R"({"l":[1],"l":null})", {"|l"}},
        // The copies of a reported member are searched on.
        {R"({"a":{"b":1,"b":2},"a":3})", {"|a", "a|b"}},
        {R"([[{"k":1,"k":2}],{"k":[],"k":[]}])", {"[0][0]|k"}},
        {"\"text\"", {}},
        {ManyMembers(15), {"|m14"}},
        {ManyMembers(16), {"|m15"}},
        {ManyMembers(300), {"|m299"}},
        // Names are compared whole, byte for byte: GBK 誠 ends in '\'.
        {"{\"\xD5\x5C\":1,\"\xD5\x5B\":2,\"\xD5\x5C\":3,\"a\\u0000b\":1,\"a\\u0000c\":1}", {"|\xD5\x5C"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Repeated(c.json), c.found) << c.json;
}

// In a map of tables by name one table of a name is kept, so there even
// lists and objects given twice are reported; the tables' rows are searched
// as elsewhere.
TEST(RepeatedMembers, ATableMapReportsEveryRepeatedName)
{
    const TableMapPaths maps = {{"tables"}, {"groups", "g"}};
    const struct {
        std::string json;
        std::vector<std::string> found;
    } cases[] = {
        {R"({"tables":{"T":[],"U":[],"T":[{"n":1,"n":2}]}})", {"tables|T", "tables.T[0]|n"}},
        {R"({"tables":{"T":[]},"tables":{"T":[]}})", {"tables|T"}},
        {R"({"groups":{"g":{"t":{},"t":{}},"h":{"t":[],"t":[]}}})", {"groups.g|t"}},
        {R"({"groups":{"g":{"t":[]},"g":{"u":[],"t":[]},"g":[1],"g":[2]}})", {"groups|g"}},
        {R"({"groups":{"g":{"t":[]},"g":{"u":[]}}})", {}},
        {R"({"x":{"tables":{"T":[],"T":[]}}})", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Repeated(c.json, maps), c.found) << c.json;
}

}  // namespace
