/*
 * Files configuration tables and compile settings in a data store, builds SHData from them and
 * compares the resulting maps and the logged messages with what is expected. The fixture's tests
 * file through Tables and Settings and then call Load; where a case must not see what was filed
 * before it, the test makes its own Data and SHData. Together they pin the order of the work: the
 * tables are read in name order, the settings after them, and the checks across tables come last.
 * They also pin which faults cost one member, one row or one table, and which end the loading or
 * the checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ConfigStore.h"
#include "model/BasicData.h"
#include "model/DataTypeFunctions.h"

namespace {

using config::AppVariableRow;
using config::ElementRow;
using config::RegionRow;
using config::ScenePageRow;
using project::Json;

class SHDataTest : public ConfigStoreTest {
protected:
    // Files a table's value as it stands, past the core's loading.
    void TableValue(const std::string& table, IBasicData* value)
    {
        // Tables can only file what can be written as JSON. This way in also takes broken text, or
        // a BasicData without a value, and a test calls it after Tables so that the value stands
        // in place of the one filed there under the same name.
        data.AddCustomObject(ParameterKeys::AppParameterDataLc, table, value);
    }

    // Lists the names in the map's own iteration order, so a comparison with the list pins the
    // order as well as the set of names.
    std::vector<std::string> AppVariableNames()
    {
        std::vector<std::string> names;
        for (const auto& entry : store->AppVariables) {
            // A key that differs from the name inside its entry would make a lookup hand back a
            // device of another name. EXPECT is used because a fatal ASSERT cannot stand in a
            // function that returns a value; the walk also goes on to the remaining entries.
            EXPECT_EQ(entry.first.name, entry.second.name);
            names.push_back(entry.first.name);
        }
        return names;
    }
};

TEST_F(SHDataTest, ReadsTheTablesAndSettingsIntoTheMaps)
{
    // otherTable holds a row shaped like a region. It must leave neither a message nor a region
    // behind, which shows that tables are told apart by their names and not by the look of their
    // rows.
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("灯1", 2), AppVariableRow("窗帘", 2, 3, 100)}))
               .Set("languageElementConfig", Json::List({ElementRow(1, "春节"), ElementRow(2, "国庆")}))
               .Set("userElementConfig", Json::List({ElementRow(1, "客厅灯", "灯1,灯2"), ElementRow(1, "夜灯", "")}))
               .Set("regionConfig", Json::List({RegionRow(1, "一楼", 0), RegionRow(2, "客厅", 1)}))
               .Set("scenePageConfig", Json::List({ScenePageRow(1, "影院"), ScenePageRow(2, "会客")}))
               .Set("otherTable", Json::List({RegionRow(9, "九", 0)})));
    Settings({{"VMFileType", "0"}, {"LanguageType", "1"}, {"LightMax", "12"}});
    SHData& shData = Load();

    EXPECT_TRUE(log().GetMessages().empty()) << ErrorSummary(log());
    EXPECT_EQ(shData.LanguageType, 1);
    EXPECT_EQ(shData.LightMax, 12);
    EXPECT_EQ(AppVariableNames(), (std::vector<std::string>{"窗帘", "灯1"}));
    // The first entry is 窗帘, though it was filed second: the map runs from the greatest UTF-8
    // name, and 窗 is E7 AA 97 against E7 81 AF for 灯.
    const QuilletData::CAppVariable& curtain = shData.AppVariables.begin()->second;
    // Comparing the text pins the order of the members along with their values. The row's
    // arguments 2, 3 and 100 come out as regionNo, deviceConfigure and loadDeviceType.
    EXPECT_EQ(curtain.ToJsonString(),
              R"({"deviceConfigure":3,"loadDeviceType":100,"name":"窗帘","regionNo":2,"deviceFunctionCode":1})");
    EXPECT_EQ(shData.LanguageElements, (ISHData::OrdinalMap{{"春节", 1}, {"国庆", 2}}));
    EXPECT_EQ(shData.UserElements, (ISHData::UserElementMap{{"客厅灯", "灯1,灯2"}, {"夜灯", ""}}));
    EXPECT_EQ(shData.ScenePages, (ISHData::OrdinalMap{{"影院", 1}, {"会客", 2}}));
    // Had the row of otherTable been read as a region, there would be three.
    ASSERT_EQ(shData.Regions.size(), 2u);
    // 客厅 has ordinal 2 and names region 1 as its parent, and 一楼 names parent 0, which no row has
    // as its ordinal. The path is therefore written from the top down, joined by a dot. A name
    // leads to a list of regions, hence front().
    EXPECT_EQ(shData.Regions.at("客厅").front().path, "一楼.客厅");
}

// The walks over all lights follow the names' UTF-8 bytes, greatest first,
// not their GBK bytes: 筒 is E7 AD 92 in UTF-8 and CD B2 in GBK, 灯 E7 81 AF
// and B5 C6, 客 E5 AE A2 and BF CD.
TEST_F(SHDataTest, AppVariablesRunFromTheGreatestUtf8Name)
{
    Tables(Json::EmptyObject().Set("appVariable", Json::List({
                                                      AppVariableRow("客厅灯", 1),
                                                      AppVariableRow("灯1", 1),
                                                      AppVariableRow("Z", 1),
                                                      AppVariableRow("筒灯", 1),
                                                      AppVariableRow("灯", 1),
                                                      AppVariableRow("a", 1),
                                                      AppVariableRow("灯2", 1),
                                                  })));
    Load();
    EXPECT_TRUE(log().GetMessages().empty()) << ErrorSummary(log());
    // Among the names that begin with 灯 the bare 灯 comes last, since a name sorts below any longer
    // name that starts with it. The ASCII names follow the Chinese ones, "a" (61) before "Z" (5A).
    // By GBK bytes 客厅灯 (BF) would stand before the 灯 names (B5), so its place is what tells the
    // two orders apart.
    EXPECT_EQ(AppVariableNames(), (std::vector<std::string>{"筒灯", "灯2", "灯1", "灯", "客厅灯", "a", "Z"}));
}

// Statements find a device by its name alone, even in another region: a
// second row of a name could never be reached.
TEST_F(SHDataTest, ADeviceListedTwiceIsReportedByItsName)
{
    Tables(Json::EmptyObject()
               .Set("appVariable",
                    Json::List({AppVariableRow("灯1", 1), AppVariableRow("灯2", 1), AppVariableRow("灯1", 2)}))
               .Set("regionConfig", Json::List({RegionRow(1, "客厅", 0), RegionRow(2, "卧室", 0)})));
    Load();
    ExpectOnlyError(log(), {2005, "表<appVariable>数据错误：变量<灯1>重复", {{"tableName", "appVariable"}}});
    QuilletData::CAppVariable found;
    ASSERT_TRUE(store->FindAppVariable("灯1", found));
    // The first row stays. Had the later one replaced it, the region would be 2.
    EXPECT_EQ(found.regionNo, 1);
}

// A row that is no object would read as a row of defaults that no statement
// names: each is reported with its place and read as no row.
TEST_F(SHDataTest, EveryRowThatIsNoObjectIsReportedWithItsPlace)
{
    // Json::Written puts its text into the table as it stands, so an array, a null or a bare value
    // can take the place of a row. The arrays here hold plausible values in order, yet they must
    // not be read by position.
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("客厅灯1", 1), Json::Written(R"(["客厅灯2",1])"),
                                               Json::Written("null")}))
               .Set("languageElementConfig", Json::List({Json::Written("5"), ElementRow(1, "春节")}))
               .Set("regionConfig", Json::List({RegionRow(1, "一楼", 0), Json::Written(R"([2,"客厅",1])")}))
               .Set("scenePageConfig", Json::List({Json::Written(R"("影院")")}))
               .Set("userElementConfig", Json::List({Json::Written("true")})));
    Load();
    // The place counts from 0 over all rows of the table, good ones included: 5 is
    // languageElementConfig[0], and 春节 behind it is still read. The value is shown as JSON text,
    // which is why "影院" keeps its quotes.
    const std::vector<std::string> expected = {
        "表<appVariable>数据错误：行<appVariable[1]>的值<[\"客厅灯2\",1]>不是对象",
        "表<appVariable>数据错误：行<appVariable[2]>的值<null>不是对象",
        "表<languageElementConfig>数据错误：行<languageElementConfig[0]>的值<5>不是对象",
        "表<regionConfig>数据错误：行<regionConfig[1]>的值<[2,\"客厅\",1]>不是对象",
        "表<scenePageConfig>数据错误：行<scenePageConfig[0]>的值<\"影院\">不是对象",
        "表<userElementConfig>数据错误：行<userElementConfig[0]>的值<true>不是对象",
    };
    EXPECT_EQ(TextsAt(log(), ErrorLevel), expected);
    EXPECT_EQ(AppVariableNames(), (std::vector<std::string>{"客厅灯1"}));
    EXPECT_EQ(store->LanguageElements, (ISHData::OrdinalMap{{"春节", 1}}));
    EXPECT_EQ(store->Regions.size(), 1u);
    EXPECT_TRUE(store->ScenePages.empty());
    EXPECT_TRUE(store->UserElements.empty());
}

// The phrases read their words without the blanks around them, so a name
// with a blank at an end would be found as the name without it: the device
// 客厅灯1 listed again as "客厅灯1 " in 卧室 would let 卧室灯亮 switch the
// living-room light. Every such row is reported, naming its table and its
// name, and read as no row; a blank inside a name is no fault of the tables.
// (The JSON texts are written as they stand: \t there is a tab.)
TEST_F(SHDataTest, EveryNameWithABlankAtAnEndIsReportedAndLeftOut)
{
    Tables(Json::EmptyObject()
               .Set("appVariable",
                    Json::List({AppVariableRow("客厅灯1", 1), AppVariableRow("客厅灯1 ", 2), AppVariableRow(" 门灯", 2),
                                AppVariableRow(R"(\t壁灯)", 2), AppVariableRow("客 厅灯2", 1)}))
               .Set("languageElementConfig", Json::List({ElementRow(1, "春节"), ElementRow(2, "国庆\u3000")}))
               .Set("regionConfig", Json::List({RegionRow(1, "客厅", 0), RegionRow(2, "卧室 ", 0)}))
               .Set("scenePageConfig", Json::List({ScenePageRow(1, R"(会客\r\n)"), ScenePageRow(2, "影院")}))
               .Set("userElementConfig", Json::List({ElementRow(1, " ", "L1=1"), ElementRow(2, "回家", "L1=1")})));
    Load();
    // A blank is not only a space: the tab, CR and LF and the full-width space U+3000 count as
    // well. Messages quote the name as decoded from JSON, so a real tab stands where the row was
    // written with \t. The user element named by a single space is reported once, although that
    // space is at both ends.
    const std::vector<std::string> expected = {
        "表<appVariable>数据错误：变量<客厅灯1 >的名称首尾有空白",
        "表<appVariable>数据错误：变量< 门灯>的名称首尾有空白",
        "表<appVariable>数据错误：变量<\t壁灯>的名称首尾有空白",
        "表<languageElementConfig>数据错误：固定元素<国庆\u3000>的名称首尾有空白",
        "表<regionConfig>数据错误：区域<卧室 >的名称首尾有空白",
        "表<scenePageConfig>数据错误：场景页<会客\r\n>的名称首尾有空白",
        "表<userElementConfig>数据错误：用户元素< >的名称首尾有空白",
    };
    EXPECT_EQ(TextsAt(log(), ErrorLevel), expected);
    EXPECT_EQ(AppVariableNames(), (std::vector<std::string>{"客厅灯1", "客 厅灯2"}));
    QuilletData::CAppVariable found;
    // The row with the trailing blank carried region 2. Finding region 1 shows that it did not
    // replace the good row, and the list above shows that it was not reported as a repeat of it
    // either.
    ASSERT_TRUE(store->FindAppVariable("客厅灯1", found));
    EXPECT_EQ(found.regionNo, 1);
    EXPECT_EQ(store->LanguageElements, (ISHData::OrdinalMap{{"春节", 1}}));
    EXPECT_EQ(store->Regions.size(), 1u);
    EXPECT_EQ(store->ScenePages, (ISHData::OrdinalMap{{"影院", 2}}));
    EXPECT_EQ(store->UserElements, (ISHData::UserElementMap{{"回家", "L1=1"}}));
}

// A statement reads these full-width marks as ASCII before it reads a name,
// so a name holding one could never be written: each such row is reported,
// naming the mark and what statements read, and read as no row. Full-width
// marks that statements keep as written are part of a name like any other
// character.
TEST_F(SHDataTest, EveryNameWithAMarkThatStatementsFoldIsReportedAndLeftOut)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("吊灯（大）", 1), AppVariableRow("灯－1", 1),
                                               AppVariableRow("灯、1", 1), AppVariableRow("壁灯“1”", 1)}))
               .Set("languageElementConfig", Json::List({ElementRow(1, "节：日"), ElementRow(2, "国庆。")}))
               .Set("regionConfig", Json::List({RegionRow(1, "客厅（东）", 0), RegionRow(2, "一楼．客厅", 0),
                                                RegionRow(3, "卧室　东", 0)}))
               .Set("scenePageConfig", Json::List({ScenePageRow(1, "会客，晚"), ScenePageRow(2, "影院【1】")}))
               .Set("userElementConfig",
                    Json::List({ElementRow(1, "回家（晚）", "L1=1"), ElementRow(2, "回家", "L1=1")})));
    Load();
    const std::vector<std::string> expected = {
        "表<appVariable>数据错误：变量<吊灯（大）>的名称含全角符号<（>，语句中它读作<(>",
        "表<appVariable>数据错误：变量<灯－1>的名称含全角符号<－>，语句中它读作<->",
        "表<appVariable>数据错误：变量<壁灯“1”>的名称含全角符号<“>，语句中它读作<\">",
        "表<languageElementConfig>数据错误：固定元素<节：日>的名称含全角符号<：>，语句中它读作<:>",
        "表<regionConfig>数据错误：区域<客厅（东）>的名称含全角符号<（>，语句中它读作<(>",
        "表<regionConfig>数据错误：区域<一楼．客厅>的名称含全角符号<．>，语句中它读作<.>",
        "表<regionConfig>数据错误：区域<卧室　东>的名称含全角符号<　>，语句中它读作< >",
        "表<scenePageConfig>数据错误：场景页<会客，晚>的名称含全角符号<，>，语句中它读作<,>",
        "表<userElementConfig>数据错误：用户元素<回家（晚）>的名称含全角符号<（>，语句中它读作<(>",
    };
    EXPECT_EQ(TextsAt(log(), ErrorLevel), expected);
    EXPECT_EQ(AppVariableNames(), (std::vector<std::string>{"灯、1"}));
    EXPECT_EQ(store->LanguageElements, (ISHData::OrdinalMap{{"国庆。", 2}}));
    // All three region rows are refused. Once folded, 一楼．客厅 would read as 一楼.客厅, the very path
    // that a region 客厅 inside 一楼 is given.
    EXPECT_EQ(store->Regions.size(), 0u);
    EXPECT_EQ(store->ScenePages, (ISHData::OrdinalMap{{"影院【1】", 2}}));
    EXPECT_EQ(store->UserElements, (ISHData::UserElementMap{{"回家", "L1=1"}}));
}

// A user element, a holiday, a scene page and a variable of the core are
// each a whole word of a statement: two of them of one name would leave the
// order of the recognisers to choose what the word means. The first such
// name is reported, naming both tables, and ends the checks.
struct WordMeaningsCase {
    // The names go into one table each, as its single row: element into userElementConfig, holiday
    // into languageElementConfig and page into scenePageConfig.
    const char* element;
    const char* holiday;
    const char* page;
    // Holds the message up to its closing clause, which is the same in every case and is added by
    // the test.
    const char* complaint;  // none for distinct names
};

// Each parameter runs on a fixture of its own, so a name filed for one case cannot collide with a
// name of the next.
class WordMeaningsTest : public ConfigStoreTest, public testing::WithParamInterface<WordMeaningsCase> {};

TEST_P(WordMeaningsTest, AWordNamedByTwoTablesIsReportedNamingBoth)
{
    const WordMeaningsCase& c = GetParam();
    // Three of the cases reuse this variable's name. Without it they would find no collision, so a
    // failure to add it ends the test at once and prints what the log holds.
    ASSERT_TRUE(data.AddVariable(-1, "门磁", "1", 1, DataTypeBool, "", "0")) << ErrorSummary(log());
    Tables(Json::EmptyObject()
               .Set("languageElementConfig", Json::List({ElementRow(1, c.holiday)}))
               .Set("scenePageConfig", Json::List({ScenePageRow(1, c.page)}))
               .Set("userElementConfig", Json::List({ElementRow(1, c.element, "L1=1")})));
    Load();
    std::vector<std::string> expected;
    // A case without a complaint leaves the list empty, and then the log must hold no error at
    // all.
    if (c.complaint != nullptr)
        expected.push_back(std::string(c.complaint) + "，语句中无法确定它的含义");
    EXPECT_EQ(TextsAt(log(), ErrorLevel), expected);
}

// The table that complains is the later one in the order user elements, language elements, scene
// pages: 会客 as both element and page is charged to scenePageConfig. The weekday cases mark where
// that meaning ends. 星期一到, a range without its end, is refused, while 周六, Monitor and 星期六晚 pass,
// though the last two begin like a weekday.
INSTANTIATE_TEST_SUITE_P(
    Tables, WordMeaningsTest,
    testing::Values(
        WordMeaningsCase{"回家", "春节", "会客", nullptr},
        WordMeaningsCase{"春节", "春节", "会客",
                         "表<languageElementConfig>数据错误：<春节>既是本表的名称，又是表<userElementConfig>的名称"},
        WordMeaningsCase{"会客", "春节", "会客",
                         "表<scenePageConfig>数据错误：<会客>既是本表的名称，又是表<userElementConfig>的名称"},
        WordMeaningsCase{"回家", "会客", "会客",
                         "表<scenePageConfig>数据错误：<会客>既是本表的名称，又是表<languageElementConfig>的名称"},
        WordMeaningsCase{"门磁", "春节", "会客",
                         "表<userElementConfig>数据错误：<门磁>既是本表的名称，又是变量表的变量<门磁>"},
        WordMeaningsCase{"回家", "门磁", "会客",
                         "表<languageElementConfig>数据错误：<门磁>既是本表的名称，又是变量表的变量<门磁>"},
        WordMeaningsCase{"回家", "春节", "门磁",
                         "表<scenePageConfig>数据错误：<门磁>既是本表的名称，又是变量表的变量<门磁>"},
        WordMeaningsCase{"星期六", "春节", "会客",
                         "表<userElementConfig>数据错误：<星期六>既是本表的名称，又是表示星期的写法"},
        WordMeaningsCase{"回家", "工作日", "会客",
                         "表<languageElementConfig>数据错误：<工作日>既是本表的名称，又是表示星期的写法"},
        WordMeaningsCase{"回家", "春节", "Sat-Sun",
                         "表<scenePageConfig>数据错误：<Sat-Sun>既是本表的名称，又是表示星期的写法"},
        WordMeaningsCase{"星期一到", "春节", "会客",
                         "表<userElementConfig>数据错误：<星期一到>既是本表的名称，又是表示星期的写法"},
        WordMeaningsCase{"周六", "Monitor", "星期六晚", nullptr}));

struct SettingsCase {
    // The rows are a list, not a map, so that one setting can be given twice and the order of its
    // rows counts.
    project::Entries entries;
    int32_t languageType;
    int32_t lightMax;
};

TEST_F(SHDataTest, SettingsTakeTheFirstRowOfIntegerText)
{
    // Only a whole text that forms a 32-bit integer counts, with a sign allowed: "+1" gives 1 and
    // "-3" gives -3. In the sixth case " 5" has a blank, "5.0" a fraction and "99999999999" lies
    // beyond 2147483647, so the fourth row decides and gives 8. Setting names are matched with
    // their case, and a setting without a usable row is 0.
    const SettingsCase cases[] = {
        {{}, 0, 0},
        {{{"LightMax", "12a"}, {"LanguageType", "0"}}, 0, 0},
        {{{"LightMax", "5"}, {"LightMax", "7"}}, 0, 5},
        // A "LanguageType" that is no whole number is refused
        // (QuilletCompile); the first row decides.
        {{{"LightMax", "12a"}, {"LightMax", "7"}, {"LanguageType", "1"}, {"LanguageType", "2"}}, 1, 7},
        {{{"LightMax", "-3"}, {"LanguageType", "+1"}}, 1, -3},
        {{{"LightMax", " 5"}, {"LightMax", "5.0"}, {"LightMax", "99999999999"}, {"LightMax", "8"}}, 0, 8},
        {{{"lightmax", "5"}, {"languagetype", "1"}}, 0, 0},
    };
    // Every round loads anew from the same fixture. The last case expects 0 right after a round
    // that gave 8, so a value kept from the load before would show.
    for (const SettingsCase& c : cases) {
        Settings(c.entries);
        Load();
        // The loop sets no trace, so the configuration's text is printed to tell which case
        // failed.
        EXPECT_EQ(store->LanguageType, c.languageType) << project::Configuration(c.entries).Text();
        EXPECT_EQ(store->LightMax, c.lightMax) << project::Configuration(c.entries).Text();
    }
    EXPECT_TRUE(log().GetMessages().empty()) << ErrorSummary(log());
}

struct MessageCase {
    Json tables;
    ExpectedMessage expected;
    // The general description that belongs to the message code, as against the text about the
    // particular row. The cases with code 2005 all share one.
    std::string description;
};

// Each case holds a single fault and must give a single error, so a fault that is reported by two
// checks fails the test as surely as one that is not reported.
TEST_F(SHDataTest, EachConfigurationFaultIsReportedWithItsKeyword)
{
    // Two regions without an ordinal are reported as a repeat, because a missing one reads as
    // -2147483648 in both; the other two tables with required ordinals have codes of their own for
    // this, 2011 and 2012. Whole numbers must be written as such: 1.0 is refused like 7.5.
    // 2147483648 is one above the greatest 32-bit value. Quotes inside the angle brackets show
    // that a text was given, and the brackets for the row's name stay empty when the name itself
    // was refused.
    const MessageCase cases[] = {
        {Json::EmptyObject().Set("userElementConfig",
                                 Json::List({ElementRow(1, "客厅灯", "a"), ElementRow(2, "客厅灯", "b")})),
         {2003, "用户元素<客厅灯>重复", {{"userElementName", "客厅灯"}}},
         "用户元素名称重复"},
        {Json::EmptyObject().Set("regionConfig", Json::List({RegionRow(2, "一楼", 0), RegionRow(2, "二楼", 0)})),
         {2009, "表<regionConfig>错误：区域序号<2>重复", {{"regionOridinal", "2"}}},
         "区域序号重复"},
        {Json::EmptyObject().Set("regionConfig", Json::List({Json::EmptyObject().Set("Name", "一楼"),
                                                             Json::EmptyObject().Set("Name", "二楼")})),
         {2009, "表<regionConfig>错误：区域序号<-2147483648>重复", {{"regionOridinal", "-2147483648"}}},
         "区域序号重复"},
        {Json::EmptyObject().Set("languageElementConfig",
                                 Json::List({ElementRow(1, "国庆"), Json::EmptyObject().Set("Name", "春节")})),
         {2011, "表<languageElementConfig>错误：名称<春节>序号未填写或不合法", {{"languageElementName", "春节"}}},
         "固定元素序号未填写或不合法"},
        {Json::EmptyObject().Set("languageElementConfig", Json::List({ElementRow(1, "国庆"), ElementRow(1, "春节")})),
         {2010, "表<languageElementConfig>错误：序号<1>重复", {{"languageElementOridinal", "1"}}},
         "固定元素序号重复"},
        {Json::EmptyObject().Set("languageElementConfig", Json::List({ElementRow(1, "春节"), ElementRow(2, "春节")})),
         {2002, "表<languageElementConfig>错误：名称<春节>重复", {{"languageElementName", "春节"}}},
         "固定元素名称重复"},
        {Json::EmptyObject().Set("scenePageConfig",
                                 Json::List({ScenePageRow(1, "会客"), Json::EmptyObject().Set("Name", "影院")})),
         {2012, "表<scenePageConfig>错误：场景页<影院>的序号未填写或不合法", {{"sceneName", "影院"}}},
         "场景页序号未填写或不合法"},
        {Json::EmptyObject().Set("scenePageConfig", Json::List({ScenePageRow(2, "会客"), ScenePageRow(2, "影院")})),
         {2013, "表<scenePageConfig>错误：序号<2>重复", {{"sceneOridinal", "2"}}},
         "场景页序号重复"},
        {Json::EmptyObject().Set("scenePageConfig", Json::List({ScenePageRow(1, "影院"), ScenePageRow(2, "影院")})),
         {2001, "表<scenePageConfig>错误：场景页<影院>名称重复", {{"sceneName", "影院"}}},
         "场景页名称重复"},
        // A device kind outside one byte reads as 0 after the message.
        {Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("灯1", 1, 263)})),
         {2005,
          "表<appVariable>数据错误：变量<灯1>的deviceConfigure<263>不在0到255之间",
          {{"tableName", "appVariable"}}},
         "表数据错误"},
        // An integer member given no integer says so.
        {Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("灯1", 1).Set("deviceConfigure", "7")})),
         {2005, "表<appVariable>数据错误：变量<灯1>的deviceConfigure<\"7\">不是整数", {{"tableName", "appVariable"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("appVariable",
                                 Json::List({AppVariableRow("灯1", 1).Set("deviceConfigure", Json::Written("7.5"))})),
         {2005, "表<appVariable>数据错误：变量<灯1>的deviceConfigure<7.5>不是整数", {{"tableName", "appVariable"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("appVariable",
                                 Json::List({AppVariableRow("灯1", 1).Set("deviceConfigure", Json::Written("true"))})),
         {2005, "表<appVariable>数据错误：变量<灯1>的deviceConfigure<true>不是整数", {{"tableName", "appVariable"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("灯1", 1).Set("loadDeviceType", "32513")})),
         {2005,
          "表<appVariable>数据错误：变量<灯1>的loadDeviceType<\"32513\">不是整数",
          {{"tableName", "appVariable"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("appVariable",
                                 Json::List({AppVariableRow("灯1", 1).Set("regionNo", Json::Written("2147483648"))})),
         {2005,
          "表<appVariable>数据错误：变量<灯1>的regionNo<2147483648>不在-2147483648到2147483647之间",
          {{"tableName", "appVariable"}}},
         "表数据错误"},
        // A member of the wrong JSON type says so, in every table, naming the
        // row as far as its name was read.
        {Json::EmptyObject().Set("regionConfig", Json::List({RegionRow(1, "一楼", 0).Set("Ordinal", "1")})),
         {2005, "表<regionConfig>数据错误：区域<一楼>的Ordinal<\"1\">不是整数", {{"tableName", "regionConfig"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("regionConfig",
                                 Json::List({RegionRow(2, "客厅", 1).Set("ParentRegionNo", Json::Written("1.0"))})),
         {2005, "表<regionConfig>数据错误：区域<客厅>的ParentRegionNo<1.0>不是整数", {{"tableName", "regionConfig"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("regionConfig",
                                 Json::List({RegionRow(2, "客厅", 1).Set("Ordinal", Json::Written("2147483648"))})),
         {2005,
          "表<regionConfig>数据错误：区域<客厅>的Ordinal<2147483648>不在-2147483648到2147483647之间",
          {{"tableName", "regionConfig"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("灯1", 1).Set("name", 7)})),
         {2005, "表<appVariable>数据错误：变量<>的name<7>不是字符串", {{"tableName", "appVariable"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("scenePageConfig", Json::List({ScenePageRow(1, "影院").Set("Name", 7)})),
         {2005, "表<scenePageConfig>数据错误：场景页<>的Name<7>不是字符串", {{"tableName", "scenePageConfig"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("languageElementConfig",
                                 Json::List({ElementRow(1, "春节").Set("Type", Json::Written("[\"节日\"]"))})),
         {2005,
          "表<languageElementConfig>数据错误：固定元素<春节>的Type<[\"节日\"]>不是字符串",
          {{"tableName", "languageElementConfig"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("userElementConfig",
                                 Json::List({ElementRow(1, "离家", "灯1").Set("Ordinal", Json::Written("true"))})),
         {2005,
          "表<userElementConfig>数据错误：用户元素<离家>的Ordinal<true>不是整数",
          {{"tableName", "userElementConfig"}}},
         "表数据错误"},
        // A member that the table requires is reported once, by the table's
        // own check.
        {Json::EmptyObject().Set("languageElementConfig", Json::List({ElementRow(1, "春节").Set("Ordinal", "1")})),
         {2011, "表<languageElementConfig>错误：名称<春节>序号未填写或不合法", {{"languageElementName", "春节"}}},
         "固定元素序号未填写或不合法"},
        {Json::EmptyObject().Set("scenePageConfig", Json::List({ScenePageRow(1, "影院").Set("Ordinal", "1")})),
         {2012, "表<scenePageConfig>错误：场景页<影院>的序号未填写或不合法", {{"sceneName", "影院"}}},
         "场景页序号未填写或不合法"},
        // A table given as a text, or as an object, instead of an array.
        {Json::EmptyObject().Set("scenePageConfig", Json::Written(R"("[{\"Ordinal\":1,\"Name\":\"影院\"}]")")),
         {2005, "表<scenePageConfig>数据错误", {{"tableName", "scenePageConfig"}}},
         "表数据错误"},
        {Json::EmptyObject().Set("regionConfig", RegionRow(1, "一楼", 0)),
         {2005, "表<regionConfig>数据错误", {{"tableName", "regionConfig"}}},
         "表数据错误"},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.tables.Text());
        // A new store with a new log for each case: nothing that an earlier case filed or reported
        // can reach the count of errors below.
        Data fresh;
        // The messages are read from the log itself further down, so no output callback is needed
        // for them.
        fresh.GetLanguageDebug()->SetOutputCallback(nullptr);
        ParameterDataParent group;
        // ASSERT leaves the whole test, so tables that cannot be parsed also end the cases after
        // this one.
        ASSERT_TRUE(group.FromJsonString(c.tables.Text()));
        fresh.AddParameterObjects(group, ParameterKeys::AppParameterDataLc);
        // The constructor does the loading and the checks, so the tables must be in the store
        // before this line and the log can be read right after it.
        SHData shData(&fresh);
        const LanguageDebug& freshLog = *fresh.GetLanguageDebug();
        ExpectOnlyError(freshLog, c.expected);
        // The comparison above covers code, text and keywords; the general description is compared
        // separately here.
        for (const CompileMessageInfo& error : MessagesAt(freshLog, ErrorLevel))
            EXPECT_EQ(error.codeDesc, c.description);
    }
}

TEST_F(SHDataTest, DeviceConfigureOutsideOneByteIsNotALight)
{
    // 263 is 256 + 7: cut down to one byte it would become 7, the very kind that 灯2 has, and the
    // faulty row would pass for a light. It must read as 0 instead.
    Tables(
        Json::EmptyObject().Set("appVariable", Json::List({AppVariableRow("灯1", 1, 263), AppVariableRow("灯2", 1)})));
    Load();
    QuilletData::CAppVariable lamp;
    ASSERT_TRUE(store->FindAppVariable("灯1", lamp));
    EXPECT_EQ(lamp.deviceConfigure, 0);
    ASSERT_TRUE(store->FindAppVariable("灯2", lamp));
    EXPECT_EQ(lamp.deviceConfigure, 7);
}

// Each refused value of each row is reported, in table order: a light whose
// device type came as a text is no light, but not without a word.
TEST_F(SHDataTest, EveryRefusedValueOfTheApplicationVariablesIsReported)
{
    Tables(Json::EmptyObject().Set(
        "appVariable", Json::List({AppVariableRow("灯1", 1).Set("loadDeviceType", "32513"), AppVariableRow("灯2", 1),
                                   AppVariableRow("灯3", 1, -1)
                                       .Set("regionNo", Json::Written("1.0"))
                                       .Set("deviceFunctionCode", Json::Written("[1]"))})));
    Load();
    // One fault ends neither the row nor the table: 灯3 gives three messages after the one for 灯1.
    // Within a row they follow a fixed order, deviceConfigure, regionNo, deviceFunctionCode.
    const std::vector<std::string> expected = {
        "表<appVariable>数据错误：变量<灯1>的loadDeviceType<\"32513\">不是整数",
        "表<appVariable>数据错误：变量<灯3>的deviceConfigure<-1>不在0到255之间",
        "表<appVariable>数据错误：变量<灯3>的regionNo<1.0>不是整数",
        "表<appVariable>数据错误：变量<灯3>的deviceFunctionCode<[1]>不是整数",
    };
    EXPECT_EQ(TextsAt(log(), ErrorLevel), expected);
    QuilletData::CAppVariable lamp;
    // Unlike a row with a refused name, a row with a refused number stays in the map and can be
    // found. Only the member is lost, and without its device type 灯1 no longer counts as a light,
    // while the untouched 灯2 does.
    ASSERT_TRUE(store->FindAppVariable("灯1", lamp));
    EXPECT_FALSE(lamp.IsLight());
    ASSERT_TRUE(store->FindAppVariable("灯2", lamp));
    EXPECT_TRUE(lamp.IsLight());
}

// Tables of the wrong shape are each reported, and the loading goes on with
// the others: the groups hold their tables in name order.
TEST_F(SHDataTest, EveryTableThatIsNoJsonArrayIsReportedByName)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", "[]")
               .Set("languageElementConfig", Json::EmptyObject())
               .Set("regionConfig", Json::List({RegionRow(1, "一楼", 0)}))
               .Set("scenePageConfig", 5)
               .Set("userElementConfig", Json::Written("null")));
    // This text breaks off in the middle of a row. It is filed under a name that Tables has
    // already used and must still give only one message.
    TableValue("languageElementConfig", new BasicData("[{\"Ordinal\":1,"));
    Settings({{"LightMax", "4"}});
    Load();

    // A text, broken JSON, a number and a null get the same message, so the table's name is all
    // that tells them apart.
    const std::vector<std::string> expected = {"表<appVariable>数据错误", "表<languageElementConfig>数据错误",
                                               "表<scenePageConfig>数据错误", "表<userElementConfig>数据错误"};
    EXPECT_EQ(TextsAt(log(), ErrorLevel), expected);
    for (const CompileMessageInfo& message : MessagesAt(log(), ErrorLevel)) {
        EXPECT_EQ(message.msgCode, 2005);
        // Rebuilds the text from the keyword, so the two cannot name different tables.
        EXPECT_EQ(message.text, "表<" + message.keywords.items.at("tableName") + ">数据错误");
    }
    // regionConfig lies between faulty tables and the settings come after all of them; both being
    // read shows that the loading did not stop on the way.
    EXPECT_EQ(store->Regions.size(), 1u);
    EXPECT_EQ(store->LightMax, 4);
}

// A table whose value is not valid, or a repeated user element, ends the
// loading: what comes after it (the other tables in name order, the
// settings) is not read, and the checks run on what was read.
TEST_F(SHDataTest, AnInvalidValueOrARepeatedUserElementEndsTheLoading)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("灯1", 1)}))
               .Set("languageElementConfig", Json::List())
               .Set("regionConfig", Json::List({RegionRow(1, "一楼", 0)}))
               .Set("userElementConfig", Json::List({ElementRow(1, "甲", "a")})));
    // A BasicData made without a value is the invalid one. The broken text of the test above is a
    // valid value with bad content, which is only reported and does not stop the loading.
    TableValue("languageElementConfig", new BasicData());
    Settings({{"LightMax", "4"}});
    Load();
    ExpectOnlyError(log(), {2005, "表<languageElementConfig>数据错误", {{"tableName", "languageElementConfig"}}});
    // appVariable comes before languageElementConfig by name and has been read. regionConfig and
    // userElementConfig come after it, and the settings after those, so their maps are empty and
    // LightMax is 0, not 4.
    EXPECT_EQ(store->AppVariables.size(), 1u);
    EXPECT_TRUE(store->Regions.empty());
    EXPECT_TRUE(store->UserElements.empty());
    EXPECT_EQ(store->LightMax, 0);

    // The second half needs another store, since the invalid value would end the loading before
    // userElementConfig is reached. Tables and Settings serve the fixture's store, so the values
    // are filed by hand here.
    Data again;
    again.GetLanguageDebug()->SetOutputCallback(nullptr);
    again.AddCustomObject(
        ParameterKeys::AppParameterDataLc, "userElementConfig",
        new BasicData(
            Json::List({ElementRow(1, "甲", "a"), ElementRow(2, "甲", "b"), ElementRow(3, "乙", "c")}).Text()));
    again.AddCustomObject(ParameterKeys::SystemParameterDataLc, ParameterKeys::CompileConfigure,
                          new BasicData(project::Configuration({{"LightMax", "4"}}).Text()));
    SHData shData(&again);
    // The first 甲 keeps its value "a". 乙 is faultless but stands behind the repeat, so it is never
    // read.
    EXPECT_EQ(shData.UserElements, (ISHData::UserElementMap{{"甲", "a"}}));
    EXPECT_EQ(shData.LightMax, 0);
}

// An invalid compile configuration ends the loading without a message.
TEST_F(SHDataTest, AnInvalidConfigurationValueIsPassedOverSilently)
{
    data.AddCustomObject(ParameterKeys::SystemParameterDataLc, ParameterKeys::CompileConfigure, new BasicData());
    Load();
    EXPECT_TRUE(log().GetMessages().empty());
    // This time there is a value, but its text is not the JSON that a configuration is written in.
    // The 5 must not get through, and again nothing is reported.
    data.AddCustomObject(ParameterKeys::SystemParameterDataLc, ParameterKeys::CompileConfigure,
                         new BasicData("LightMax=5"));
    Load();
    EXPECT_TRUE(log().GetMessages().empty());
    EXPECT_EQ(store->LightMax, 0);
}

// The first failing check ends the checks: the maps after it stay empty and
// the regions get no paths.
TEST_F(SHDataTest, TheFirstFailingCheckEndsTheChecks)
{
    Tables(Json::EmptyObject()
               .Set("appVariable", Json::List({AppVariableRow("灯1", 2)}))
               .Set("regionConfig",
                    Json::List({RegionRow(1, "一楼", 0), RegionRow(2, "客厅", 1), RegionRow(1, "二楼", 0)}))
               .Set("languageElementConfig", Json::List({ElementRow(1, "春节")}))
               .Set("scenePageConfig", Json::List({ScenePageRow(1, "影院")})));
    Load();
    // The third region row repeats ordinal 1, and this is the only fault in the tables.
    EXPECT_EQ(MessagesAt(log(), ErrorLevel).size(), 1u);
    EXPECT_EQ(store->AppVariables.size(), 1u);
    // 二楼 is dropped as the repeat, while the two rows before it stay in the map.
    EXPECT_EQ(store->Regions.size(), 2u);
    // Both of the next tables are faultless. Their maps are empty only because the check of the
    // regions comes before them.
    EXPECT_TRUE(store->LanguageElements.empty());
    EXPECT_TRUE(store->ScenePages.empty());
    EXPECT_EQ(store->Regions.at("客厅").front().path, "");
    QuilletData::CAppVariable lamp;
    // The full form needs the region's path, which was never set. 客厅.灯1 is still found, through
    // the region's own name and the region number 2 in the device's row.
    EXPECT_FALSE(store->FindAppVariable("一楼.客厅.灯1", lamp));
    EXPECT_TRUE(store->FindAppVariable("客厅.灯1", lamp));

    // Now the regions are in order and the fault lies one check further on, in the ordinals of the
    // language elements.
    Tables(Json::EmptyObject()
               .Set("regionConfig", Json::List({RegionRow(1, "一楼", 0)}))
               .Set("languageElementConfig", Json::List({ElementRow(1, "春节"), ElementRow(1, "国庆")})));
    Load();
    EXPECT_EQ(store->LanguageElements, (ISHData::OrdinalMap{{"春节", 1}}));
    EXPECT_TRUE(store->ScenePages.empty());
    // The regions passed their own check, yet 一楼 has no path: paths are given only after the
    // language elements have passed too.
    EXPECT_EQ(store->Regions.at("一楼").front().path, "");
}

TEST(SHDataWithoutStore, StaysEmpty)
{
    // Without a store there is nothing to load, and the object must still be usable: its maps are
    // empty, and each query answers with an empty result or false instead of reaching through the
    // null pointer.
    SHData shData(nullptr);
    EXPECT_TRUE(shData.AppVariables.empty());
    EXPECT_TRUE(shData.Regions.empty());
    EXPECT_TRUE(shData.GetValueNames().empty());
    EXPECT_TRUE(shData.FindRegions("一楼").empty());
    EXPECT_TRUE(shData.DeviceActionTexts("窗帘打开").empty());
    QuilletData::CAppVariable lamp;
    EXPECT_FALSE(shData.FindAppVariable("一楼.灯1", lamp));
}

}  // namespace
