#include <gtest/gtest.h>

#include <string>

#include "CAppVariable.h"
#include "CCompilerConfig.h"
#include "CLanguageElementConfig.h"
#include "CRegionConfig.h"
#include "CScenePageConfig.h"
#include "CUserElementConfig.h"
#include "rapidjsonhelper/JsonArray.h"

namespace {

using namespace ORLIX::RapidJsonHelper;
using namespace QuilletData;

// Reads one record of type T from the text and writes it back.
template <typename T> std::string Reread(const std::string& json)
{
    T record;
    EXPECT_TRUE(record.FromJsonString(json)) << json;
    return record.ToJsonString();
}

struct RecordCase {
    std::string (*reread)(const std::string&);
    std::string json;
    std::string written;
};

TEST(QuilletRecords, ReadTheirKeysAndWriteThemInOrder)
{
    const std::string unsetVariable =
        R"({"deviceConfigure":0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648,)"
        R"("deviceFunctionCode":-2147483648})";
    const RecordCase cases[] = {
        {Reread<CAppVariable>,
         R"({"name":"灯1","regionNo":3,"deviceFunctionCode":12,"loadDeviceType":32513,"deviceConfigure":7})",
         R"({"deviceConfigure":7,"loadDeviceType":32513,"name":"灯1","regionNo":3,"deviceFunctionCode":12})"},
        {Reread<CAppVariable>, "{}", unsetVariable},
        // Only integers that fit 32 bits; texts only from strings.
        {Reread<CAppVariable>,
         R"({"regionNo":3.0,"loadDeviceType":"3","deviceFunctionCode":2147483648,"name":5})", unsetVariable},
        {Reread<CAppVariable>, R"({"regionNo":-2147483648,"name":null,"deviceConfigure":255})",
         R"({"deviceConfigure":255,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648,)"
         R"("deviceFunctionCode":-2147483648})"},
        // Keys are matched exactly, case included; a key given twice keeps
        // its later value.
        {Reread<CAppVariable>, R"({"Name":"灯1","RegionNo":3,"DeviceConfigure":7})", unsetVariable},
        {Reread<CAppVariable>, R"({"regionNo":1,"name":"甲","regionNo":2,"name":"乙"})",
         R"({"deviceConfigure":0,"loadDeviceType":-2147483648,"name":"乙","regionNo":2,)"
         R"("deviceFunctionCode":-2147483648})"},
        {Reread<CAppVariable>, R"({"name":"a\u0000b"})",
         R"({"deviceConfigure":0,"loadDeviceType":-2147483648,"name":"a","regionNo":-2147483648,)"
         R"("deviceFunctionCode":-2147483648})"},
        {Reread<CAppVariable>, "[1]", unsetVariable},
        {Reread<CLanguageElementConfig>, R"({"Description":"法定","Type":"假日","Name":"国庆","Ordinal":3})",
         R"({"Ordinal":3,"Name":"国庆","Type":"假日","Description":"法定"})"},
        {Reread<CLanguageElementConfig>, R"({"ordinal":3,"Name":7})",
         R"({"Ordinal":-2147483648,"Name":"","Type":"","Description":""})"},
        {Reread<CUserElementConfig>,
         R"({"Description":"客厅灯1,客厅灯2","Name":"客厅灯","Ordinal":1,"Type":"t"})",
         R"({"Ordinal":1,"Name":"客厅灯","Type":"t","Description":"客厅灯1,客厅灯2"})"},
        {Reread<CScenePageConfig>, R"({"Name":"影院","Ordinal":2})", R"({"Ordinal":2,"Name":"影院"})"},
        {Reread<CScenePageConfig>, "{}", R"({"Ordinal":-2147483648,"Name":""})"},
        {Reread<CRegionConfig>, R"({"ParentRegionNo":1,"Name":"客厅","Ordinal":2})",
         R"({"Ordinal":2,"Name":"客厅","ParentRegionNo":1})"},
        {Reread<CRegionConfig>, R"({"ParentRegionNo":"1","Name":["客厅"]})",
         R"({"Ordinal":-2147483648,"Name":"","ParentRegionNo":-2147483648})"},
        {Reread<CCompilerConfig>, R"({"description":"5","name":"LightMax"})",
         R"({"name":"LightMax","description":"5"})"},
        {Reread<CCompilerConfig>, R"({"description":5})", R"({"name":"","description":""})"},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(c.reread(c.json), c.written) << c.json;
}

// A device kind outside one byte is refused whole rather than cut to its low
// bits (263 would read as 7, a light); absent or null reads as 0.
TEST(QuilletRecords, DeviceConfigureOutsideOneByteIsRefusedAndReadsAsZero)
{
    const struct {
        std::string json;
        int value;
        std::string refused;
    } cases[] = {
        {R"({"name":"灯1"})", 0, ""},
        {R"({"deviceConfigure":null})", 0, ""},
        {R"({"deviceConfigure":0})", 0, ""},
        {R"({"deviceConfigure":7})", 7, ""},
        {R"({"deviceConfigure":255})", 255, ""},
        {R"({"deviceConfigure":263})", 0, "263"},
        {R"({"deviceConfigure":256})", 0, "256"},
        {R"({"deviceConfigure":-1})", 0, "-1"},
        {R"({"deviceConfigure":4294967303})", 0, "4294967303"},
        {R"({"deviceConfigure":7.5})", 0, "7.5"},
        {R"({"deviceConfigure":"7"})", 0, R"("7")"},
        {R"({"deviceConfigure":263,"deviceConfigure":7})", 7, ""},
    };
    for (const auto& c : cases) {
        CAppVariable variable;
        ASSERT_TRUE(variable.FromJsonString(c.json));
        EXPECT_EQ(variable.deviceConfigure, c.value) << c.json;
        EXPECT_EQ(variable.refusedDeviceConfigure, c.refused) << c.json;
    }
}

TEST(QuilletRecords, TablesReadOnlyArraysAndAppend)
{
    JsonArray<CRegionConfig> table;
    ASSERT_TRUE(table.FromJsonString("[]"));
    EXPECT_TRUE(table.items.empty());
    ASSERT_TRUE(table.FromJsonString(R"({"Ordinal":1,"Name":"一楼","ParentRegionNo":0})"));
    EXPECT_TRUE(table.items.empty());

    ASSERT_TRUE(table.FromJsonString(R"([1,{"Ordinal":1,"Name":"一楼","ParentRegionNo":0}])"));
    ASSERT_TRUE(table.FromJsonString(R"([{"Ordinal":2,"Name":"客厅","ParentRegionNo":1}])"));
    EXPECT_EQ(table.ToJsonString(), R"([{"Ordinal":-2147483648,"Name":"","ParentRegionNo":-2147483648},)"
                                    R"({"Ordinal":1,"Name":"一楼","ParentRegionNo":0},)"
                                    R"({"Ordinal":2,"Name":"客厅","ParentRegionNo":1}])");

    EXPECT_FALSE(table.FromJsonString("[{"));
    EXPECT_EQ(table.items.size(), 3u);
}

}  // namespace
