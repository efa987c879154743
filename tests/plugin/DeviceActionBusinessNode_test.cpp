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

// A device phrase is read with the value names of the device's own
// variable: a name that another variable lists plays no part, however it
// begins or ends the word.
TEST_F(DeviceActionTest, ReadsTheValueNamesOfTheDevicesOwnVariable)
{
    ASSERT_TRUE(data.AddVariable(-1, "空调", "1", 0, DataTypeUInt8, "[开=1,关=0]", "0")) << ErrorSummary(log());
    ASSERT_TRUE(data.AddVariable(-1, "窗帘", "2", 0, DataTypeUInt8, "[打开=1,关闭=0,开一半=2]", "0"))
        << ErrorSummary(log());
    ASSERT_TRUE(data.AddVariable(-1, "开水器", "3", 0, DataTypeUInt8, "[开=1,关=0]", "0")) << ErrorSummary(log());
    Tables(Json::EmptyObject().Set("appVariable",
                                   Json::List({AppVariableRow("空调", 0, 3, 100), AppVariableRow("窗帘", 0, 3, 100),
                                               AppVariableRow("开水器", 0, 3, 100)})));
    Register();
    ExpectRewrites({
        {"窗帘关闭", Where::Action, "窗帘=关闭"},
        {"当窗帘关闭时", Where::Condition, "窗帘=关闭"},
        {"窗帘开一半", Where::Action, "窗帘=开一半"},
        {"开水器开", Where::Action, "开水器=开"},
        {"当开水器关的时候", Where::Condition, "开水器=关"},
        // Names of another variable, after the device or before it.
        {"窗帘关", Where::Action, "窗帘关"},
        {"空调打开", Where::Action, "空调打开"},
        {"关闭空调", Where::Action, "关闭空调"},
    });
    EXPECT_EQ(Complaints(), "");
}

// "Open the curtain": a value name of the device's own variable directly
// before the device reads as it does after it, in the condition's frame too
// and with the device qualified by its region. A value name inside the
// device's name, or one beside another value name, is no device phrase.
TEST_F(DeviceActionTest, AValueNameBeforeTheDeviceReadsAsAfterIt)
{
    Devices();
    ExpectRewrites({
        {"打开窗帘", Where::Action, "窗帘=打开"},
        {"关闭窗帘", Where::Condition, "窗帘=关闭"},
        {"当打开窗帘时", Where::Condition, "窗帘=打开"},
        {"当关闭窗帘的时候", Where::Condition, "窗帘=关闭"},
        {"关闭窗帘时", Where::Condition, "窗帘=关闭"},
        {"打开客厅.窗帘", Where::Action, "窗帘=打开"},
        {"停止门", Where::Action, "门=停止"},
        // Inside the name, a value of another variable, two value names,
        // the value alone, a device of another region.
        {"窗打开帘", Where::Action, "窗打开帘"},
        {"停止窗帘", Where::Action, "停止窗帘"},
        {"打开窗帘关闭", Where::Action, "打开窗帘关闭"},
        {"打开关闭窗帘", Where::Action, "打开关闭窗帘"},
        {"打开", Where::Action, "打开"},
        {"打开卧室.窗帘", Where::Action, "打开卧室.窗帘"},
    });
    EXPECT_EQ(Complaints(), "");
}

// Two devices, one named like the other and a value name together: the word
// completes both readings and is refused, naming both.
TEST_F(DeviceActionTest, AWordThatReadsAsTwoDeviceActionsIsRefused)
{
    ASSERT_TRUE(data.AddVariable(-1, "窗帘", "1", 0, DataTypeUInt8, "[开=1,开一半=2]", "1")) << ErrorSummary(log());
    ASSERT_TRUE(data.AddVariable(-1, "窗帘开", "2", 0, DataTypeUInt8, "[一半=3]", "3")) << ErrorSummary(log());
    ASSERT_TRUE(data.AddVariable(-1, "门", "3", 0, DataTypeUInt8, "[关闭=0,关闭时=1]", "0")) << ErrorSummary(log());
    Tables(Json::EmptyObject().Set("appVariable",
                                   Json::List({AppVariableRow("窗帘", 0, 3, 100), AppVariableRow("窗帘开", 0, 3, 100),
                                               AppVariableRow("门", 0, 3, 100)})));
    Register();
    EXPECT_EQ(Rewrite("窗帘开一半", Where::Action), "窗帘开一半");
    EXPECT_EQ(Rewrite("当门关闭时", Where::Condition), "当门关闭时");
    EXPECT_EQ(Complaints(), "5410 {窗帘开一半}既可读作{窗帘=开一半}，又可读作{窗帘开=一半}，无法确定其含义！\n"
                            "5410 {当门关闭时}既可读作{门=关闭时}，又可读作{门=关闭}，无法确定其含义！\n");
    EXPECT_EQ(Rewrite("窗帘开", Where::Action), "窗帘=开");
}

// A value name before one device and after another: 开窗帘 is 窗帘=开 and
// 开窗=帘, refused naming both, in actions and conditions alike.
TEST_F(DeviceActionTest, AWordReadWithTheValueBeforeAndAfterIsRefused)
{
    ASSERT_TRUE(data.AddVariable(-1, "窗帘", "1", 0, DataTypeUInt8, "[开=1,关=0]", "1")) << ErrorSummary(log());
    ASSERT_TRUE(data.AddVariable(-1, "开窗", "2", 0, DataTypeUInt8, "[帘=3]", "3")) << ErrorSummary(log());
    Tables(Json::EmptyObject().Set("appVariable",
                                   Json::List({AppVariableRow("窗帘", 0, 3, 100), AppVariableRow("开窗", 0, 3, 100)})));
    Register();
    EXPECT_EQ(Rewrite("开窗帘", Where::Action), "开窗帘");
    EXPECT_EQ(Rewrite("当开窗帘时", Where::Condition), "当开窗帘时");
    EXPECT_EQ(Complaints(), "5410 {开窗帘}既可读作{开窗=帘}，又可读作{窗帘=开}，无法确定其含义！\n"
                            "5410 {当开窗帘时}既可读作{开窗=帘}，又可读作{窗帘=开}，无法确定其含义！\n");
    EXPECT_EQ(Rewrite("关窗帘", Where::Action), "窗帘=关");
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
