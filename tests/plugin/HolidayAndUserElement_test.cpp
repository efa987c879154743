#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecogniserTest.h"
#include "model/DataTypeFunctions.h"

namespace {

using config::AppVariableRow;
using config::ElementRow;
using project::Json;

// Language element 春节 (2); user elements 回家 (L1=1;L2=1) and 离家, whose
// description is missing.
class ElementsTest : public RecogniserTest {
protected:
    void Elements(const project::Entries& settings = {})
    {
        Tables(Json::EmptyObject()
                   .Set("languageElementConfig", Json::List({ElementRow(2, "春节")}))
                   .Set("userElementConfig", Json::List({ElementRow(1, "回家", "L1=1;L2=1"), ElementRow(2, "离家"),
                                                         ElementRow(3, "晚归", "   ")})));
        Settings(settings);
        Register();
    }

    // Each word as an action: what it is rewritten to, and the loop that
    // refuses it (none when it is rewritten); the complaints are those loops.
    struct LoopCase {
        const char* word;
        const char* rewritten;
        const char* loop;
    };
    void ExpectLoops(const std::vector<LoopCase>& cases)
    {
        std::string complaints;
        for (const LoopCase& c : cases) {
            EXPECT_EQ(Rewrite(c.word, Where::Action), c.rewritten) << c.word;
            if (c.loop != nullptr)
                complaints += std::string("2005 表<userElementConfig>数据错误：用户元素<") + c.word +
                              ">的描述又用到了它自己：" + c.loop + "\n";
        }
        EXPECT_EQ(Complaints(), complaints);
    }
};

TEST_F(ElementsTest, HolidaysAndUserElementsAreWholeWords)
{
    Elements();
    ExpectRewrites({
        {"春节", Where::Condition, "HomeHoliday(2)"},
        {"回家", Where::Action, "L1=1;L2=1"},
        {"春节假期", Where::Condition, "春节假期"},
        {"回家了", Where::Action, "回家了"},
    });
    EXPECT_EQ(Complaints(), "");
}

TEST_F(ElementsTest, ServeTheEnglishVocabularyToo)
{
    Elements({{"LanguageType", "1"}});
    ExpectRewrites({{"春节", Where::Condition, "HomeHoliday(2)"}, {"回家", Where::Action, "L1=1;L2=1"}});
}

// A word that a phrase takes but that is also the name of a user element or
// a holiday could mean either: it is refused naming both, and stays as
// written. A scene page's own name, an element's and a holiday's are theirs.
TEST_F(ElementsTest, APhraseNamedLikeAnElementIsRefusedNamingBoth)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("L1", 1)}))
               .Set("regionConfig", Json::List({config::RegionRow(1, "客厅", 0)}))
               .Set("scenePageConfig", Json::List({config::ScenePageRow(1, "会客")}))
               .Set("languageElementConfig", Json::List({ElementRow(2, "全部灯亮")}))
               .Set("userElementConfig",
                    Json::List({ElementRow(1, "客厅灯亮", "L1=0"), ElementRow(2, "会客正序切换", "L1=0")})));
    Register();
    ExpectRewrites({
        {"会客", Where::Action, "AdaptSceneTable(1,0)"},
        {"客厅灯灭", Where::Action, "L1=0"},
        {"回家", Where::Action, "回家"},
    });
    EXPECT_EQ(Complaints(), "");
    // The core stops at the error, before any other recogniser is offered a
    // word.
    for (const char* word : {"客厅灯亮", "会客正序切换"})
        Rewrite(word, Where::Action);
    Rewrite("全部灯亮", Where::Condition);
    EXPECT_EQ(Complaints(),
              "5410 {客厅灯亮}既可读作{表<userElementConfig>的<客厅灯亮>}，又可读作{L1=1}，无法确定其含义！\n"
              "5410 {会客正序切换}既可读作{表<userElementConfig>的<会客正序切换>}，又可读作{AdaptSceneTable(1,2)}，"
              "无法确定其含义！\n"
              "5410 {全部灯亮}既可读作{表<languageElementConfig>的<全部灯亮>}，又可读作{L1=1}，无法确定其含义！\n");
}

// A description is statement text: its full-width marks fold to ASCII
// outside its texts, as those of a statement do; its texts stay as written.
TEST_F(ElementsTest, ADescriptionFoldsItsFullWidthMarksOutsideItsTexts)
{
    Tables(
        Json::EmptyObject().Set("userElementConfig", Json::List({ElementRow(1, "出门", "L1＝0；Notify（“门，关”）")})));
    Register();
    EXPECT_EQ(Rewrite("出门", Where::Action), "L1=0;Notify(\"门，关\")");
    EXPECT_EQ(Complaints(), "");
}

