#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rapidjsonhelper/JsonBase.h"
#include "rapidjsonhelper/TextsWithNul.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

// The texts of the JSON text that hold a NUL, as "where|field", in order.
std::vector<std::string> Found(const std::string& json)
{
    GbkDocument document;
    EXPECT_TRUE(ParseJson(json, document)) << json;
    std::vector<std::string> found;
    for (const TextWithNul& text : FindTextsWithNul(document))
        found.push_back(text.where + "|" + text.field);
    return found;
}

TEST(TextsWithNul, NamesEveryTextThatHoldsANul)
{
    const struct {
        std::string json;
        std::vector<std::string> found;
    } cases[] = {
        {R"({"a":"x","b":["y",{"c":"z"}],"d":1})", {}},
        {R"({"logicList":[{"no":1,"logic":"a=0\u0000;a=5"}]})", {"logicList[0]|logic"}},
        {R"({"p":{"g":{"t":[{"n":["x","\u0000"]}]}}})", {"p.g.t[0]|n[1]"}},
        {R"({"a":[["x",["\u0000y"]]]})", {"|a[0][1][0]"}},
        {R"(["\u0000",["x\u0000"]])", {"|[0]", "|[1][0]"}},
        {R"("\u0000")", {"|"}},
        // A name holding a NUL, and texts under it.
        {R"({"o":{"a\u0000b":"\u0000"}})", {"o|a\\u0000b", "o|a\\u0000b"}},
        {R"({"a\u0000":{"b":"\u0000"}})", {"|a\\u0000", "a\\u0000|b"}},
        // GBK 誠 ends in '\': no escape.
        {"{\"\xD5\x5C\":\"\xD5\x5C\"}", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Found(c.json), c.found) << c.json;
}

}  // namespace
