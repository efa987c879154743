#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "RecogniserTest.h"
#include "model/DataTypeFunctions.h"

namespace {

using config::AppVariableRow;
using config::RegionRow;
using project::Json;

// Lights L1 and L2 under region R (1), which has no sub-regions; the map
// holds L2 before L1.
class LightOnOffTest : public RecogniserTest {
protected:
    void TwoLights(const project::Entries& settings = {})
    {
        Tables(Json::EmptyObject()
                   .Set("appVariable", Json::List({AppVariableRow("L1", 1), AppVariableRow("L2", 1)}))
                   .Set("regionConfig", Json::List({RegionRow(1, "R", 0)})));
        Settings(settings);
        Register();
    }
};

TEST_F(LightOnOffTest, ChinesePhrasesBecomeTheirLightsSwitchedOrTested)
{
    TwoLights();
    ExpectRewrites({
        {"R灯亮", Where::Action, "L2=1;L1=1"},
        {"全部灯灭", Where::Condition, "L2=0,L1=0"},
        {"任一灯亮时", Where::Condition, "L2=1+L1=1"},
        {"任意灯灭的时候", Where::Condition, "L2=0+L1=0"},
        {"R灯亮", Where::Condition, "L2=1,L1=1"},
        {"R灯灭的时", Where::Condition, "L2=0,L1=0"},
        {"任意灯亮", Where::Action, "L2=1;L1=1"},
        {"全部灯亮时候", Where::Action, "L2=1;L1=1"},
        // No such region, no light phrase, an English phrase: untouched.
        {"客厅灯亮", Where::Action, "客厅灯亮"},
        {"R灯亮了", Where::Action, "R灯亮了"},
        {"R light on", Where::Action, "R light on"},
    });
    EXPECT_EQ(Complaints(), "");
}

TEST_F(LightOnOffTest, EnglishPhrasesInAnyLetterCaseKeepTheCaseOfTheRegion)
{
    TwoLights({{"LanguageType", "1"}});
    ExpectRewrites({
        {"R light off", Where::Action, "L2=0;L1=0"},
        {"ALL light on", Where::Condition, "L2=1+L1=1"},
        {"R light on", Where::Condition, "L2=1+L1=1"},
        {"any light off", Where::Condition, "L2=0,L1=0"},
        {"All Light ON", Where::Action, "L2=1;L1=1"},
        {"R  LIGHT   Off", Where::Action, "L2=0;L1=0"},
        {"r light on", Where::Action, "r light on"},
        {"Rlight on", Where::Action, "Rlight on"},
        {"R灯亮", Where::Action, "R灯亮"},
    });
    EXPECT_EQ(Complaints(), "");
}

TEST_F(LightOnOffTest, ARegionGathersTheLightsOfEveryRegionBelowItInMapOrder)
{
    // Rows out of order; a light of the region itself, of a child and of a
    // grandchild, a light elsewhere and two variables that are no lights.
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("甲灯", 3), AppVariableRow("L9", 9),
                                               AppVariableRow("L1", 1), AppVariableRow("窗帘", 1, 3, 100),
                                               AppVariableRow("L2", 2), AppVariableRow("插座", 1, 7, 1)}))
               .Set("regionConfig", Json::List({RegionRow(1, "一楼", 0), RegionRow(2, "客厅", 1),
                                                RegionRow(3, "沙发", 2), RegionRow(9, "二楼", 0)})));
    Register();
    ExpectRewrites({
        {"一楼灯亮", Where::Action, "甲灯=1;L2=1;L1=1"},
        {"一楼.客厅灯灭", Where::Action, "甲灯=0;L2=0"},
        {"沙发灯亮", Where::Action, "甲灯=1"},
        {"全部灯亮", Where::Action, "甲灯=1;L9=1;L2=1;L1=1"},
    });
}

// A phrase that is read, of a region or of all lights, but finds no light to
// switch or test says so (5570) rather than leaving an unknown word, in either
// language; a region the project does not have stays an unknown word for the
// core to report.
class LightlessTest : public RecogniserTest, public testing::WithParamInterface<const char*> {};