// An element without a description is reported once and left as it is: an
// empty text in its place would only add a syntax error of its own.
TEST_F(ElementsTest, AUserElementWithoutADescriptionIsReportedAndLeftAsItIs)
{
    Elements();
    EXPECT_EQ(Rewrite("离家", Where::Action), "离家");
    ExpectOnlyError(
        log(),
        {2008, "表<userElementConfig>错误：名称<离家>的描述值未填写或不合法", {{"userElementName", "离家"}}, 3, 5});
    EXPECT_EQ(Errors()[0].codeDesc, "用户元素的描述值为空");
}

TEST_F(ElementsTest, ADescriptionOfBlanksIsNoDescription)
{
    Elements();
    EXPECT_EQ(Rewrite("晚归", Where::Action), "晚归");
    ExpectOnlyError(
        log(),
        {2008, "表<userElementConfig>错误：名称<晚归>的描述值未填写或不合法", {{"userElementName", "晚归"}}, 3, 5});
}

// An element whose description leads back to itself, at once, through
// other elements or through statements that it delays, would be rewritten
// without end: the word is refused and stays as it is, the loop named. An
// element that only leads into a loop is rewritten; the loop's own element
// is refused when its turn comes. (The descriptions are JSON texts, their
// quotes escaped.)
TEST_F(ElementsTest, AUserElementThatLeadsBackToItselfIsRefused)
{
    Tables(Json::EmptyObject().Set("userElementConfig",
                                   Json::List({
                                       ElementRow(1, "自循环", R"(延时1秒后(1,\"自循环\"))"),
                                       ElementRow(2, "甲", R"(延时1秒后(1,\"乙\"))"),
                                       ElementRow(3, "乙", R"(延时2秒后(2,\"甲\"))"),
                                       ElementRow(4, "套", R"x(L1=1;延时1秒后(1,\"延时1 hour后(2,\\\"套\\\")\"))x"),
                                       ElementRow(5, "自身", "自身;L1=1"),
                                       ElementRow(6, "回环", R"(Delay(1,5,\"\",\"回环\",\"\"))"),
                                       ElementRow(7, "回家", "L1=1;L2=1"),
                                       ElementRow(8, "提示", R"(Notify(\"提示\");回家)"),
                                       ElementRow(9, "两次", R"(回家;延时1秒后(1,\"回家\"))"),
                                       ElementRow(10, "入环", "L1=0;甲"),
                                   })));
    Register();
    const std::vector<LoopCase> cases = {
        {"自循环", "自循环", "自循环->自循环"},
        {"甲", "甲", "甲->乙->甲"},
        {"乙", "乙", "乙->甲->乙"},
        {"套", "套", "套->套"},
        {"自身", "自身", "自身->自身"},
        {"回环", "回环", "回环->回环"},
        {"提示", R"(Notify("提示");回家)", nullptr},
        {"两次", R"(回家;延时1秒后(1,"回家"))", nullptr},
        {"入环", "L1=0;甲", nullptr},
    };
    ExpectLoops(cases);
    ASSERT_FALSE(Errors().empty());
    ExpectMessage(Errors()[0], {2005,
                                "表<userElementConfig>数据错误：用户元素<自循环>的描述又用到了它自己：自循环->自循环",
                                {{"tableName", "userElementConfig"}, {"userElementName", "自循环"}},
                                3,
                                5});
}

// A device action among the words of a description is followed too: 窗帘打开
// becomes 窗帘=打开, so an element named after the value name 打开 that
// delays 窗帘打开 leads back to itself, as does one that names itself in a
// condition's device action. The loop names the action on its way.
TEST_F(ElementsTest, AUserElementThatLeadsBackToItselfThroughADeviceActionIsRefused)
{
    ASSERT_TRUE(data.AddVariable(-1, "窗帘", "1", 0, DataTypeUInt8, "[打开=1,关闭=0]", "0")) << ErrorSummary(log());
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("窗帘", 0, 3, 100)}))
               .Set("userElementConfig", Json::List({
                                             ElementRow(1, "打开", R"(延时1秒后(1,\"窗帘打开\"))"),
                                             ElementRow(2, "关闭", R"(延时1秒后(1,\"当窗帘关闭时@L1=1\"))"),
                                             ElementRow(3, "甲", "窗帘打开"),
                                         })));
    Register();
    const std::vector<LoopCase> cases = {
        {"打开", "打开", "打开->窗帘打开->打开"},
        {"关闭", "关闭", "关闭->当窗帘关闭时->关闭"},
        {"甲", "窗帘打开", nullptr},
    };
    ExpectLoops(cases);
}

}  // namespace
