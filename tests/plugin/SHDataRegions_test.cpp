#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConfigStore.h"

namespace {

// The one region of the name or path; a node not found when there is none
// or several.
RegionNode FindRegion(const SHData& shData, const std::string& name)
{
    const std::vector<RegionNode> regions = shData.FindRegions(name);
    return regions.size() == 1 ? regions.front() : RegionNode();
}

using config::AppVariableRow;
using config::RegionRow;
using project::Json;

class SHDataRegionsTest : public ConfigStoreTest {
protected:
    SHData& LoadRegions(std::vector<Json> regions, std::vector<Json> variables = {})
    {
        Tables(Json::EmptyObject()
                   .Set("regionConfig", Json::List(std::move(regions)))
                   .Set("appVariable", Json::List(std::move(variables))));
        return Load();
    }

    bool Resolves(const std::string& name, int32_t regionNo = 0)
    {
        QuilletData::CAppVariable variable;
        if (!store->FindAppVariable(name, variable))
            return false;
        EXPECT_EQ(variable.regionNo, regionNo) << name;
        return true;
    }

    std::vector<std::string> Warnings() { return TextsAt(log(), WarningLevel); }
};

// Regions by name bytes: 餐厅 B2CD, 床头 B4B2, 客厅 BFCD, 卧室 CED4, 阳台 D1F4,
// 一楼 D2BB. The sub-regions follow that order, not the table's.
TEST_F(SHDataRegionsTest, PathsRunFromTheRootAndSubRegionsDepthFirstInMapOrder)
{
    SHData& shData = LoadRegions({RegionRow(1, "一楼", 0), RegionRow(2, "客厅", 1), RegionRow(3, "卧室", 1),
                                  RegionRow(4, "床头", 3), RegionRow(5, "阳台", 1), RegionRow(6, "餐厅", 1)});
    EXPECT_TRUE(log().GetMessages().empty()) << ErrorSummary(log());

    const struct {
        std::string name;
        int32_t ordinal;
        int32_t parent;
        std::string path;
        std::vector<int32_t> subRegions;
    } expected[] = {
        {"一楼", 1, 0, "一楼", {6, 2, 3, 4, 5}}, {"客厅", 2, 1, "一楼.客厅", {}}, {"卧室", 3, 1, "一楼.卧室", {4}},
        {"床头", 4, 3, "一楼.卧室.床头", {}},    {"阳台", 5, 1, "一楼.阳台", {}}, {"餐厅", 6, 1, "一楼.餐厅", {}},
    };
    ASSERT_EQ(shData.Regions.size(), 6u);
    for (const auto& region : expected) {
        ASSERT_EQ(shData.Regions.count(region.name), 1u) << region.name;
        const std::vector<RegionNode>& nodes = shData.Regions.at(region.name);
        ASSERT_EQ(nodes.size(), 1u);
        EXPECT_EQ(nodes[0].ordinal, region.ordinal);
        EXPECT_EQ(nodes[0].parentOrdinal, region.parent);
        EXPECT_EQ(nodes[0].name, region.name);
        EXPECT_EQ(nodes[0].path, region.path);
        EXPECT_EQ(nodes[0].subRegions, region.subRegions) << region.name;

        const RegionNode byPath = FindRegion(shData, region.path);
        EXPECT_EQ(byPath.ordinal, region.ordinal);
        EXPECT_EQ(byPath.subRegions, region.subRegions);
        EXPECT_EQ(FindRegion(shData, region.name).path, region.path);
    }
    EXPECT_FALSE(FindRegion(shData, "卧室.床头").IsFound());
    EXPECT_FALSE(FindRegion(shData, "二楼").IsFound());
    EXPECT_FALSE(FindRegion(shData, "一楼.书房").IsFound());
    EXPECT_TRUE(Warnings().empty());
}

// Which of the regions a phrase means is for the phrase to decide (it
// refuses the name): the look-up gives them all, without a warning.
TEST_F(SHDataRegionsTest, AShortNameThatSeveralRegionsShareAnswersThemAllInTableOrder)
{
    SHData& shData = LoadRegions(
        {RegionRow(1, "一楼", 0), RegionRow(2, "二楼", 0), RegionRow(3, "客厅", 2), RegionRow(4, "客厅", 1)});
    const std::vector<RegionNode> regions = shData.FindRegions("客厅");
    ASSERT_EQ(regions.size(), 2u);
    EXPECT_EQ(regions[0].path, "二楼.客厅");
    EXPECT_EQ(regions[1].path, "一楼.客厅");
    EXPECT_EQ(FindRegion(shData, "一楼.客厅").ordinal, 4);
    EXPECT_EQ(FindRegion(shData, "二楼.客厅").ordinal, 3);
    EXPECT_TRUE(Warnings().empty());
    EXPECT_FALSE(log().HasError());
}

TEST_F(SHDataRegionsTest, ARegionOfOrdinalZeroHasNoPathAndIsFoundByShortNameOnly)
{
    SHData& shData = LoadRegions({RegionRow(0, "室外", 0), RegionRow(1, "花园", 0)});
    const RegionNode outdoor = FindRegion(shData, "室外");
    ASSERT_TRUE(outdoor.IsFound());
    EXPECT_EQ(outdoor.ordinal, 0);
    EXPECT_EQ(outdoor.path, "");
    EXPECT_TRUE(outdoor.subRegions.empty());
    EXPECT_TRUE(FindRegion(shData, "花园").subRegions.empty());
    EXPECT_FALSE(FindRegion(shData, ".室外").IsFound());
}

// A parent chain that comes back to itself ends the path and the sub-regions
// where it closes, and each loop is reported once.
TEST_F(SHDataRegionsTest, ParentCyclesEndTheWalksAndAreReported)
{
    SHData& shData = LoadRegions(
        {RegionRow(1, "A", 2), RegionRow(2, "B", 1), RegionRow(3, "C", 3), RegionRow(4, "D", 1), RegionRow(5, "E", 4)});
    const std::vector<CompileMessageInfo>& errors = MessagesAt(log(), ErrorLevel);
    ASSERT_EQ(errors.size(), 2u) << ErrorSummary(log());
    ExpectMessage(errors[0],
                  {2005, "表<regionConfig>数据错误：区域序号<1>的上级区域构成循环", {{"tableName", "regionConfig"}}});
    ExpectMessage(errors[1],
                  {2005, "表<regionConfig>数据错误：区域序号<3>的上级区域构成循环", {{"tableName", "regionConfig"}}});

    const struct {
        std::string name;
        std::string path;
        std::vector<int32_t> subRegions;
    } expected[] = {
        {"A", "B.A", {2, 4, 5}}, {"B", "A.B", {1, 4, 5}}, {"C", "C", {}}, {"D", "B.A.D", {5}}, {"E", "B.A.D.E", {}},
    };
    for (const auto& region : expected) {
        const RegionNode node = FindRegion(shData, region.name);
        EXPECT_EQ(node.path, region.path) << region.name;
        EXPECT_EQ(node.subRegions, region.subRegions) << region.name;
    }
}

TEST_F(SHDataRegionsTest, EmptyNamesAtTheBottomOfAPathAddNothing)
{
    SHData& shData = LoadRegions({RegionRow(1, "一楼", 0), RegionRow(2, "", 1), RegionRow(3, "", 2),
                                  RegionRow(4, "", 0), RegionRow(5, "角落", 4)});
    EXPECT_EQ(shData.Regions.at("").at(0).path, "一楼");
    EXPECT_EQ(shData.Regions.at("").at(1).path, "一楼");
    EXPECT_EQ(shData.Regions.at("").at(2).path, "");
    EXPECT_EQ(FindRegion(shData, "角落").path, ".角落");
}

// A variable resolves under its own region, by short name or by path, never
// under a parent region.
TEST_F(SHDataRegionsTest, AVariableResolvesOnlyUnderItsOwnRegion)
{
    LoadRegions({RegionRow(1, "一楼", 0), RegionRow(3, "卧室", 1), RegionRow(4, "灯1房", 1)},
                {AppVariableRow("灯1", 3), AppVariableRow("灯2", 4)});
    EXPECT_TRUE(Resolves("灯1", 3));
    EXPECT_TRUE(Resolves("一楼.卧室.灯1", 3));
    EXPECT_TRUE(Resolves("卧室.灯1", 3));
    EXPECT_FALSE(Resolves("一楼.灯1"));
    EXPECT_FALSE(Resolves("灯1房.灯1"));
    EXPECT_FALSE(Resolves("卧室.灯3"));
    EXPECT_FALSE(Resolves("书房.灯1"));
    EXPECT_FALSE(Resolves(".灯1"));
    EXPECT_FALSE(Resolves("灯3"));
    EXPECT_TRUE(log().GetMessages().empty()) << ErrorSummary(log());
}

// Only the final "." and variable name are cut off: the same text inside
// the region's name stays.
TEST_F(SHDataRegionsTest, OnlyTheFinalVariableNameIsCutFromTheRegion)
{
    LoadRegions({RegionRow(1, "一楼", 0), RegionRow(2, "灯1房", 1), RegionRow(3, "一楼房", 0)},
                {AppVariableRow("灯1", 2), AppVariableRow("灯2", 3)});
    EXPECT_TRUE(Resolves("一楼.灯1房.灯1", 2));
    EXPECT_TRUE(Resolves("灯1房.灯1", 2));
    EXPECT_FALSE(Resolves("一楼房.灯1"));
}

// The variable's own name says which device is meant: a short region name
// that several regions share qualifies it when the variable lies in any of
// them, not only in the first.
TEST_F(SHDataRegionsTest, AVariableUnderASharedShortNameResolvesInAnyOfItsRegions)
{
    LoadRegions({RegionRow(1, "一楼", 0), RegionRow(2, "二楼", 0), RegionRow(3, "客厅", 1), RegionRow(4, "客厅", 2),
                 RegionRow(5, "书房", 1)},
                {AppVariableRow("灯1", 3), AppVariableRow("灯2", 4), AppVariableRow("灯3", 5)});
    EXPECT_TRUE(Resolves("客厅.灯1", 3));
    EXPECT_TRUE(Resolves("客厅.灯2", 4));
    EXPECT_TRUE(Resolves("二楼.客厅.灯2", 4));
    EXPECT_FALSE(Resolves("一楼.客厅.灯2"));
    EXPECT_FALSE(Resolves("客厅.灯3"));
    EXPECT_TRUE(Warnings().empty());
}

}  // namespace