TEST_P(LightlessTest, APhraseWithoutLightsSaysSo)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("窗帘", 2, 3, 100)}))
               .Set("regionConfig", Json::List({RegionRow(1, "甲", 0), RegionRow(2, "R", 1)})));
    const bool english = std::string(GetParam()) == "1";
    Settings({{"LanguageType", GetParam()}});
    Register();
    const struct {
        std::string word;
        Where where;
        std::string place;
    } cases[] = {
        {english ? "all light on" : "全部灯亮", Where::Action, "表<appVariable>"},
        {english ? "any light off" : "任一灯亮时", Where::Condition, "表<appVariable>"},
        {english ? "R light off" : "R灯灭", Where::Condition, "区域<R>"},
        {english ? "甲.R light on" : "甲.R灯亮", Where::Action, "区域<甲.R>"},
        {english ? "厨房 light on" : "厨房灯亮", Where::Action, ""},
    };
    std::string expected;
    for (const auto& c : cases) {
        EXPECT_EQ(Rewrite(c.word, c.where), c.word);
        if (!c.place.empty())
            expected += "5570 语义分析：{" + c.word + "}所指的" + c.place + "中没有灯，无灯可开关或判断\n";
    }
    EXPECT_EQ(Complaints(), expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, LightlessTest, testing::Values("0", "1"));

TEST_F(LightOnOffTest, ARegionTheProjectLacksIsLeftAloneWithoutAMessage)
{
    TwoLights();
    ExpectRewrites({{"厨房灯亮", Where::Action, "厨房灯亮"}, {"一楼.R灯灭", Where::Condition, "一楼.R灯灭"}});
    EXPECT_EQ(Complaints(), "");
}

// Regions 一楼.客厅 and 二楼.客厅 share the short name 客厅: a phrase with it
// is refused naming both paths, in either language, with no warning besides;
// a path says which.
class SharedRegionNameTest : public RecogniserTest, public testing::WithParamInterface<const char*> {};

TEST_P(SharedRegionNameTest, IsRefusedNamingTheirPaths)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("L1", 3), AppVariableRow("L2", 4)}))
               .Set("regionConfig", Json::List({RegionRow(1, "一楼", 0), RegionRow(2, "二楼", 0),
                                                RegionRow(3, "客厅", 1), RegionRow(4, "客厅", 2)})));
    Settings({{"LanguageType", GetParam()}});
    Register();
    const bool english = std::string(GetParam()) == "1";
    const std::string on = english ? " light on" : "灯亮";
    const std::string off = english ? " light off" : "灯灭时";
    ExpectRewrites({
        {"客厅" + on, Where::Action, "客厅" + on},
        {"客厅" + off, Where::Condition, "客厅" + off},
        {"一楼.客厅" + on, Where::Action, "L1=1"},
        {"二楼.客厅" + off, Where::Condition, "L2=0"},
    });
    EXPECT_EQ(Complaints(), "5410 {客厅" + on + "}既可读作{一楼.客厅" + on + "}，又可读作{二楼.客厅" + on +
                                "}，无法确定其含义！\n5410 {客厅" + off + "}既可读作{一楼.客厅" + off +
                                "}，又可读作{二楼.客厅" + off + "}，无法确定其含义！\n");
}

INSTANTIATE_TEST_SUITE_P(Languages, SharedRegionNameTest, testing::Values("0", "1"));

// A device 客厅灯 with the values 灭 and 亮 in the region 客厅: 客厅灯亮 is
// the device switched on and the region's lights switched on. The light
// recogniser refuses it naming both, in actions and conditions (the device
// recogniser after it still takes the word; the error ends the compile);
// where the region holds no light the word is the device's alone.
TEST_F(LightOnOffTest, ARegionPhraseThatIsAlsoADevicePhraseIsRefused)
{
    ASSERT_TRUE(data.AddVariable(-1, "客厅灯", "1", 0, DataTypeUInt8, "[灭=0,亮=1]", "0")) << ErrorSummary(log());
    Tables(
        Json::EmptyObject()
            .Set("appVariable", Json::List({AppVariableRow("L1", 1), AppVariableRow("L2", 1),
                                            AppVariableRow("客厅灯", 1, 3, 100), AppVariableRow("厨房灯", 2, 3, 100)}))
            .Set("regionConfig", Json::List({RegionRow(1, "客厅", 0), RegionRow(2, "厨房", 0)})));
    ASSERT_TRUE(data.AddVariable(-1, "厨房灯", "2", 0, DataTypeUInt8, "[灭=0,亮=1]", "0")) << ErrorSummary(log());
    Register();
    ExpectRewrites({
        {"客厅灯亮", Where::Action, "客厅灯=亮"},
        {"客厅灯灭时", Where::Condition, "客厅灯=灭"},
        {"当客厅灯亮时", Where::Condition, "客厅灯=亮"},
        {"亮客厅灯", Where::Action, "客厅灯=亮"},
        {"厨房灯亮", Where::Action, "厨房灯=亮"},
    });
    EXPECT_EQ(Complaints(), "5410 {客厅灯亮}既可读作{客厅灯=亮}，又可读作{L2=1;L1=1}，无法确定其含义！\n"
                            "5410 {客厅灯灭时}既可读作{客厅灯=灭}，又可读作{L2=0,L1=0}，无法确定其含义！\n");
}

