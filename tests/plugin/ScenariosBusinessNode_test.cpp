#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecogniserTest.h"
#include "model/DataTypeFunctions.h"

namespace {

using config::AppVariableRow;
using config::ScenePageRow;
using project::Json;

// Scene pages 客厅 (3) and Hall (4).
class ScenariosTest : public RecogniserTest {
protected:
    void ScenePages(const project::Entries& settings = {})
    {
        Tables(
            Json::EmptyObject().Set("scenePageConfig", Json::List({ScenePageRow(3, "客厅"), ScenePageRow(4, "Hall")})));
        Settings(settings);
        Register();
    }
};

TEST_F(ScenariosTest, ChineseSceneWordsBecomeSceneCallsWithTheirMode)
{
    ScenePages();
    ExpectRewrites({
        {"客厅正序切换", Where::Action, "AdaptSceneTable(3,2)"},
        {"客厅逆序切换", Where::Action, "AdaptSceneTable(3,1)"},
        {"客厅不切换", Where::Action, "AdaptSceneTable(3,0)"},
        {"客厅", Where::Action, "AdaptSceneTable(3,0)"},
        {"Hall逆序切换", Where::Condition, "AdaptSceneTable(4,1)"},
        // Two mode words are no mode of their own.
        {"客厅正序切换逆序切换", Where::Action, "AdaptSceneTable(3,0)"},
        {"正序切换", Where::Action, "正序切换"},
        {"书房正序切换", Where::Action, "书房正序切换"},
        {"客厅 reverse switching", Where::Action, "客厅 reverse switching"},
    });
    EXPECT_EQ(Complaints(), "");
}

TEST_F(ScenariosTest, EnglishSceneWordsNeedAModePhraseInSmallLetters)
{
    ScenePages({{"LanguageType", "1"}});
    ExpectRewrites({
        {"客厅 reverse switching", Where::Action, "AdaptSceneTable(3,1)"},
        {"客厅 switching", Where::Action, "AdaptSceneTable(3,2)"},
        {"客厅 no  switching", Where::Action, "AdaptSceneTable(3,0)"},
        {"Hall   reverse   switching", Where::Action, "AdaptSceneTable(4,1)"},
        {"Hall switching", Where::Action, "AdaptSceneTable(4,2)"},
        // Without a mode phrase the name is declined; one in capitals is
        // taken as part of the name.
        {"客厅", Where::Action, "客厅"},
        {"Hall Switching", Where::Action, "Hall Switching"},
        {"hall switching", Where::Action, "hall switching"},
        {"switching", Where::Action, "switching"},
        {"客厅正序切换", Where::Action, "客厅正序切换"},
    });
    EXPECT_EQ(Complaints(), "");
}

// A scene page named with characters whose last byte reads as a capital
// letter is cut by characters.
TEST_F(ScenariosTest, TwoByteSceneNamesStayWhole)
{
    Tables(Json::EmptyObject().Set("scenePageConfig", Json::List({ScenePageRow(5, "丄乑")})));
    Settings({{"LanguageType", "1"}});
    Register();
    EXPECT_EQ(Rewrite("丄乑 reverse switching", Where::Action), "AdaptSceneTable(5,1)");
}

// A scene page 窗帘打开 beside a curtain with the value 打开: the word alone is
// the scene and the device phrase, refused naming both in either language;
// with a mode it is the scene alone.
class SceneNamedLikeADevicePhraseTest : public RecogniserTest, public testing::WithParamInterface<const char*> {};

TEST_P(SceneNamedLikeADevicePhraseTest, IsRefusedWhereItReadsBothWays)
{
    ASSERT_TRUE(data.AddVariable(-1, "窗帘", "1", 0, DataTypeUInt8, "[打开=1,关闭=0]", "0")) << ErrorSummary(log());
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("窗帘", 0, 3, 100)}))
               .Set("scenePageConfig", Json::List({ScenePageRow(5, "窗帘打开")})));
    Settings({{"LanguageType", GetParam()}});
    Register();
    const bool english = std::string(GetParam()) == "1";
    ExpectRewrites({
        {"窗帘打开", Where::Action, "窗帘打开"},
        {"窗帘打开", Where::Condition, "窗帘打开"},
        {english ? "窗帘打开 switching" : "窗帘打开正序切换", Where::Action, "AdaptSceneTable(5,2)"},
        {"窗帘关闭", Where::Action, "窗帘=关闭"},
    });
    const std::string twoReadings =
        "5410 {窗帘打开}既可读作{表<scenePageConfig>的<窗帘打开>}，又可读作{窗帘=打开}，无法确定其含义！\n";
    EXPECT_EQ(Complaints(), twoReadings + twoReadings);
}

INSTANTIATE_TEST_SUITE_P(Languages, SceneNamedLikeADevicePhraseTest, testing::Values("0", "1"));

}  // namespace
