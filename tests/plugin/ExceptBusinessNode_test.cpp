#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecogniserTest.h"

namespace {

using config::AppVariableRow;
using config::RegionRow;
using project::Json;

// Lights L1, L2 and L3 (the map holds them as L3, L2, L1), L1 in region R;
// a curtain that is no light.
class ExceptTest : public RecogniserTest {
protected:
    void ThreeLights(const project::Entries& settings = {})
    {
        Tables(Json::EmptyObject()
                   .Set("appVariable", Json::List({AppVariableRow("L1", 1), AppVariableRow("L2", 2),
                                                   AppVariableRow("L3", 2), AppVariableRow("窗帘", 1, 3, 100)}))
                   .Set("regionConfig", Json::List({RegionRow(1, "R", 0), RegionRow(2, "S", 0)})));
        Settings(settings);
        Register();
    }
};

TEST_F(ExceptTest, ChinesePhrasesSwitchEveryLightButTheNamedOnes)
{
    ThreeLights();
    ExpectRewrites({
        {"除了L2外其它灯亮", Where::Action, "L3=1;L1=1"},
        {"除L1|L3外其他灯灭", Where::Action, "L2=0"},
        {"除了R.L1外其它灯亮时", Where::Action, "L3=1;L2=1"},
        // Not a light, or named twice: removes nothing more.
        {"除了窗帘外其它灯灭", Where::Action, "L3=0;L2=0;L1=0"},
        {"除了L2|L2外其它灯亮", Where::Action, "L3=1;L1=1"},
        // A name that is no application variable, an empty name, the
        // others-word twice, a region that does not hold the light: declined.
        {"除了X外其它灯亮", Where::Action, "除了X外其它灯亮"},
        {"除了L1||L2外其它灯亮", Where::Action, "除了L1||L2外其它灯亮"},
        {"除了L1外其它L2外其他灯亮", Where::Action, "除了L1外其它L2外其他灯亮"},
        {"除了S.L1外其它灯亮", Where::Action, "除了S.L1外其它灯亮"},
    });
    EXPECT_EQ(Complaints(), "");
}

// In a condition the remaining lights are joined with "," (all of them), as
// the light phrases are; ";" there would join actions.
TEST_F(ExceptTest, InAConditionTheRemainingLightsAreJoinedWithAnd)
{
    ThreeLights();
    ExpectRewrites(
        {{"除了L2外其它灯亮", Where::Condition, "L3=1,L1=1"}, {"除L1|L3外其他灯灭时", Where::Condition, "L2=0"}});
}

TEST_F(ExceptTest, EnglishPhrasesKeepTheLetterCaseOfTheNames)
{
    ThreeLights({{"LanguageType", "1"}});
    ExpectRewrites({
        {"except L1 light off", Where::Action, "L3=0;L2=0"},
        {"EXCEPT L1|r.l2 Light On", Where::Action, "EXCEPT L1|r.l2 Light On"},
        {"Except L2 | L3 LIGHT ON", Where::Action, "L1=1"},
        {"except R.L1 light on", Where::Condition, "L3=1,L2=1"},
        {"except l1 light on", Where::Action, "except l1 light on"},
        {"all except L1 light on", Where::Action, "all except L1 light on"},
    });
    EXPECT_EQ(Complaints(), "");
}

TEST_F(ExceptTest, ExcludingEveryLightIsReported)
{
    ThreeLights();
    EXPECT_EQ(Rewrite("除了L1|L2|L3外其它灯亮", Where::Action), "除了L1|L2|L3外其它灯亮");
    ExpectOnlyError(
        log(), {2014, "除了L1|L2|L3外其它灯亮错误：剩余灯的个数为0", {{"tokenValue", "除了L1|L2|L3外其它灯亮"}}, 3, 5});
    EXPECT_EQ(Errors()[0].codeDesc, "剩余灯的个数为0");
}

TEST_F(ExceptTest, EnglishExcludingEveryLightIsReported)
{
    ThreeLights({{"LanguageType", "1"}});
    EXPECT_EQ(Rewrite("Except L3|L2|L1 light off", Where::Condition), "Except L3|L2|L1 light off");
    ExpectOnlyError(
        log(),
        {2014, "Except L3|L2|L1 light off错误：剩余灯的个数为0", {{"tokenValue", "Except L3|L2|L1 light off"}}, 3, 5});
}

TEST_F(ExceptTest, WithoutLightsNothingIsRewrittenAndLightMaxDoesNotApply)
{
    Tables(Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("窗帘", 1, 3, 100)})));
    Register();
    EXPECT_EQ(Rewrite("除了窗帘外其它灯亮", Where::Action), "除了窗帘外其它灯亮");
    EXPECT_EQ(Complaints(), "");
}

TEST_F(ExceptTest, LightMaxDoesNotLimitExclusions)
{
    ThreeLights({{"LightMax", "1"}});
    EXPECT_EQ(Rewrite("除了窗帘外其它灯亮", Where::Action), "L3=1;L2=1;L1=1");
    EXPECT_EQ(Complaints(), "");
}

// Names are cut by characters: a name whose last byte reads as "|" or as a
// capital letter stays whole.
TEST_F(ExceptTest, TwoByteNamesStayWhole)
{
    // 丄 ends in the byte of "A", 亅 (81 7C) in that of "|".
    Tables(Json::EmptyObject().Set(
        "appVariable", Json::List({AppVariableRow("丄", 1), AppVariableRow("亅", 1), AppVariableRow("L1", 1)})));
    Settings({{"LanguageType", "1"}});
    Register();
    ExpectRewrites(
        {{"except 亅 light on", Where::Action, "丄=1;L1=1"}, {"EXCEPT 丄|亅 LIGHT OFF", Where::Action, "L1=0"}});
    EXPECT_EQ(Complaints(), "");
}

}  // namespace