TEST_F(LightOnOffTest, AConstantIsNeverRewritten)
{
    TwoLights();
    EXPECT_EQ(Rewrite("全部灯亮", Where::Action, TokenConstant), "全部灯亮");
    EXPECT_EQ(Rewrite("全部灯亮", Where::Action, TokenUnknown), "L2=1;L1=1");
}

TEST_F(LightOnOffTest, MoreLightsThanLightMaxAreReported)
{
    Tables(Json::EmptyObject().Set(
        "appVariable", Json::List({AppVariableRow("L1", 1), AppVariableRow("L2", 1), AppVariableRow("L3", 1)})));
    Settings({{"LightMax", "2"}});
    Register();
    EXPECT_EQ(Rewrite("全部灯亮", Where::Action), "全部灯亮");
    ExpectOnlyError(log(), {2000, "全部灯亮展开后灯的个数超过2", {}, 3, 5});
    EXPECT_EQ(Errors()[0].codeDesc, "灯的个数超过限制");
}

TEST_F(LightOnOffTest, AsManyLightsAsLightMaxAreWritten)
{
    Tables(Json::EmptyObject().Set(
        "appVariable", Json::List({AppVariableRow("L1", 1), AppVariableRow("L2", 1), AppVariableRow("L3", 1)})));
    Settings({{"LightMax", "3"}, {"LanguageType", "1"}});
    Register();
    EXPECT_EQ(Rewrite("all light on", Where::Action), "L3=1;L2=1;L1=1");
    EXPECT_EQ(Complaints(), "");
}

TEST_F(LightOnOffTest, EnglishLightMaxMessageNamesTheWordAsWritten)
{
    Tables(Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("L1", 1), AppVariableRow("L2", 1)})));
    Settings({{"LightMax", "1"}, {"LanguageType", "1"}});
    Register();
    EXPECT_EQ(Rewrite("Any Light On", Where::Condition), "Any Light On");
    ExpectOnlyError(log(), {2000, "Any Light On展开后灯的个数超过1", {}, 3, 5});
}

TEST_F(LightOnOffTest, ASingleLightHasNoJoiner)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("L1", 1), AppVariableRow("L2", 2)}))
               .Set("regionConfig", Json::List({RegionRow(1, "R", 0)})));
    Register();
    ExpectRewrites({{"R灯亮", Where::Action, "L1=1"}, {"R灯灭时", Where::Condition, "L1=0"}});
}

// Matching runs over characters: the trail byte of a two-byte character is
// never part of a match or of a cut, and never lower-cased.
TEST_F(LightOnOffTest, TwoByteCharactersStayWholeInMatchesAndCuts)
{
    // 丄 (81 41) and 乑 (81 5A) end in the bytes of "A" and "Z".
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("丄", 1), AppVariableRow("乑", 2)}))
               .Set("regionConfig", Json::List({RegionRow(1, "丄乑", 0), RegionRow(2, "乑", 0)})));
    Settings({{"LanguageType", "1"}});
    Register();
    ExpectRewrites({
        {"丄乑 LIGHT ON", Where::Action, "丄=1"},
        {"乑 light off", Where::Condition, "乑=0"},
        {"ALL LIGHT ON", Where::Action, "乑=1;丄=1"},
    });
    EXPECT_EQ(Complaints(), "");
}

// 暗平亮 holds the bytes of 灯 (B5 C6) across two of its characters: no
// light phrase, so neither a rewrite nor a format error.
TEST_F(LightOnOffTest, BytesOfTheLightWordAcrossCharactersAreNoLightWord)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("L1", 1)}))
               .Set("regionConfig", Json::List({RegionRow(1, "暗", 0)})));
    Register();
    ExpectRewrites({{"暗平亮", Where::Action, "暗平亮"}, {"暗灯亮", Where::Action, "L1=1"}});
    EXPECT_EQ(Complaints(), "");
}

