#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecogniserTest.h"

namespace {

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

}  // namespace
