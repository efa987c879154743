#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecogniserTest.h"

namespace {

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

}  // namespace
