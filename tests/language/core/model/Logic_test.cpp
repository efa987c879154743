/*
 * Checks a logic row made by the factory function, by the constructor and by default, and how its
 * texts and its mark fare through setters, copying and JSON. The table name, description and mark
 * are not factory arguments, so they start empty and are set later.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/Logic.h"

namespace {

TEST(Logic, NewLogicFixesTheNumbersAndStartsWithEmptyTextsAndNoMark)
{
    // The numbers all differ, so two exchanged arguments would show in the getters.
    std::unique_ptr<ILogic> logic(newLogic(5, 1, 2, 3, 4, -1, "seq1", ""));
    EXPECT_EQ(logic->GetNo(), 5);
    EXPECT_EQ(logic->GetTableNo(), 2);
    EXPECT_EQ(logic->GetStatus(), 3);
    EXPECT_EQ(logic->GetTrueNextStatus(), 4);
    EXPECT_EQ(logic->GetFalseNextStatus(), -1);
    EXPECT_EQ(logic->GetTrueSequence(), "seq1");
    EXPECT_EQ(logic->GetFalseSequence(), "");
    EXPECT_EQ(logic->GetTableName(), "");
    EXPECT_EQ(logic->GetLogicDes(), "");
    EXPECT_FALSE(logic->GetExtraValue());

    // Null texts are accepted and read as empty ones.
    std::unique_ptr<ILogic> withoutTexts(newLogic(1, 0, 0, 0, 0, 0, nullptr, nullptr));
    EXPECT_EQ(withoutTexts->GetTrueSequence(), "");
    EXPECT_EQ(withoutTexts->GetFalseSequence(), "");
}

TEST(Logic, SettersChangeTheTextsAndTheMarkAndCopiesKeepThem)
{
    Logic logic(1, 0, 2, 3, 0, "t", "f");
    logic.SetTableName("状态表");
    logic.SetLogicDes("a=1@b=2");
    logic.SetTrueSequence("x");
    logic.SetFalseSequence("y");
    logic.SetExtraValue(true);

    const Logic copy(logic);
    EXPECT_TRUE(copy.GetExtraValue());
    // The mark is set here but does not appear in the JSON.
    EXPECT_EQ(copy.ToJsonString(),
              R"({"no":1,"tableNo":0,"tableName":"状态表","logicDes":"a=1@b=2","status":2,"trueNextStatus":3,)"
              R"("falseNextStatus":0,"trueSequence":"x","falseSequence":"y"})");

    // Reading a row keeps the texts the store set and the mark.
    Logic reread(copy);
    // Only "no" is given, so the table name and the mark must survive the read.
    ASSERT_TRUE(reread.FromJsonString(R"({"no":9})"));
    EXPECT_EQ(reread.GetNo(), 9);
    EXPECT_EQ(reread.GetTableName(), "状态表");
    EXPECT_TRUE(reread.GetExtraValue());
}

// Numbers and sequences start with markers for a missing value, while the table name starts empty.
TEST(Logic, DefaultRowHoldsTheMissingValueMarkers)
{
    const Logic logic;
    EXPECT_EQ(logic.GetNo(), INT32_MIN);
    EXPECT_EQ(logic.GetStatus(), INT32_MIN);
    EXPECT_EQ(logic.GetTrueSequence(), "lc_str_null");
    EXPECT_EQ(logic.GetTableName(), "");
    EXPECT_FALSE(logic.GetExtraValue());
}

}  // namespace
