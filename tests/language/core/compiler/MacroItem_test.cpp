#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compiler/MacroItem.h"

using ORLIX::RapidJsonHelper::JsonArray;

namespace {

TEST(MacroItem, ReadsTrimmedKeyAndClassesAndKeepsValuesAsWritten)
{
    JsonArray<MacroItem> items;
    ASSERT_TRUE(
        items.FromJsonString(R"([{"key":" K ","classNameList":[" A ","B"],"paramCount":2,"valueList":[" v ","#0"]},
                                         {"paramCount":"2","classNameList":null,"valueList":null},
                                         {"key":null},{"key":5}])"));
    ASSERT_EQ(items.items.size(), 4u);
    EXPECT_EQ(items.items[0].key, "K");
    EXPECT_EQ(items.items[0].classNameList.items, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(items.items[0].paramCount, 2);
    EXPECT_EQ(items.items[0].valueList.items, (std::vector<std::string>{" v ", "#0"}));
    EXPECT_EQ(items.items[1].key, "");
    EXPECT_EQ(items.items[1].paramCount, 0);
    EXPECT_TRUE(items.items[1].classNameList.items.empty());
    EXPECT_EQ(items.items[2].key, "lc_str_null");
    EXPECT_EQ(items.items[3].key, "lc_str_invalid");
}

TEST(MacroItem, WritesNothing)
{
    JsonArray<MacroItem> items;
    items.items.resize(2);
    items.items[0].key = "K";
    EXPECT_EQ(items.items[0].ToJsonString(), "");
    EXPECT_EQ(items.ToJsonString(), "[]");
}

}  // namespace
