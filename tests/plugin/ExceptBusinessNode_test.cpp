#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecogniserTest.h"

namespace {

using config::AppVariableRow;
using config::RegionRow;
using project::Json;

// A malformed exclusion and what message 2006 says is wrong with it.
struct Malformed {
    std::string word;
    Where where;
    std::string detail;  // after the word's "语句格式错误："
};

const std::string NoName = "未写要除外的灯";
const std::string EmptyName = "要除外的灯名为空，“|”的两边须各有一个灯名";

std::string NoLight(const std::string& name) { return "要除外的<" + name + ">不是灯"; }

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

    void ExpectRefused(const std::vector<Malformed>& cases);
};

TEST_F(ExceptTest, ChinesePhrasesSwitchEveryLightButTheNamedOnes)
{
    ThreeLights();
    ExpectRewrites({
        {"除了L2外其它灯亮", Where::Action, "L3=1;L1=1"},
        {"除L1|L3外其他灯灭", Where::Action, "L2=0"},
        {"除了R.L1外其它灯亮时", Where::Action, "L3=1;L2=1"},
        // Named twice: removes nothing more.
        {"除了L2|L2外其它灯亮", Where::Action, "L3=1;L1=1"},
    });
    EXPECT_EQ(Complaints(), "");
}

// A malformed exclusion keeps its word and is refused with message 2006,
// which says what is wrong with it: no name, an empty name beside a
// separator, a name that resolves to no light (no application variable, a
// device that is no light, a region, a light outside the region named, a
// name in other letter case), the others-word twice.
void ExceptTest::ExpectRefused(const std::vector<Malformed>& cases)
{
    std::string expected;
    for (const Malformed& c : cases) {
        EXPECT_EQ(Rewrite(c.word, c.where), c.word);
        expected += "2006 " + c.word + "语句格式错误：" + c.detail + "\n";
    }
    EXPECT_EQ(Complaints(), expected);
}

TEST_F(ExceptTest, MalformedChineseExclusionsAreReported)
{
    ThreeLights();
    ExpectRefused({
        {"除了外其它灯亮", Where::Action, NoName},
        {"除外其他灯灭时", Where::Condition, NoName},
        {"除了 外其它灯亮", Where::Action, NoName},
        {"除了L1|外其它灯亮", Where::Action, EmptyName},
        {"除了|L1外其它灯亮", Where::Condition, EmptyName},
        {"除了L1||L2外其它灯亮", Where::Action, EmptyName},
        {"除了L1| |L2外其它灯亮", Where::Action, EmptyName},
        {"除了|外其它灯亮", Where::Action, EmptyName},
        {"除了窗帘外其它灯灭", Where::Action, NoLight("窗帘")},
        {"除了L1|窗帘外其它灯灭", Where::Condition, NoLight("窗帘")},
        {"除了X外其它灯亮", Where::Action, NoLight("X")},
        {"除了R外其它灯亮", Where::Action, NoLight("R")},
        {"除了S.L1外其它灯亮", Where::Action, NoLight("S.L1")},
        {"除了L1外其它L2外其他灯亮", Where::Action, "“外其它”只能写一次"},
    });
}

TEST_F(ExceptTest, MalformedEnglishExclusionsAreReported)
{
    ThreeLights({{"LanguageType", "1"}});
    ExpectRefused({
        {"except light on", Where::Action, NoName},
        {"EXCEPT   LIGHT OFF", Where::Condition, NoName},
        {"except L1| light on", Where::Action, EmptyName},
        {"except |L1 light off", Where::Condition, EmptyName},
        {"except 窗帘 light on", Where::Action, NoLight("窗帘")},
        {"EXCEPT L1|r.l2 Light On", Where::Action, NoLight("r.l2")},
        {"except l1 light on", Where::Action, NoLight("l1")},
        {"except L1 light on light on", Where::Action, NoLight("L1 light on")},
    });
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
        {"Except L2 | L3 LIGHT ON", Where::Action, "L1=1"},
        {"except R.L1 light on", Where::Condition, "L3=1,L2=1"},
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
    EXPECT_EQ(Rewrite("除了L1外其它灯亮", Where::Action), "L3=1;L2=1");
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