// A light described with the values 灭 and 亮, alone in its region: both
// readings of 门厅灯亮 write 门厅灯=1, so the word has one meaning and is
// taken. With a second light in the region, or a value of another number,
// they differ and the word is refused.
TEST_F(LightOnOffTest, TwoReadingsThatWriteTheSameAreOne)
{
    ASSERT_TRUE(data.AddVariable(-1, "门厅灯", "1", 0, DataTypeUInt8, "[灭=0,亮=1]", "0")) << ErrorSummary(log());
    ASSERT_TRUE(data.AddVariable(-1, "廊灯", "2", 0, DataTypeUInt8, "[灭=1,亮=0]", "0")) << ErrorSummary(log());
    ASSERT_TRUE(data.AddVariable(-1, "厅灯", "3", 0, DataTypeUInt8, "[灭=0,亮=1]", "0")) << ErrorSummary(log());
    Tables(
        Json::EmptyObject()
            .Set("appVariable", Json::List({AppVariableRow("门厅灯", 1), AppVariableRow("廊灯", 2),
                                            AppVariableRow("厅灯", 3), AppVariableRow("L3", 3)}))
            .Set("regionConfig", Json::List({RegionRow(1, "门厅", 0), RegionRow(2, "廊", 0), RegionRow(3, "厅", 0)})));
    Register();
    ExpectRewrites({
        {"门厅灯亮", Where::Action, "门厅灯=1"},
        {"门厅灯灭时", Where::Condition, "门厅灯=0"},
        {"廊灯亮", Where::Action, "廊灯=亮"},
        {"厅灯亮", Where::Action, "厅灯=亮"},
    });
    EXPECT_EQ(Complaints(), "5410 {廊灯亮}既可读作{廊灯=亮}，又可读作{廊灯=1}，无法确定其含义！\n"
                            "5410 {厅灯亮}既可读作{厅灯=亮}，又可读作{厅灯=1;L3=1}，无法确定其含义！\n");
}

// Random region trees (rows listed in any order, regions without lights)
// and devices (lights in regions that are not listed, devices that are no
// lights): each region's phrase switches the lights that a walk over every
// device finds in the region or below it, in map order.
class RandomRegionsTest : public RecogniserTest, public testing::WithParamInterface<unsigned> {};

TEST_P(RandomRegionsTest, ARegionPhraseSwitchesTheLightsThatAWalkOverEveryDeviceFinds)
{
    constexpr int Regions = 40;
    constexpr int Devices = 120;
    std::mt19937 random(GetParam());
    // Each region's parent comes before it (0: none), so the tree has no
    // loops.
    std::vector<int> parent(Regions + 1, 0);
    std::vector<Json> regionRows;
    for (int region = 1; region <= Regions; ++region) {
        parent[region] = static_cast<int>(random() % region);
        regionRows.push_back(RegionRow(region, "R" + std::to_string(region), parent[region]));
    }
    std::shuffle(regionRows.begin(), regionRows.end(), random);
    struct Device {
        std::string name;
        int region;
        bool light;
    };
    std::vector<Device> devices;
    std::vector<Json> deviceRows;
    for (int number = 0; number < Devices; ++number) {
        const Device device{"D" + std::to_string(number), 1 + static_cast<int>(random() % (Regions + 3)),
                            random() % 5 != 0};
        deviceRows.push_back(device.light ? AppVariableRow(device.name, device.region)
                                          : AppVariableRow(device.name, device.region, 3, 100));
        devices.push_back(device);
    }
    Tables(Json::EmptyObject().Set("appVariable", Json::List(deviceRows)).Set("regionConfig", Json::List(regionRows)));
    Register();

    // The map holds the greatest name first.
    std::sort(devices.begin(), devices.end(), [](const Device& a, const Device& b) { return a.name > b.name; });
    const auto within = [&parent](int region, int ancestor) {
        for (; region > 0 && region <= Regions; region = parent[region]) {
            if (region == ancestor)
                return true;
        }
        return false;
    };
    // A region without lights says so.
    std::string lightless;
    for (int region = 1; region <= Regions; ++region) {
        std::string expected;
        for (const Device& device : devices) {
            if (device.light && within(device.region, region))
                expected += (expected.empty() ? "" : ";") + device.name + "=1";
        }
        const std::string phrase = "R" + std::to_string(region) + "灯亮";
        EXPECT_EQ(Rewrite(phrase, Where::Action), expected.empty() ? phrase : expected) << phrase;
        if (expected.empty())
            lightless += "5570 语义分析：{" + phrase + "}所指的区域<R" + std::to_string(region) +
                         ">中没有灯，无灯可开关或判断\n";
    }
    EXPECT_EQ(Complaints(), lightless);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomRegionsTest, testing::Values(1u, 2u, 3u, 4u, 5u));

}  // namespace
