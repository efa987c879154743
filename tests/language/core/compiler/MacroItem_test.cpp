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
    // No marker text becomes a macro's name: the loading refuses a key that
    // is no text, and an empty key is refused where macros are read.
    EXPECT_EQ(items.items[2].key, "");
    EXPECT_EQ(items.items[3].key, "");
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
