#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecogniserTest.h"
#include "model/DataTypeFunctions.h"

namespace {

using config::AppVariableRow;
using config::RegionRow;
using project::Json;

// Application variables 窗帘 (region 客厅) and 门 (no region); the core's
// variables carry the value names 打开, 关闭, 停止 and 运行.
class DeviceActionTest : public RecogniserTest {
protected:
    void Devices(const project::Entries& settings = {})
    {
        ASSERT_TRUE(data.AddVariable(-1, "窗帘", "1", 0, DataTypeUInt8, "[打开=1,关闭=0]", "0")) << ErrorSummary(log());
        ASSERT_TRUE(data.AddVariable(-1, "门", "2", 0, DataTypeUInt8, "[停止=2,运行=3]", "2")) << ErrorSummary(log());
        Tables(Json::EmptyObject()
                   .Set("appVariable", Json::List({AppVariableRow("窗帘", 1, 3, 100), AppVariableRow("门", 0, 3, 100)}))
                   .Set("regionConfig", Json::List({RegionRow(1, "客厅", 0)})));
        Settings(settings);
        Register();
    }
};

TEST_F(DeviceActionTest, AVariableWithAValueNameBecomesAnAssignmentOrComparison)
{
    Devices();
    ExpectRewrites({
        {"当窗帘打开时", Where::Condition, "窗帘=打开"},
        {"窗帘关闭", Where::Action, "窗帘=关闭"},
        {"当窗帘关闭的时候", Where::Condition, "窗帘=关闭"},
        {"客厅.窗帘打开", Where::Action, "窗帘=打开"},
        {"门停止", Where::Action, "门=停止"},
        // Two value names, none, an unknown variable, a variable of another
        // region: declined.
        {"窗帘打开关闭", Where::Action, "窗帘打开关闭"},
        {"窗帘半开", Where::Action, "窗帘半开"},
        {"窗户打开", Where::Action, "窗户打开"},
        {"卧室.窗帘打开", Where::Action, "卧室.窗帘打开"},
    });
    EXPECT_EQ(Complaints(), "");
}

TEST_F(DeviceActionTest, ServesTheEnglishVocabularyToo)
{
    Devices({{"LanguageType", "1"}});
    EXPECT_EQ(Rewrite("窗帘打开", Where::Action), "窗帘=打开");
}

TEST_F(DeviceActionTest, WithoutValueNamesNothingIsRewritten)
{
    Tables(Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("窗帘", 1, 3, 100)})));
    Register();
    EXPECT_EQ(Rewrite("窗帘打开", Where::Action), "窗帘打开");
}

}  // namespace
