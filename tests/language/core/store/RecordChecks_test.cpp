/*
 * Reads rows of six tables from JSON and compares the messages their checks log. ReadAndCheck
 * fills a row and hands it to CheckRow, which runs CheckMembers for missing or mistyped members
 * and, only if that passes, Check for the values. The log carries the faults from both stages to
 * the tests, while the returned bool says whether the row passed. The tests cover single faults
 * with their codes and keywords, several faults in one row, sound rows at the edges of the allowed
 * ranges, null texts and the warning about a point.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "Messages.h"
#include "model/ClassData.h"
#include "model/FunctionInstance.h"
#include "model/Logic.h"
#include "model/LogicSrc.h"
#include "model/ObjectData.h"
#include "model/OperatorData.h"
#include "model/VariableInstance.h"

namespace {

// These names serve twice: PlaceOf hands them to CheckMembers, and the expected texts and keywords
// are built from them. Check receives no place from CheckRow, and many of its messages are spelled
// out in full in the cases below.
const std::string Logics = "逻辑语句表";
const std::string Machine = "状态机数据表";
const std::string Classes = "类表";
const std::string Objects = "对象表";
const std::string Variables = "变量表";
const std::string Functions = "函数表";

// The row's place as the loader gives it; here the table's name.
template <typename Row>
std::string PlaceOf()
{
    // The last branch takes every type not named before it, so a new row type without a branch of
    // its own would be reported under the function table's name.
    if constexpr (std::is_same_v<Row, LogicSrc>)
        return Logics;
    else if constexpr (std::is_same_v<Row, Logic>)
        return Machine;
    else if constexpr (std::is_same_v<Row, ClassData>)
        return Classes;
    else if constexpr (std::is_same_v<Row, ObjectData>)
        return Objects;
    else if constexpr (std::is_same_v<Row, VariableInstance>)
        return Variables;
    else
        return Functions;
}

// As the loader does: the members of the row first, then the row.
template <typename Row>
bool CheckRow(Row& row, LanguageDebug& log)
{
    // Values are judged only once the members are known to be there. The statement row "{}" thus
    // reports 5006 for "logic" and does not go on to 3404 for an empty text.
    if (!row.CheckMembers(&log, PlaceOf<Row>()))
        return false;
    // Only class and object rows are handed the operator expression; variable rows refuse names
    // such as "a==b" without being given it here. The branch not taken is discarded when the
    // template is instantiated, so a row type needs only the form of Check it is called with.
    if constexpr (std::is_same_v<Row, ClassData> || std::is_same_v<Row, ObjectData>)
        return row.Check(&log, GetOperatorRegex());
    else
        return row.Check(&log);
}

// Reads the row from JSON and checks it.
template <typename Row>
bool ReadAndCheck(const std::string& json, LanguageDebug& log)
{
    Row row;
    // A member of the wrong type does not make reading fail; it is left for CheckRow to report.
    // EXPECT is needed here because gtest's ASSERT macros return without a value and so do not
    // compile in a function that returns bool.
    EXPECT_TRUE(row.FromJsonString(json)) << json;
    return CheckRow(row, log);
}

struct FaultCase {
    // The instances of ReadAndCheck share one signature whatever their row type, which lets a
    // single table of cases hold rows of all six kinds.
    bool (*check)(const std::string&, LanguageDebug&);
    const char* json;
    ExpectedMessage expected;
};

// Keywords that go with a 5006 message. Under "tableName" stands the whole place of the row,
// including its name once that is read, such as "类表类{A}", and not just the bare table name.
ILanguageDebug::KeywordMap Member(const std::string& table, const std::string& field)
{
    return {{"tableName", table}, {"fieldName", field}};
}

// Expected when a required member is absent, and also when it is there with the wrong type:
// "classId":"1" is a text where a number is needed and gives this message, not the one of
// WrongType.
std::string Missing(const std::string& table, const std::string& field)
{
    return table + "中字段{" + field + "}为空或数据类型错误!";
}

// Expected for a text that may be left out but was given with another type. A class row without
// "parentClassName" passes, null passes too, but "parentClassName":5 gives this message.
std::string WrongType(const std::string& table, const std::string& field)
{
    return table + "中字段{" + field + "}数据类型错误!";
}

// Starts with the closing brace, so a case writes the opening brace and the name in front of it,
// as in "类表中的类名称{Int32" + KeywordRule.
const std::string KeywordRule = "}不能是用户语言关键字——基本数据类型名称、true、false（包括大小写）!";

// A row that passes both stages. Its objectId of -1 lies inside the range for variables, which
// reaches down to -3; -4 is refused with 3020.
const char* const GoodVariable =
    R"({"objectId":-1,"variableName":"v","variableKey":"1","eventType":0,"dataType":"int32","valueDescription":"","defaultValue":"0"})";
// Here className is the text "-1" while objectId is the number -1. Function rows accept an
// objectId down to -2, one less than variable rows do, so -3 gives 3120.
const char* const GoodFunction =
    R"({"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","paramList":[],"isSynchronize":0})";

// Members are reported in an order of the row type's own, not in that of the JSON. In these cases
// the texts come before the numbers: a statement row "{}" names "logic" and only with "logic"
// given does it name "no"; a function row lacking both "returnDataType" and "isSynchronize" names
// the former. A case that is to reach a later member must therefore supply the ones before it. The
// place gains the row's name once that is read, as in "类表类{A}", and a nested entry adds its list
// and index, as in ".fieldList[0]".
TEST(RecordChecks, ReportTheFirstFaultOfARowWithItsMessage)
{
    // Rows with two faults fix the order of the value checks. With "no" -1 and an empty "logic"
    // the row gives 3404, not 3402; with "tableNo" and "no" both -1 it gives 3521, not 3520. A
    // variable named "1" with objectId -4 is refused for its ID first. Parameters count from 0, so
    // a fault in the second one names 参数1. A uint8 ends at 255, so "[0,300]" gives 3131, and a
    // double is held to the range of a four-byte float, which is why a bound that eight bytes
    // could hold is refused as well.
    const FaultCase cases[] = {
        // Statement rows.
        {ReadAndCheck<LogicSrc>, "{}", {5006, Missing(Logics, "logic"), Member(Logics, "logic")}},
        {ReadAndCheck<LogicSrc>, R"({"logic":"a"})", {5006, Missing(Logics, "no"), Member(Logics, "no")}},
        {ReadAndCheck<LogicSrc>, R"({"no":-1,"logic":""})", {3404, Logics + "逻辑语句为空！", {{"logicNo", "-1"}}}},
        {ReadAndCheck<LogicSrc>,
         R"({"no":-1,"logic":"a=1"})",
         {3402, Logics + "逻辑编号必须大于等于0！", {{"logicNo", "-1"}}}},
        // State-machine rows.
        {ReadAndCheck<Logic>,
         R"({"trueSequence":5})",
         {5006, WrongType(Machine, "trueSequence"), Member(Machine, "trueSequence")}},
        {ReadAndCheck<Logic>,
         R"({"no":1,"status":0})",
         {5006, Missing(Machine + "逻辑编号{1}", "tableNo"), Member(Machine + "逻辑编号{1}", "tableNo")}},
        {ReadAndCheck<Logic>,
         R"({"no":1,"tableNo":0,"status":0,"trueNextStatus":0})",
         {5006, Missing(Machine + "逻辑编号{1}", "falseNextStatus"),
          Member(Machine + "逻辑编号{1}", "falseNextStatus")}},
        {ReadAndCheck<Logic>,
         R"({"no":3,"tableNo":-1,"status":0,"trueNextStatus":0,"falseNextStatus":0})",
         {3521, Machine + "的表号不能为负数！", {{"statusMachineTable", Machine}, {"logicNo", "3"}}, 3}},
        {ReadAndCheck<Logic>,
         R"({"no":-1,"tableNo":-1,"status":0,"trueNextStatus":0,"falseNextStatus":0})",
         {3521, Machine + "的表号不能为负数！", {{"statusMachineTable", Machine}, {"logicNo", "-1"}}, -1}},
        {ReadAndCheck<Logic>,
         R"({"no":-1,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":0})",
         {3520, Machine + "逻辑编号必须大于等于0！", {{"logicNo", "-1"}}}},
        // Class rows.
        {ReadAndCheck<ClassData>,
         R"({"classId":1})",
         {5006, Missing(Classes, "className"), Member(Classes, "className")}},
        {ReadAndCheck<ClassData>,
         R"({"className":"A","parentClassName":5,"classId":1})",
         {5006, WrongType(Classes + "类{A}", "parentClassName"), Member(Classes + "类{A}", "parentClassName")}},
        {ReadAndCheck<ClassData>,
         R"({"className":"A","classId":"1"})",
         {5006, Missing(Classes + "类{A}", "classId"), Member(Classes + "类{A}", "classId")}},
        {ReadAndCheck<ClassData>,
         R"({"className":"","classId":1})",
         {3200, "类表中的类名称不能为空!", {{"className", ""}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"Int32","classId":1})",
         {3210, "类表中的类名称{Int32" + KeywordRule, {{"className", "Int32"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"FALSE","classId":1})",
         {3210, "类表中的类名称{FALSE" + KeywordRule, {{"className", "FALSE"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"0x1F","classId":1})",
         {3210, "类表中的类名称{0x1F}不能是16进制数字!", {{"className", "0x1F"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"12","classId":1})",
         {3210, "类表中的类名称{12}为纯数字!", {{"className", "12"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"1.5","classId":1})",
         {3210, "类表中的类名称{1.5}为纯数字!", {{"className", "1.5"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"a+b","classId":1})",
         {3210, "类表中的类名称{a+b}包含用户语言操作符!", {{"className", "a+b"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"灯@开","classId":1})",
         {3210, "类表中的类名称{灯@开}包含用户语言操作符!", {{"className", "灯@开"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"A","classId":-1})",
         {3220, "类表中类{A}的类ID只允许是非负整数!", {{"className", "A"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"A","classId":1,"fieldList":[{"className":"int32"}]})",
         {5006, Missing(Classes + "类{A}.fieldList[0]", "name"), Member(Classes + "类{A}.fieldList[0]", "name")}},
        {ReadAndCheck<ClassData>,
         R"({"className":"A","classId":1,"fieldList":[{"name":"x"}]})",
         {5006, Missing(Classes + "类{A}.fieldList[0]属性{x}", "className"),
          Member(Classes + "类{A}.fieldList[0]属性{x}", "className")}},
        {ReadAndCheck<ClassData>,
         R"({"className":"A","classId":1,"fieldList":[{"name":"x","className":"int32"},{"name":"y","className":"int32"},{"name":"x","className":"bool"}]})",
         {3261, "类{A}中的属性{x}重复", {{"className", "A"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"A","classId":1,"fieldList":[{"name":"x+1","className":"int32"}]})",
         {3211, "类表中的类{A}中的变量{x+1}包含用户语言操作符!", {{"className", "A"}, {"classAttrName", "x+1"}}}},
        {ReadAndCheck<ClassData>,
         R"({"className":"A","classId":1,"fieldList":[{"name":"","className":"int32"}]})",
         {3201, "类表中的类{A}中的变量不能为空!", {{"className", "A"}, {"classAttrName", ""}}}},
        // Object rows.
        {ReadAndCheck<ObjectData>,
         R"({"className":"A","objectId":1})",
         {5006, Missing(Objects, "objectName"), Member(Objects, "objectName")}},
        {ReadAndCheck<ObjectData>,
         R"({"objectName":"a","objectId":1})",
         {5006, Missing(Objects + "对象{a}", "className"), Member(Objects + "对象{a}", "className")}},
        {ReadAndCheck<ObjectData>,
         R"({"objectName":"a","className":"A"})",
         {5006, Missing(Objects + "对象{a}", "objectId"), Member(Objects + "对象{a}", "objectId")}},
        {ReadAndCheck<ObjectData>,
         R"({"objectName":"True","className":"A","objectId":1})",
         {3310, "对象表中的对象名称{True" + KeywordRule, {{"objectName", "True"}}}},
        {ReadAndCheck<ObjectData>,
         R"({"objectName":"lamp","className":"A","objectId":-1})",
         {3320, "对象表中的对象{lamp}ID只允许是非负整数!", {{"objectName", "lamp"}}}},
        // Variable rows.
        {ReadAndCheck<VariableInstance>,
         R"({"variableKey":"1"})",
         {5006, Missing(Variables, "variableName"), Member(Variables, "variableName")}},
        {ReadAndCheck<VariableInstance>,
         R"({"variableName":"v","dataType":"int32"})",
         {5006, Missing(Variables + "变量{v}", "variableKey"), Member(Variables + "变量{v}", "variableKey")}},
        {ReadAndCheck<VariableInstance>,
         R"({"variableName":"v","variableKey":"1"})",
         {5006, Missing(Variables + "变量{v}", "dataType"), Member(Variables + "变量{v}", "dataType")}},
        {ReadAndCheck<VariableInstance>,
         R"({"variableName":"v","variableKey":"1","dataType":"int32","valueDescription":[]})",
         {5006, WrongType(Variables + "变量{v}", "valueDescription"),
          Member(Variables + "变量{v}", "valueDescription")}},
        {ReadAndCheck<VariableInstance>,
         R"({"variableName":"v","variableKey":"1","dataType":"int32","valueDescription":null})",
         {5006, Missing(Variables + "变量{v}", "defaultValue"), Member(Variables + "变量{v}", "defaultValue")}},
        {ReadAndCheck<VariableInstance>,
         R"({"variableName":"v","variableKey":"1","dataType":"int32","defaultValue":"","eventType":0})",
         {5006, Missing(Variables + "变量{v}", "objectId"), Member(Variables + "变量{v}", "objectId")}},
        {ReadAndCheck<VariableInstance>,
         R"({"variableName":"v","variableKey":"1","dataType":"int32","defaultValue":"","objectId":-1})",
         {5006, Missing(Variables + "变量{v}", "eventType"), Member(Variables + "变量{v}", "eventType")}},
        {ReadAndCheck<VariableInstance>,
         R"({"objectId":-4,"variableName":"1","variableKey":"1","eventType":0,"dataType":"int32","defaultValue":"0"})",
         {3020, "变量表中变量{1}的对象ID不合法, 只允许是不小于-3的整数!", {}}},
        {ReadAndCheck<VariableInstance>,
         R"({"objectId":-1,"variableName":"","variableKey":"1","eventType":0,"dataType":"int32","defaultValue":"0"})",
         {3000, "变量表中的变量名不能为空!", {{"variableName", ""}}}},
        {ReadAndCheck<VariableInstance>,
         R"({"objectId":-1,"variableName":"a==b","variableKey":"1","eventType":0,"dataType":"int32","defaultValue":"0"})",
         {3010, "变量表中的变量名{a==b}包含用户语言操作符!", {{"variableName", "a==b"}}}},
        {ReadAndCheck<VariableInstance>,
         R"({"objectId":-1,"variableName":"v","variableKey":"1","eventType":0,"dataType":"bool","valueDescription":"[0,1]","defaultValue":"0"})",
         {3086, "变量表中变量{v}不支持值描述，值描述只适用于数值型!", {}}},
        // Function rows and their parameters.
        {ReadAndCheck<FunctionInstance>,
         R"({"functionName":"f"})",
         {5006, Missing(Functions, "fullName"), Member(Functions, "fullName")}},
        {ReadAndCheck<FunctionInstance>,
         R"({"fullName":"f","functionName":"f","functionKey":"1","className":"-1","objectId":-1})",
         {5006, Missing(Functions + "函数{f}", "returnDataType"), Member(Functions + "函数{f}", "returnDataType")}},
        {ReadAndCheck<FunctionInstance>,
         R"({"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","objectId":-1})",
         {5006, Missing(Functions + "函数{f}", "isSynchronize"), Member(Functions + "函数{f}", "isSynchronize")}},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-3,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","isSynchronize":0})",
         {3120, "函数表中函数{f}的对象ID不合法，只允许是不小于-2的整数!", {{"functionName", "f"}}}},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","isSynchronize":0,"paramList":[{"valueDescription":""}]})",
         {5006, Missing(Functions + "函数{f}.paramList[0]", "dataType"),
          Member(Functions + "函数{f}.paramList[0]", "dataType")}},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","isSynchronize":0,"paramList":[{"dataType":"int32","valueDescription":7}]})",
         {5006, WrongType(Functions + "函数{f}.paramList[0]", "valueDescription"),
          Member(Functions + "函数{f}.paramList[0]", "valueDescription")}},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-1,"fullName":"o.f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","isSynchronize":0,"paramList":[{"dataType":"int32","valueDescription":"[0,1]"},{"dataType":"string","valueDescription":"[0,1]"}]})",
         {3185, "函数表中函数{o.f}的参数1不支持值描述，值描述只适用于数值型!", {{"functionName", "o.f"}}}},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","isSynchronize":0,"paramList":[{"dataType":"int32","valueDescription":"[abc"}]})",
         {3130,
          "函数表中函数{f}的参数值描述{[abc}不符合规范！",
          {{"functionName", "f"}, {"valueDescription", "[abc"}}}},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","isSynchronize":0,"paramList":[{"dataType":"int32","valueDescription":"[on=1,on=1]"}]})",
         {3130,
          "函数表中函数{f}的参数值描述{[on=1,on=1]}不符合规范：值名称{on}出现了两次！",
          {{"functionName", "f"}, {"valueDescription", "[on=1,on=1]"}}}},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","isSynchronize":0,"paramList":[{"dataType":"uint8","valueDescription":"[0,300]"}]})",
         {3131,
          "函数表中函数{f}的参数值描述{[0,300]}超出数据类型{uint8}的范围！",
          {{"functionName", "f"}, {"valueDescription", "[0,300]"}, {"dataType", "uint8"}}}},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","isSynchronize":0,"paramList":[{"dataType":"double","valueDescription":"[0,1000000000000000000000000000000000000000.0]"}]})",
         {3131,
          "函数表中函数{f}的参数值描述{[0,1000000000000000000000000000000000000000.0]}超出4字节浮点数的范围{0或绝对值1."
          "1754943508222875e-38~3.4028234663852886e+38}！",
          {{"functionName", "f"},
           {"valueDescription", "[0,1000000000000000000000000000000000000000.0]"},
           {"dataType", "double"}}}},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.json);
        // A new log for each case, so that the first error found below belongs to this row and not
        // to an earlier one.
        QuietLog log;
        EXPECT_FALSE(c.check(c.json, log));
        // Only the first error is compared. A row such as "{}" lacks several members and may log
        // more than one, which this test leaves open.
        const std::vector<CompileMessageInfo>& errors = MessagesAt(log, ErrorLevel);
        // Calling front() on an empty vector is undefined, so the test has to stop here. ASSERT
        // leaves the whole test, and the cases after this one do not run.
        ASSERT_FALSE(errors.empty());
        ExpectMessage(errors.front(), c.expected);
    }
}

// Every member of a row that is missing or of the wrong type is reported, the
// row named by its place and, once read, by its name or "no".
TEST(RecordChecks, ReportEveryFaultyMemberOfARowNamingTheRow)
{
    QuietLog log;
    Logic row;
    // "no" is sound and names the row; it is therefore absent from the faults. "status" is a text
    // where a number is needed, "trueSequence" a number where a text is needed, and the missing
    // "falseSequence" is no fault.
    ASSERT_TRUE(row.FromJsonString(R"({"no":7,"status":"0","trueSequence":5})"));
    // Called without CheckRow to pass a place other than the table's name. That place must appear
    // unchanged at the front of each message, followed by the row's number.
    EXPECT_FALSE(row.CheckMembers(&log, "statusMachineObject.T[2]"));
    const std::string where = "statusMachineObject.T[2]逻辑编号{7}";
    // The mistyped text comes first although it stands last in the JSON; the four numbers follow
    // in the order of the loop below, with the mistyped "status" reported as missing.
    std::vector<std::string> expected = {WrongType(where, "trueSequence")};
    for (const char* key : {"tableNo", "status", "trueNextStatus", "falseNextStatus"})
        expected.push_back(Missing(where, key));
    // Comparing the whole list fixes the number and the order of the messages too: one more, one
    // fewer or two swapped would fail.
    EXPECT_EQ(TextsAt(log, ErrorLevel), expected);
}

TEST(RecordChecks, PassSoundRowsAndNameCharactersWhoseTrailByteLooksLikeASymbol)
{
    // 園 is 88 40 and 獲 AB 40 in GBK: the second byte is '@', yet neither is
    // the operator.
    ASSERT_EQ(std::string("園"), "\x88\x40");
    ASSERT_EQ(std::string("獲"), "\xAB\x40");
    // Many of these rows sit on the edge of what is allowed: 0 for "no", "tableNo", "classId" and
    // an object's ID, -3 for a variable's and -2 for a function's. An empty "variableKey" and a
    // negative "eventType" pass as well. The last row has descriptions that fit their types:
    // "[0,200]" lies within uint8's 0 to 255, and "Off" and "On" are two different value names.
    const struct {
        bool (*check)(const std::string&, LanguageDebug&);
        const char* json;
    } cases[] = {
        {ReadAndCheck<LogicSrc>, R"({"no":0,"logic":"a=1"})"},
        {ReadAndCheck<Logic>, R"({"no":0,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":0})"},
        {ReadAndCheck<ClassData>, R"({"className":"time32","classId":0})"},
        {ReadAndCheck<ClassData>, R"({"className":"園","classId":0,"fieldList":[{"name":"獲","className":"int32"}]})"},
        {ReadAndCheck<ObjectData>, R"({"objectName":"花園","className":"A","objectId":0})"},
        {ReadAndCheck<VariableInstance>, GoodVariable},
        {ReadAndCheck<VariableInstance>,
         R"({"objectId":-3,"variableName":"a.b","variableKey":"","eventType":-5,"dataType":"int32","defaultValue":"1"})"},
        {ReadAndCheck<VariableInstance>,
         R"({"objectId":-1,"variableName":"獲園","variableKey":"1","eventType":0,"dataType":"int32","defaultValue":"1"})"},
        {ReadAndCheck<FunctionInstance>, GoodFunction},
        {ReadAndCheck<FunctionInstance>,
         R"({"objectId":-2,"fullName":"f","functionName":"f","functionKey":"1","className":"-2","returnDataType":"void","isSynchronize":0,"paramList":[{"dataType":"uint8","valueDescription":"[0,200]"},{"dataType":"int32","valueDescription":"[Off=0,On=1]"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        QuietLog log;
        EXPECT_TRUE(c.check(c.json, log));
        // A sound row must leave nothing behind in the log, which asks for more than the absence
        // of errors.
        EXPECT_TRUE(log.GetMessages().empty());
    }
}

TEST(RecordChecks, NullOptionalTextsBecomeEmpty)
{
    QuietLog log;
    ClassData row;
    ASSERT_TRUE(row.FromJsonString(R"({"className":"A","parentClassName":null,"classId":1})"));
    EXPECT_TRUE(CheckRow(row, log));
    // Read after CheckRow, when a null must have become an empty text and not a marker such as the
    // lc_str_null that table cells keep. Code that uses the row after the checks can then treat
    // null and absent alike.
    EXPECT_EQ(row.parentClassName, "");

    Logic logic;
    ASSERT_TRUE(logic.FromJsonString(
        R"({"no":0,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":0,"trueSequence":null})"));
    EXPECT_TRUE(CheckRow(logic, log));
    // "trueSequence" was null and "falseSequence" was not given at all; both must end up the same.
    EXPECT_EQ(logic.GetTrueSequence(), "");
    EXPECT_EQ(logic.GetFalseSequence(), "");
}

TEST(RecordChecks, WarnAboutAPointInObjectNamesButNotInVariableNames)
{
    QuietLog log;
    log.SetVerbose(true);
    // Both rows write to one log, and both names hold a point. The object row comes first, and
    // since exactly one warning is expected in the end, a warning from the variable row would fail
    // the size check.
    EXPECT_TRUE(ReadAndCheck<ObjectData>(R"({"objectName":"a.b","className":"A","objectId":1})", log));
    EXPECT_TRUE(ReadAndCheck<VariableInstance>(
        R"({"objectId":-1,"variableName":"a.b","variableKey":"1","eventType":0,"dataType":"int32","defaultValue":"0"})",
        log));
    const std::vector<CompileMessageInfo> warnings = MessagesAt(log, WarningLevel);
    // Stops the test before warnings[0] is read from an empty list.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].text, "对象表中的对象名称{a.b}包含“.”字符!");
    // A point is no fault: both checks return true and log no error, so a row with such a name is
    // still accepted.
    EXPECT_TRUE(MessagesAt(log, ErrorLevel).empty());
}

}  // namespace
