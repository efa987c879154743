/*
 * Checks how loading a project treats fields whose JSON value is missing or has the wrong type. A
 * template project holds a marker for each field, and ProjectWith turns it into a project that
 * loads, with at most one field set to a chosen value. Constructing Data from that text runs the
 * load, and the tests then read the errors from its log. One test goes through the fields one by
 * one, another puts several faults into one project and expects all of them, with their places, in
 * a single load.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "Messages.h"
#include "store/Data.h"

namespace {

// A state-machine project with one row of every table the loader reads. Each
// field's value is written as a marker that ProjectWith replaces.
const char* const Template = R"({
"classList": [{"classId": $classId, "className": $className, "parentClassName": $parentClassName,
               "fieldList": $fieldList}],
"objectList": [{"objectId": $objectId, "objectName": $objectName, "className": $objectClass}],
"variableList": [{"objectId": $variableObjectId, "variableName": $variableName, "variableKey": $variableKey,
                  "eventType": $eventType, "dataType": $dataType, "valueDescription": $valueDescription,
                  "defaultValue": $defaultValue}],
"functionList": [{"objectId": $functionObjectId, "fullName": $fullName, "functionName": $functionName,
                  "functionKey": $functionKey, "className": $functionClass, "returnDataType": $returnDataType,
                  "paramList": $paramList, "isSynchronize": $isSynchronize}],
"statusMachineObject": {"T": [{"no": $rowNo, "tableNo": $tableNo, "status": $status,
                               "trueNextStatus": $trueNextStatus, "falseNextStatus": $falseNextStatus,
                               "trueSequence": $trueSequence, "falseSequence": $falseSequence}]},
"logicList": [{"no": $no, "logic": $logic}],
"parameterData": {
  "appParameterDataVm": {},
  "appParameterDataLc": {},
  "systemParameterDataVm": {"planarTables": [{"tableName": $tableName, "tableData": [[{"key": "k",
                                                                                       "value": $cellValue}]]}]},
  "systemParameterDataLc": {
    "compileConfigure": [{"name": "VMFileType", "description": "0"}, {"name": "VMAppFileType", "description": "0"},
                         {"name": "CompilerSysFileVersion", "description": "1.0"},
                         {"name": "CompilerAppFileVersion", "description": "1.0"},
                         {"name": "VMSysFileVersion", "description": "1.0"},
                         {"name": "VMAppFileVersion", "description": "1.0"},
                         {"name": "VMFileVariableRule", "description": "3"},
                         {"name": $configName, "description": $configValue}],
    "logicObjectRelated": [{"logicNo": $relatedNo, "objectList": $relatedObjects}],
    "macroData": [{"key": $macroKey, "classNameList": $classNameList, "paramCount": $paramCount,
                   "valueList": $valueList}]
  }
}
})";

// Decides which wrong values a field is tried with in WrongValues.
enum class Kind { Text, Integer, List };

// The values are raw JSON, so a text carries its own quotes: "Lamp" is written with them, 0
// without.
struct Field {
    const char* marker;
    const char* key;  // as the message names it
    Kind kind;
    const char* value;  // in a project that loads
};

// Must match the template one to one: a marker without an entry would stay in the text and spoil
// the JSON, and an entry without a marker fails in ProjectWith. Keys may repeat, as className does
// for classes, objects and functions. The table name and the cell value both have the key
// planarTables, because the message names the whole list for them.
const Field Fields[] = {
    {"$classId", "classId", Kind::Integer, "0"},
    {"$className", "className", Kind::Text, R"("Lamp")"},
    {"$parentClassName", "parentClassName", Kind::Text, R"("")"},
    {"$fieldList", "fieldList", Kind::List, R"([{"name": "level", "className": "uint8"}])"},
    {"$objectId", "objectId", Kind::Integer, "0"},
    {"$objectName", "objectName", Kind::Text, R"("lamp")"},
    {"$objectClass", "className", Kind::Text, R"("Lamp")"},
    {"$variableObjectId", "objectId", Kind::Integer, "0"},
    {"$variableName", "variableName", Kind::Text, R"("lamp.level")"},
    {"$variableKey", "variableKey", Kind::Text, R"("1")"},
    {"$eventType", "eventType", Kind::Integer, "0"},
    {"$dataType", "dataType", Kind::Text, R"("uint8")"},
    {"$valueDescription", "valueDescription", Kind::Text, R"("")"},
    {"$defaultValue", "defaultValue", Kind::Text, R"("0")"},
    {"$functionObjectId", "objectId", Kind::Integer, "-1"},
    {"$fullName", "fullName", Kind::Text, R"("Beep")"},
    {"$functionName", "functionName", Kind::Text, R"("Beep")"},
    {"$functionKey", "functionKey", Kind::Text, R"("1")"},
    {"$functionClass", "className", Kind::Text, R"("-1")"},
    {"$returnDataType", "returnDataType", Kind::Text, R"("void")"},
    {"$paramList", "paramList", Kind::List, R"([{"dataType": "uint8", "valueDescription": ""}])"},
    {"$isSynchronize", "isSynchronize", Kind::Integer, "0"},
    {"$rowNo", "no", Kind::Integer, "1"},
    {"$tableNo", "tableNo", Kind::Integer, "0"},
    {"$status", "status", Kind::Integer, "0"},
    {"$trueNextStatus", "trueNextStatus", Kind::Integer, "0"},
    {"$falseNextStatus", "falseNextStatus", Kind::Integer, "-1"},
    {"$trueSequence", "trueSequence", Kind::Text, R"("")"},
    {"$falseSequence", "falseSequence", Kind::Text, R"("")"},
    {"$no", "no", Kind::Integer, "1"},
    {"$logic", "logic", Kind::Text, R"("lamp.level==1@lamp.level=0")"},
    {"$tableName", "planarTables", Kind::Text, R"("t")"},
    {"$cellValue", "planarTables", Kind::Text, R"("v")"},
    {"$configName", "name", Kind::Text, R"("DebugMessage")"},
    {"$configValue", "description", Kind::Text, R"("false")"},
    {"$relatedNo", "logicNo", Kind::Integer, "1"},
    {"$relatedObjects", "logicObjectRelated", Kind::List, R"(["lamp"])"},
    {"$macroKey", "key", Kind::Text, R"("m")"},
    {"$classNameList", "classNameList", Kind::List, R"(["Lamp"])"},
    {"$paramCount", "paramCount", Kind::Integer, "0"},
    {"$valueList", "valueList", Kind::List, R"(["lamp.level=1"])"},
};

// The project with `marker` written as `value`, every other field as the
// value that loads.
std::string ProjectWith(const std::string& marker, const std::string& value)
{
    std::string text = Template;
    // Longest markers first: "$className" is the start of "$classNameList".
    std::vector<std::pair<std::string, std::string>> replacements;
    // A marker that equals none of the entries, such as the empty one, yields the project with all
    // its loading values.
    for (const Field& field : Fields)
        replacements.emplace_back(field.marker, field.marker == marker ? value : field.value);
    // Markers of equal length may come in either order, since neither can be the start of the
    // other.
    std::sort(replacements.begin(), replacements.end(),
              [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (const auto& [from, to] : replacements) {
        // Only the first occurrence is replaced, so a marker may stand in the template just once.
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    return text;
}

// Gives JSON literals that do not fit the kind. For an integer that includes 1.5, which is a
// number but not whole, and 2147483648, one more than an int32 can hold. For a text it includes a
// list holding a text, which must not be unwrapped.
std::vector<const char*> WrongValues(Kind kind)
{
    switch (kind) {
    case Kind::Text:
        return {"5", "true", "[]", R"(["x"])", "{}"};
    case Kind::Integer:
        return {R"("5")", "1.5", "true", "[]", "{}", "2147483648"};
    default:
        return {R"("x")", "5", "true", "{}"};
    }
}

TEST(FieldTypes, TheTemplateLoads)
{
    // The other tests rest on this: if the unchanged project had an error of its own, the first
    // error seen there might not come from the field under test.
    Data data(ProjectWith("", ""));
    EXPECT_EQ(ErrorSummary(*data.GetLanguageDebug()), "");
}

// Reading would turn a value of the wrong JSON type into a default: an empty
// list, an empty or marker text, no number. Every field refuses it, naming
// itself.
TEST(FieldTypes, EveryFieldRefusesAValueOfAnotherJsonType)
{
    for (const Field& field : Fields) {
        for (const char* wrong : WrongValues(field.kind)) {
            // Adds the marker and the wrong value to a failure, which would otherwise not show
            // which of the many combinations it came from.
            SCOPED_TRACE(std::string(field.marker) + " = " + wrong);
            Data data(ProjectWith(field.marker, wrong));
            const std::vector<CompileMessageInfo>& errors = MessagesAt(*data.GetLanguageDebug(), ErrorLevel);
            // Ends the whole test at the first value that is wrongly accepted, because front()
            // needs at least one error.
            ASSERT_FALSE(errors.empty());
            // Only the first error has to name the field; one bad value may lead to more errors
            // after it.
            const CompileMessageInfo& error = errors.front();
            // The braces belong to the search, so that a short key such as "no" is not found by
            // chance inside another word of the message.
            const std::string named = "{" + std::string(field.key) + "}";
            EXPECT_NE(error.text.find(named), std::string::npos) << error.msgCode << " " << error.text;
        }
    }
}

// A field of one row among many is found by the row's place and its name or
// "no"; every such fault of every table is reported in one load.
TEST(FieldTypes, EveryFaultyFieldOfEveryRowIsReportedWithItsRow)
{
    std::string project = ProjectWith("", "");
    // The assertion leaves only this lambda, not the test, so a text that is not found is reported
    // and the later replacements still run.
    const auto replace = [&project](const std::string& from, const std::string& to) {
        const std::size_t at = project.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        project.replace(at, from.size(), to);
    };
    // Puts two rows in front of the good one, which moves to index 2. The first lacks eventType,
    // the second variableName. Both also lack valueDescription, which is not reported, so that
    // field may be absent.
    replace(R"("variableList": [)", R"("variableList": [{"objectId": 0, "variableName": "lamp.x", "variableKey": "2",
        "dataType": "uint8", "defaultValue": "0"}, {"objectId": 0, "variableKey": "3", "eventType": 0,
        "dataType": "uint8", "defaultValue": "0"}, )");
    // The number is given as a text, so the row has no usable number and the message can name it
    // only by its place, logicList[0].
    replace(R"("logicList": [)", R"("logicList": [{"no": "5", "logic": "lamp.level==1@lamp.level=0"}, )");
    // The added field has a name but no className, so the message can give both its index 1 and
    // its name, mode.
    replace(R"("fieldList": [{"name": "level", "className": "uint8"}])",
            R"("fieldList": [{"name": "level", "className": "uint8"}, {"name": "mode"}])");
    replace(R"("status": 0,)", R"("status": "0",)");
    // An empty parameter is reported for dataType alone; its missing valueDescription is accepted.
    replace(R"("paramList": [{"dataType": "uint8", "valueDescription": ""}])", R"("paramList": [{}])");
    Data data(project);
    // The place and the key appear twice in a message, once within the text and once as separate
    // parameters, and both are compared.
    const auto field = [](const std::string& where, const std::string& key) {
        return ExpectedMessage{
            5006, where + "中字段{" + key + "}为空或数据类型错误!", {{"tableName", where}, {"fieldName", key}}};
    };
    // The order is that of the checks, not of the project text: the state-machine table stands
    // before logicList in the template but is reported after it.
    const ExpectedMessage expected[] = {
        field("classList[0]类{Lamp}.fieldList[1]属性{mode}", "className"),
        field("variableList[0]变量{lamp.x}", "eventType"),
        field("variableList[1]", "variableName"),
        field("functionList[0]函数{Beep}.paramList[0]", "dataType"),
        field("logicList[0]", "no"),
        field("statusMachineObject.T[0]逻辑编号{1}", "status"),
    };
    const std::vector<CompileMessageInfo>& errors = MessagesAt(*data.GetLanguageDebug(), ErrorLevel);
    // The sizes must agree before the loop, which uses one index for both lists.
    ASSERT_EQ(errors.size(), std::size(expected)) << ErrorSummary(*data.GetLanguageDebug());
    for (std::size_t index = 0; index < errors.size(); ++index)
        ExpectMessage(errors[index], expected[index]);
}

}  // namespace
