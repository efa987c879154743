#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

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
template <typename T>
std::string Reread(const std::string& json)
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
        {Reread<CAppVariable>, R"({"regionNo":3.0,"loadDeviceType":"3","deviceFunctionCode":2147483648,"name":5})",
         unsetVariable},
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
        {Reread<CUserElementConfig>, R"({"Description":"客厅灯1,客厅灯2","Name":"客厅灯","Ordinal":1,"Type":"t"})",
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

// An integer member refuses a value it cannot take rather than cut it to its
// low bits (a "deviceConfigure" 263 would read as 7, a light) or drop it
// without a word (a "loadDeviceType" "32513" would make a light none); the
// member then reads as unset, "deviceConfigure" as 0. Absent or null is no
// refusal.
TEST(QuilletRecords, IntegerMembersRefuseValuesTheyCannotTake)
{
    struct Refusal {
        std::string key;
        std::string json;
        bool integer;
        int32_t least;
        int32_t greatest;
        bool operator==(const Refusal& other) const
        {
            return key == other.key && json == other.json && integer == other.integer && least == other.least &&
                   greatest == other.greatest;
        }
    };
    const auto byte = [](const std::string& json, bool integer) {
        return Refusal{"deviceConfigure", json, integer, 0, 255};
    };
    const auto int32 = [](const std::string& key, const std::string& json, bool integer) {
        return Refusal{key, json, integer, INT32_MIN, INT32_MAX};
    };
    const struct {
        std::string json;
        std::string written;
        std::vector<Refusal> refused;
    } cases[] = {
        {R"({"name":"灯1"})", R"(0,"loadDeviceType":-2147483648,"name":"灯1","regionNo":-2147483648)", {}},
        {R"({"deviceConfigure":null,"loadDeviceType":null,"regionNo":null})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {}},
        {R"({"deviceConfigure":0,"loadDeviceType":-2147483648,"regionNo":2147483647})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":2147483647)",
         {}},
        {R"({"deviceConfigure":255})", R"(255,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)", {}},
        {R"({"deviceConfigure":263})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {byte("263", true)}},
        {R"({"deviceConfigure":256})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {byte("256", true)}},
        {R"({"deviceConfigure":-1})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {byte("-1", true)}},
        {R"({"deviceConfigure":4294967303})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {byte("4294967303", true)}},
        {R"({"deviceConfigure":7.5})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {byte("7.5", false)}},
        {R"({"deviceConfigure":"7"})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {byte(R"("7")", false)}},
        {R"({"deviceConfigure":true})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {byte("true", false)}},
        {R"({"deviceConfigure":7,"loadDeviceType":"32513","name":"灯1","regionNo":3})",
         R"(7,"loadDeviceType":-2147483648,"name":"灯1","regionNo":3)",
         {int32("loadDeviceType", R"("32513")", false)}},
        {R"({"regionNo":3.0,"loadDeviceType":2147483648,"deviceFunctionCode":[1]})",
         R"(0,"loadDeviceType":-2147483648,"name":"","regionNo":-2147483648)",
         {int32("regionNo", "3.0", false), int32("loadDeviceType", "2147483648", true),
          int32("deviceFunctionCode", "[1]", false)}},
        // A member given twice is read twice: only the later copy's refusal
        // stands.
        {R"({"deviceConfigure":263,"deviceConfigure":7,"regionNo":1,"regionNo":{}})",
         R"(7,"loadDeviceType":-2147483648,"name":"","regionNo":1)",
         {int32("regionNo", "{}", false)}},
    };
    for (const auto& c : cases) {
        CAppVariable variable;
        ASSERT_TRUE(variable.FromJsonString(c.json));
        const std::string written = variable.ToJsonString();
        EXPECT_EQ(written.substr(0, written.find(",\"deviceFunctionCode\"")), R"({"deviceConfigure":)" + c.written)
            << c.json;
        std::vector<Refusal> refused;
        for (const CAppVariable::RefusedValue& value : variable.refused)
            refused.push_back({value.key, value.json, value.fault == CAppVariable::RefusedValue::OutOfRange,
                               value.least, value.greatest});
        EXPECT_TRUE(refused == c.refused) << c.json;
    }
}

// The refusals of one record read from the text, as "key<json> fault" lines.
template <typename T>
std::string Refusals(const std::string& json)
{
    T record;
    EXPECT_TRUE(record.FromJsonString(json)) << json;
    static const char* const faults[] = {"no integer", "out of range", "no text"};
    std::string lines;
    for (const CConfigRecord::RefusedValue& value : record.refused)
        lines += std::string(value.key) + "<" + value.json + "> " + faults[value.fault] + "\n";
    return lines;
}

// Every member of the rows of every table refuses a value of the wrong JSON
// type, texts as well as integers: a name given as a number would otherwise
// read as empty without a word. Absent and null are no refusal.
TEST(QuilletRecords, EveryMemberOfEveryTableRefusesAValueOfTheWrongType)
{
    const RecordCase cases[] = {
        {Refusals<CAppVariable>, R"({"name":7,"regionNo":1})", "name<7> no text\n"},
        {Refusals<CAppVariable>, R"({"name":null})", ""},
        {Refusals<CRegionConfig>, R"({"Ordinal":"1","Name":["客厅"],"ParentRegionNo":1.5})",
         "Ordinal<\"1\"> no integer\nName<[\"客厅\"]> no text\nParentRegionNo<1.5> no integer\n"},
        {Refusals<CRegionConfig>, R"({"Ordinal":2147483648,"ParentRegionNo":-2147483649})",
         "Ordinal<2147483648> out of range\nParentRegionNo<-2147483649> out of range\n"},
        {Refusals<CRegionConfig>, R"({"Ordinal":null,"Name":null,"ParentRegionNo":null})", ""},
        {Refusals<CScenePageConfig>, R"({"Name":true,"Ordinal":{}})", "Name<true> no text\nOrdinal<{}> no integer\n"},
        {Refusals<CLanguageElementConfig>, R"({"Description":1,"Type":[],"Name":"国庆","Ordinal":"3"})",
         "Description<1> no text\nType<[]> no text\nOrdinal<\"3\"> no integer\n"},
        {Refusals<CUserElementConfig>, R"({"Description":{"a":1},"Name":"客厅灯","Ordinal":1.0,"Type":false})",
         "Description<{\"a\":1}> no text\nOrdinal<1.0> no integer\nType<false> no text\n"},
        // Only the later copy of a member given twice counts.
        {Refusals<CRegionConfig>, R"({"Name":1,"Name":"一楼","Ordinal":2,"Ordinal":"2"})",
         "Ordinal<\"2\"> no integer\n"},
    };
    for (const RecordCase& c : cases)
        EXPECT_EQ(c.reread(c.json), c.written) << c.json;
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
