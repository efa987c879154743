/*
 * Reads the records of a project from JSON and checks what they hold afterwards. Most cases make a
 * round trip: a record is filled from one text, written back, and the result compared character by
 * character, which fixes default values, trimming, folding of full-width signs and key order at
 * once. Two further tests look at the fields directly, for the type id derived from a type name
 * and for the independence of copies.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/ClassData.h"
#include "model/CompileConfigure.h"
#include "model/FunctionInstance.h"
#include "model/Logic.h"
#include "model/LogicObjectItem.h"
#include "model/LogicSrc.h"
#include "model/ObjectData.h"
#include "model/VariableInstance.h"

namespace {

using namespace ORLIX::RapidJsonHelper;

// Reads one record of type T from the text and writes it back.
template <typename T>
std::string Reread(const std::string& json)
{
    T record;
    // Reading succeeds for JSON that is not an object too: "[1]" and "7" return true and leave the
    // record at its defaults. The check is not fatal, so the record is still written and compared.
    EXPECT_TRUE(record.FromJsonString(json)) << json;
    return record.ToJsonString();
}

// The function pointer hides the record type, so that instances of Reread for different records
// fit in one table. The written text is compared whole, so a change of key order or a stray blank
// fails the case.
struct RecordCase {
    std::string (*reread)(const std::string&);
    const char* json;
    const char* written;
};

// Defaults, markers, clean-up and key order of every record of the project input.
TEST(ProjectRecords, ReadDefaultsMarkersAndCleanUpThenWriteTheirKeysInOrder)
{
    // An absent or null text becomes "lc_str_null" and a value of another type "lc_str_invalid". A
    // number that is absent or no 32-bit integer becomes -2147483648, the smallest int32: this
    // covers "3" in quotes, 5.0, and 3000000000, which exceeds 2147483647. A list of the wrong
    // type is read as empty, but an element of the wrong type in a list of records stays as a
    // record of defaults, so the count of elements is kept.
    const RecordCase cases[] = {
        {Reread<ClassData>, "{}",
         R"({"classId":-2147483648,"className":"lc_str_null","parentClassName":"lc_str_null","fieldList":[]})"},
        {Reread<ClassData>, R"({"classId":"3","className":7,"parentClassName":null,"fieldList":{}})",
         R"({"classId":-2147483648,"className":"lc_str_invalid","parentClassName":"lc_str_null","fieldList":[]})"},
        {Reread<ClassData>, R"({"fieldList":[3],"classId":3,"className":"  A B  ","parentClassName":" 父类 "})",
         R"({"classId":3,"className":"A B","parentClassName":"父类",)"
         R"("fieldList":[{"name":"lc_str_null","className":"lc_str_null"}]})"},
        // A record given as no object keeps its defaults.
        {Reread<ClassData>, "[1]",
         R"({"classId":-2147483648,"className":"lc_str_null","parentClassName":"lc_str_null","fieldList":[]})"},
        {Reread<ClassFieldAttr>, R"({"name":" 亮度 ","className":" int8 ","typePath":"x"})",
         R"({"name":"亮度","className":"int8"})"},
        {Reread<ObjectData>, R"({"objectId":5.0,"objectName":" 灯 ","className":" Lamp "})",
         R"({"objectId":-2147483648,"objectName":"灯","className":"Lamp"})"},
        // The key and the default value keep their spaces; full-width comma, equals and minus signs of the
        // value description are folded, full-width brackets are not.
        {Reread<VariableInstance>,
         R"({"objectId":-3,"variableName":" v ","variableKey":" k ","eventType":2,"dataType":" int8 ",)"
         R"("valueDescription":" ［－5，5］ ","defaultValue":" 1 "})",
         R"({"objectId":-3,"variableName":"v","variableKey":" k ","eventType":2,"dataType":"int8",)"
         R"("valueDescription":"［-5,5］","defaultValue":" 1 "})"},
        {Reread<VariableInstance>, R"({"valueDescription":"[a＝1，b＝2]","eventType":3000000000})",
         R"({"objectId":-2147483648,"variableName":"lc_str_null","variableKey":"lc_str_null",)"
         R"("eventType":-2147483648,"dataType":"lc_str_null","valueDescription":"[a=1,b=2]",)"
         R"("defaultValue":"lc_str_null"})"},
        // Only the function name is trimmed; a parameter's description is not folded.
        {Reread<FunctionInstance>,
         R"({"isSynchronize":0,"objectId":2,"fullName":" o.f ","functionName":" f ","functionKey":" k ",)"
         R"("className":" -2 ","returnDataType":" int32 ","paramList":[{"dataType":" int8 ",)"
         R"("valueDescription":" [0，1] "},"x"]})",
         R"({"objectId":2,"fullName":" o.f ","functionName":"f","functionKey":" k ","className":" -2 ",)"
         R"("returnDataType":" int32 ","paramList":[{"dataType":"int8","valueDescription":"[0，1]"},)"
         R"({"dataType":"lc_str_null","valueDescription":"lc_str_null"}],"isSynchronize":0})"},
        {Reread<CField>, R"({"dataType":true,"valueDescription":[]})",
         R"({"dataType":"lc_str_invalid","valueDescription":"lc_str_invalid"})"},
        {Reread<LogicSrc>, R"({"no":3,"logic":"  a＞1，b：c  "})", R"({"no":3,"logic":"a>1,b:c"})"},
        {Reread<LogicSrc>, R"({"no":"3","logic":12})", R"({"no":-2147483648,"logic":"lc_str_invalid"})"},
        // "tableName" and "logicDes" are not read.
        {Reread<Logic>,
         R"({"no":1,"tableNo":2,"tableName":"T","logicDes":"a@b","status":3,"trueNextStatus":4,)"
         R"("falseNextStatus":5,"trueSequence":"  s1 ","falseSequence":" "})",
         R"({"no":1,"tableNo":2,"tableName":"","logicDes":"","status":3,"trueNextStatus":4,)"
         R"("falseNextStatus":5,"trueSequence":"s1","falseSequence":""})"},
        {Reread<Logic>, "7",
         R"({"no":-2147483648,"tableNo":-2147483648,"tableName":"","logicDes":"","status":-2147483648,)"
         R"("trueNextStatus":-2147483648,"falseNextStatus":-2147483648,"trueSequence":"lc_str_null",)"
         R"("falseSequence":"lc_str_null"})"},
        {Reread<CompileConfigure>, R"({"name":" VMFileType ","description":" 2 "})",
         R"({"description":"2","name":"VMFileType"})"},
        {Reread<CompileConfigure>, "{}", R"({"description":"lc_str_null","name":"lc_str_null"})"},
        // Only strings count among the names, untrimmed.
        {Reread<LogicObjectItem>, R"({"logicNo":4,"objectList":[" a ",1,null,"b",["c"]]})",
         R"({"logicNo":4,"objectList":[" a ","b"]})"},
        {Reread<LogicObjectItem>, R"({"logicNo":null,"objectList":"a"})", R"({"logicNo":-2147483648,"objectList":[]})"},
    };
    // Comparing a std::string with a C string compares contents. The input is printed because the
    // rows have no names.
    for (const RecordCase& c : cases)
        EXPECT_EQ(c.reread(c.json), c.written) << c.json;
}

struct FieldTypeCase {
    const char* json;
    int32_t dataTypeId;
};

// The id is looked up after trimming and with case kept, so " double " gives 12 while "Int32"
// gives 0. An unknown, empty, null or absent name shares id 0 with "unknow", so the id alone
// cannot tell these cases apart.
TEST(ProjectRecords, FieldTakesTheTypeIdOfItsTrimmedTypeName)
{
    const FieldTypeCase cases[] = {
        {R"({"dataType":"int32"})", 7},  {R"({"dataType":" double "})", 12},
        {R"({"dataType":"array"})", 15}, {R"({"dataType":"Int32"})", 0},
        {R"({"dataType":"unknow"})", 0}, {R"({"dataType":null})", 0},
        {R"({"dataType":""})", 0},       {"{}", 0},
    };
    for (const FieldTypeCase& c : cases) {
        CField field;
        // Fatal on purpose of the checks below: after a failed read the id would say nothing about
        // the type name.
        ASSERT_TRUE(field.FromJsonString(c.json));
        EXPECT_EQ(field.dataTypeId, c.dataTypeId) << c.json;
        EXPECT_EQ(field.descriptionKind, 0) << c.json;  // the description is parsed later
    }
}

// Changes the copy after it was made and looks at the original. If the two shared their parameter
// list, the original's parameter would turn into "uint8" as well.
TEST(ProjectRecords, CopiesAreDeep)
{
    FunctionInstance function;
    ASSERT_TRUE(function.FromJsonString(R"({"functionName":"f","paramList":[{"dataType":"int8"}]})"));
    FunctionInstance copy(function);
    // The element inside the list is changed, not the list itself, since only that shows whether
    // the elements were copied too.
    copy.paramList.items[0].dataType = "uint8";
    copy.functionName = "g";
    EXPECT_EQ(function.paramList.items[0].dataType, "int8");
    EXPECT_EQ(function.functionName, "f");
}

}  // namespace
