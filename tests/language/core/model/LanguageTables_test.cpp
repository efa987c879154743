/*
 * Checks reading a whole project document from JSON and writing it back. The fixture tests load
 * one small project, compare the written text with a stored one, and look at values the text does
 * not show. The parameter groups are held as JSON texts by key, so their tables are parsed in a
 * second step from the stored entry. The remaining tests give short documents in the wrong shape,
 * or texts that do not parse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProjectFiles.h"
#include "model/CompileConfigure.h"
#include "model/GlobalServices.h"
#include "model/LanguageTables.h"
#include "model/LogicObjectItem.h"
#include "store/PlanarTableMap.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

// A fixture file (UTF-8) as the system sees it: in GBK, without the final line
// break.
std::string ReadFixture(const char* name)
{
    // Trailing line breaks go one character at a time, so both LF and CRLF endings are removed;
    // the comparison with written JSON would fail on them.
    std::string utf8 = ReadFixtureFile(name);
    while (!utf8.empty() && (utf8.back() == '\n' || utf8.back() == '\r'))
        utf8.pop_back();
    EXPECT_FALSE(utf8.empty()) << name;
    return GlobalCodeConvert->Utf8ToAnsi(utf8);
}

class SmallProject : public testing::Test {
protected:
    // A failed assertion here keeps the test body from running on a half-read document.
    void SetUp() override { ASSERT_TRUE(tables.FromJsonString(ReadFixture("small_project.json"))); }

    LanguageTables tables;
};

TEST_F(SmallProject, WritesEveryTableCleanedUpAndTheParameterGroupsAsAnEmptyObject)
{
    const std::string written = tables.ToJsonString();
    EXPECT_EQ(written, ReadFixture("small_project_written.json"));

    // What was written reads back to the same document.
    LanguageTables again;
    ASSERT_TRUE(again.FromJsonString(written));
    // Writing is stable: cleaning up happens on the first pass, and a second pass finds nothing
    // more to change.
    EXPECT_EQ(again.ToJsonString(), written);
}

// A field whose key is absent or not read keeps its default: numbers here hold lc_int_missing, the
// attribute path is empty and the mark is false. These have to be checked on the objects
// themselves.
TEST_F(SmallProject, KeepsWhatTheJsonDoesNotCarry)
{
    ASSERT_EQ(tables.objectList.items.size(), 2u);
    EXPECT_EQ(tables.objectList.items[1].classId, lc_int_missing);  // "classId" is no key of an object row
    EXPECT_EQ(tables.classList.items[1].fieldList.items[0].attributePath, "");
    EXPECT_EQ(tables.variableList.items[0].variableId, lc_int_missing);
    ASSERT_EQ(tables.functionList.items.size(), 1u);
    const FunctionInstance& function = tables.functionList.items[0];
    EXPECT_EQ(function.functionId, lc_int_missing);
    ASSERT_EQ(function.paramList.items.size(), 2u);
    EXPECT_EQ(function.paramList.items[0].dataTypeId, 7);
    EXPECT_EQ(function.paramList.items[1].dataTypeId, 0);  // "int" is no type name
    EXPECT_FALSE(tables.statusMachineObject.items.at("T1").items[0].GetExtraValue());
}

// The JSON type of a group decides how it is held: an array fills bytes, an object fills entries.
TEST_F(SmallProject, HoldsTheParameterGroupsAsJsonTextsAndBytes)
{
    const ParameterData& groups = tables.parameterData;
    EXPECT_EQ(groups.appParameterDataVm.kind, ParameterDataParent::ArrayKind);
    EXPECT_EQ(groups.appParameterDataVm.bytes, (std::vector<unsigned char>{1, 2, 255}));
    // -1 means that no element failed to be a byte.
    EXPECT_EQ(groups.appParameterDataVm.invalidByteIndex, -1);

    // Each value is kept as JSON text, so the number 10 becomes "10" while a string keeps its
    // quotes.
    EXPECT_EQ(groups.appParameterDataLc.kind, ParameterDataParent::ObjectKind);
    EXPECT_EQ(groups.appParameterDataLc.entries,
              (std::map<std::string, std::string>{{"LightMax", "10"}, {"appVariable", "[]"}, {"name", "\"灯\""}}));

    const auto& system = groups.systemParameterDataLc.entries;
    ASSERT_EQ(system.count("compileConfigure"), 1u);
    EXPECT_EQ(system.at("macroData"), "[]");

    // The entry is still plain text at this point; parsing it as an array gives the rows.
    JsonArray<CompileConfigure> configuration;
    ASSERT_TRUE(configuration.FromJsonString(system.at("compileConfigure")));
    ASSERT_EQ(configuration.items.size(), 2u);
    EXPECT_EQ(configuration.items[0].name, "VMFileType");
    EXPECT_EQ(configuration.items[0].description, "1");

    JsonArray<LogicObjectItem> relations;
    ASSERT_TRUE(relations.FromJsonString(system.at("logicObjectRelated")));
    ASSERT_EQ(relations.items.size(), 1u);
    EXPECT_EQ(relations.items[0].logicNo, 1);
    EXPECT_EQ(relations.items[0].objectList.items, (std::vector<std::string>{"客厅灯", "ac"}));

    JsonArray<PlanarTable> planarTables;
    ASSERT_TRUE(planarTables.FromJsonString(groups.systemParameterDataVm.entries.at("planarTables")));
    PlanarTableMap map;
    BuildPlanarTableMap(map, planarTables);
    std::string message;
    // Starts at -1, so that the 0 expected below must have been written by the call.
    int32_t number = -1;
    ASSERT_TRUE(GetPlanarTableCell(map, "表1", 0, 1, true, message, number)) << message;
    EXPECT_EQ(number, 0);
    EXPECT_EQ(map.items.at("表1").tableData.items[0].items[0].value, "开");
    // The same lookup with the indexes exchanged is refused: 0, 1 is a readable number cell here,
    // 1, 0 is not.
    EXPECT_FALSE(GetPlanarTableCell(map, "表1", 1, 0, true, message, number));
}

struct DocumentCase {
    const char* json;
    const char* written;
};

TEST(LanguageTables, ReadsOnlyTablesOfTheRightShape)
{
    // What a document without usable tables is written as: every key is present, each with an
    // empty array or object.
    const char* const empty =
        R"({"classList":[],"objectList":[],"variableList":[],"functionList":[],"statusMachineObject":{},)"
        R"("logicList":[],"parameterData":{}})";
    // A root that is no object, a table of the wrong type and a key that differs by case or a
    // trailing blank are passed over without an error. Defaults show in the output as -2147483648
    // and lc_str_null.
    const DocumentCase cases[] = {
        {"{}", empty},
        {"[]", empty},
        {"5", empty},
        {R"({"classList":{},"objectList":null,"logicList":"x","statusMachineObject":[]})", empty},
        {R"({"ClassList":[{}],"logicList ":[{}]})", empty},
        // A key given twice reads both lists.
        {R"({"logicList":[{"no":1,"logic":"a"}],"logicList":[{"no":2,"logic":"b"}]})",
         R"({"classList":[],"objectList":[],"variableList":[],"functionList":[],"statusMachineObject":{},)"
         R"("logicList":[{"no":1,"logic":"a"},{"no":2,"logic":"b"}],"parameterData":{}})"},
        // Wrongly typed elements become rows of defaults.
        {R"({"objectList":[7]})",
         R"({"classList":[],"objectList":[{"objectId":-2147483648,"objectName":"lc_str_null",)"
         R"("className":"lc_str_null"}],"variableList":[],"functionList":[],"statusMachineObject":{},)"
         R"("logicList":[],"parameterData":{}})"},
        // Of two tables with one name the later stands; a null table adds nothing, an object one no rows.
        {R"({"statusMachineObject":{"T":[{"no":1}],"T":[{"no":2}],"N":null,"O":{"no":3}}})",
         R"({"classList":[],"objectList":[],"variableList":[],"functionList":[],"statusMachineObject":{"O":[],)"
         R"("T":[{"no":2,"tableNo":-2147483648,"tableName":"","logicDes":"","status":-2147483648,)"
         R"("trueNextStatus":-2147483648,"falseNextStatus":-2147483648,"trueSequence":"lc_str_null",)"
         R"("falseSequence":"lc_str_null"}]},"logicList":[],"parameterData":{}})"},
    };
    for (const DocumentCase& c : cases) {
        LanguageTables tables;
        // True only says that the text parsed; even 5 or [] succeeds, so the written form has to
        // show what was read.
        ASSERT_TRUE(tables.FromJsonString(c.json)) << c.json;
        EXPECT_EQ(tables.ToJsonString(), c.written) << c.json;
    }
}

TEST(LanguageTables, UnparsableTextLeavesTheDocumentUntouched)
{
    // The last two texts begin well and break later, at a second root value and at a comma before
    // the closing bracket. Reading must not apply the good part first.
    for (const char* text : {"", " ", "{", R"({"classList":[]} {})", R"({"classList":[{"classId":1},]})"}) {
        LanguageTables tables;
        // One row placed beforehand tells an untouched document from one that was cleared or added
        // to.
        tables.logicList.items.emplace_back();
        EXPECT_FALSE(tables.FromJsonString(text)) << text;
        EXPECT_EQ(tables.logicList.items.size(), 1u) << text;
    }
}

}  // namespace
