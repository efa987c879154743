/*
 * Drives the table checks of Data with small project documents built row by row. A test fills a
 * ProjectBuilder, Checked reads its text into LanguageTables and runs the checks over the tables
 * in one fixed order, and the test then looks at the result, the log or the ids written back into
 * the rows. Because a failing check ends the run, a faulty document is expected to log one error,
 * and the rows ahead of the faulty table have to pass. Object id -1 marks application rows, -2 VM
 * rows and -3 constants, while ids from 0 up name a row of the object table.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "model/LanguageTables.h"
#include "store/Data.h"

namespace {

using Keywords = ILanguageDebug::KeywordMap;

// The rows as these checks read them: a class without parent and fields, an
// object of class A unless named, a variable without description, a function
// whose short name is given, a state-machine row in state 0 that stays there.
project::Json ClassRow(int id, const std::string& name)
{
    return project::ClassRow(id, name).Without({"parentClassName", "fieldList"});
}

project::Json ObjectRow(int id, const std::string& name, const std::string& className = "A")
{
    return project::ObjectRow(id, name, className);
}

project::Json VariableRow(int objectId, const std::string& name, const std::string& key,
                          const std::string& dataType = "int32", const std::string& defaultValue = "0")
{
    return project::VariableRow(objectId, name, key, dataType, defaultValue).Without({"valueDescription"});
}

// The argument order differs from project::FunctionRow, which takes the class name second; here it
// comes last. Both names are strings, so a swapped pair still compiles and only shows up as a
// different message.
project::Json FunctionRow(int objectId, const std::string& fullName, const std::string& name, const std::string& key,
                          const std::string& className)
{
    return project::FunctionRow(objectId, className, fullName, key).Set("functionName", name);
}

project::Json MachineRow(int no, int tableNo) { return project::StateRow(no, tableNo, 0, 0, 0); }

// A project document of tables; one statement unless the test gives the
// statement list.
project::ProjectBuilder Tables()
{
    project::ProjectBuilder tables;
    // An empty statement list is itself reported as error 3401, so without this statement a
    // document that gets as far as the logic check would carry an extra error. Tests that need
    // another list replace it through Set("logicList", ...).
    tables.Statements({{0, "a=1"}});
    return tables;
}

// A store with the document read from a project text.
struct Checked {
    // Keeps the tables beside the store because the checks change them: variable ids, function ids
    // and default values are written into the rows, and tests read them from here after the run.
    Data data;
    LanguageTables tables;
    bool passed = false;

    explicit Checked(const project::ProjectBuilder& project, int vmFileType = 0)
    {
        GetLog().SetOutputCallback(nullptr);
        // Only non-fatal checks work here, since the fatal ASSERT macros return from the function
        // and cannot be used in a constructor. A text that fails to parse is therefore reported
        // and the run still goes on.
        EXPECT_TRUE(tables.FromJsonString(project.Text())) << project.Text();
        // The file type has to be set before the checks run, because it changes how function keys
        // are compared. Type 0 stands for no configuration at all, so nothing is loaded for it.
        if (vmFileType != 0)
            SetFileType(vmFileType);
        passed = RunInLoadingOrder();
    }

    LanguageDebug& GetLog() { return *data.GetLanguageDebug(); }

private:
    // Each check runs only when the one before passed; the state-machine
    // tables follow even an empty statement list.
    bool RunInLoadingOrder()
    {
        // The && chain gives the stopping rule: the first check that returns false keeps the later
        // ones from running. The order matters too, as the variable check looks up objects and the
        // function check looks up classes and objects that earlier links have already accepted.
        return data.CheckRowMembers(tables) && data.CheckClassTable(tables.classList) &&
               data.CheckObjectTable(tables.objectList) &&
               data.CheckVariableTable(tables.variableList, tables.objectList) &&
               data.CheckFunctionTable(tables.functionList, tables.classList, tables.objectList) &&
               data.CheckLogicTable(tables.logicList) && data.CheckStatusMachineTables(tables.statusMachineObject);
    }

    // A void method of its own so that ASSERT_EQ can be used. A mismatch leaves only this method;
    // the constructor then still runs the checks.
    void SetFileType(int vmFileType)
    {
        ParameterData parameters;
        // The configuration travels as JSON text inside a parameter entry, with the file type
        // written as a string, so the number is converted both ways before the comparison below.
        parameters.systemParameterDataLc.entries["compileConfigure"] =
            project::Configuration({{"VMFileType", std::to_string(vmFileType)}}).Text();
        data.LoadCompileConfigure(parameters);
        ASSERT_EQ(data.GetVmFileType(), vmFileType);
    }
};

struct TableCase {
    const char* what;
    project::ProjectBuilder tables;
    ExpectedMessage expected;
};

// Runs one document and expects the chain to fail with the given message as its error.
// SCOPED_TRACE adds the case's description to a failure, which is needed because the cases share
// these lines.
void ExpectFirstFault(const TableCase& c, int vmFileType = 0)
{
    SCOPED_TRACE(c.what);
    Checked checked(c.tables, vmFileType);
    EXPECT_FALSE(checked.passed);
    ExpectOnlyError(checked.GetLog(), c.expected);
}

// Shared rows that let a document get past the class and object checks, so that a fault in a later
// table is the first one met. The object is of class A, hence ClassA goes with it.
const std::vector<project::Json> ClassA = {ClassRow(0, "A")};
const std::vector<project::Json> ObjectA = {ObjectRow(0, "a")};

TEST(ClassTableCheck, RefusesRepeatedIdsThenRepeatedNames)
{
    // When a row repeats both id and name, the id error 3250 wins over the name error 3260. In the
    // last case both tables hold a negative id, yet only 3220 is expected, because the object
    // check is not reached.
    const TableCase cases[] = {
        {"same id and name: the id is reported",
         Tables().Classes({ClassRow(1, "A"), ClassRow(1, "A")}),
         {3250, "类表中的{A}类型的类型ID{1}重复使用!", {{"classId", "1"}}}},
        {"same name",
         Tables().Classes({ClassRow(1, "A"), ClassRow(2, "A")}),
         {3260, "类表中类型名称{A}重复使用!", {{"className", "A"}}}},
        {"a faulty object table after a faulty class table",
         Tables().Classes({ClassRow(-1, "A")}).Objects({ObjectRow(-1, "a")}),
         {3220, "类表中类{A}的类ID只允许是非负整数!", {{"className", "A"}}}},
    };
    for (const TableCase& c : cases)
        ExpectFirstFault(c);
}

TEST(ObjectTableCheck, RefusesRepeatedIdsThenRepeatedNames)
{
    // The repeated id is reported with the name of the later row: a and b share id 1 and the
    // message names b. The third case shows that faults within a single row, here an empty name,
    // come out of this check as well.
    const TableCase cases[] = {
        {"same id",
         Tables().Classes(ClassA).Objects({ObjectRow(1, "a"), ObjectRow(1, "b")}),
         {3350, "对象表中对象{b}的ID{1}重复使用!", {{"objectId", "1"}}}},
        {"same name",
         Tables().Classes(ClassA).Objects({ObjectRow(1, "a"), ObjectRow(2, "a")}),
         {3360, "对象表中的对象名称{a}重复使用!", {{"objectName", "a"}}}},
        {"row check",
         Tables().Classes(ClassA).Objects({ObjectRow(1, "")}),
         {3300, "对象表中的对象名称不能为空!", {{"objectName", ""}}}},
    };
    for (const TableCase& c : cases)
        ExpectFirstFault(c);
}

TEST(VariableTableCheck, RefusesUnknownObjectsAndEmptyOrRepeatedKeys)
{
    // Application keys form one set across global and object variables: the row of object -1 and
    // the row of object 0 clash on key 7. VM keys are a separate set with its own code, 3061
    // instead of 3062.
    const TableCase cases[] = {
        {"object 5 is not in the object table",
         Tables().Classes(ClassA).Objects(ObjectA).Variables({VariableRow(5, "a.x", "0")}),
         {3081, "变量表中变量{a.x}的对象ID{5}未能找到对应的对象", {}}},
        {"empty key",
         Tables().Variables({VariableRow(-1, "v", "")}),
         {3001, "变量表中变量{v}变量key为空!", {{"variableName", "v"}}}},
        {"two application variables with key 7",
         Tables().Classes(ClassA).Objects(ObjectA).Variables({VariableRow(-1, "v", "7"), VariableRow(0, "a.x", "7")}),
         {3062, "变量表中应用变量key{7}重复!", {{"variableKey", "7"}}}},
        {"two VM variables with key 7",
         Tables().Variables({VariableRow(-2, "v", "7"), VariableRow(-2, "w", "7")}),
         {3061, "变量表中虚拟机变量key{7}重复!", {{"variableKey", "7"}}}},
        {"row check",
         Tables().Variables({VariableRow(-1, "int8", "7")}),
         {3010,
          "变量表中的变量名{int8}不能是用户语言关键字——基本数据类型名称、true、false（包括大小写）!",
          {{"variableName", "int8"}}}},
    };
    for (const TableCase& c : cases)
        ExpectFirstFault(c);
}

// Collects the ids in row order, as the check left them in the tables, so they can be compared
// with the rows of a case position by position.
std::vector<int> VariableIds(const Checked& checked)
{
    std::vector<int> ids;
    for (const VariableInstance& row : checked.tables.variableList.items)
        ids.push_back(row.variableId);
    return ids;
}

// Keys become ids only if together they are exactly 0 to n-1 for the n rows that are not
// constants; otherwise these rows are counted from 0 in row order. Keys 2, 0, 1 give ids 2, 0, 1,
// whereas keys 1, 2, 3 lack a 0 and give 0, 1, 2.
TEST(VariableTableCheck, NumbersTheVariablesByTheirKeysOnlyWhenTheyAreExactlyZeroToNMinusOne)
{
    // A constant gets no id and uses up no number: in the case with keys x, (constant), y the ids
    // are 0, None, 1.
    constexpr int None = ORLIX::RapidJsonHelper::lc_int_missing;
    const struct {
        std::vector<project::Json> rows;
        // The order of the rows makes a misread key visible. For keys "1a" and "0", reading "1a"
        // as 1 would complete the set and give ids 1, 0; the expected 0, 1 proves the fallback to
        // row order.
        std::vector<int> ids;
    } cases[] = {
        {{VariableRow(-1, "a", "2"), VariableRow(-1, "b", "0"), VariableRow(-1, "c", "1")}, {2, 0, 1}},
        {{VariableRow(-1, "a", "1"), VariableRow(-1, "b", "2"), VariableRow(-1, "c", "3")}, {0, 1, 2}},
        {{VariableRow(-1, "a", "a"), VariableRow(-1, "b", "0")}, {0, 1}},
        {{VariableRow(-1, "a", "x"), VariableRow(-3, "k", ""), VariableRow(-1, "b", "y")}, {0, None, 1}},
        // A VM and an application variable may share a key, but not an id.
        {{VariableRow(-2, "a", "0"), VariableRow(-1, "b", "0")}, {0, 1}},
        // Only whole decimal numbers count: "1a" is no 1, "07" and "7" are
        // two keys, and 2^31 is no 32-bit id.
        {{VariableRow(-1, "a", "1a"), VariableRow(-1, "b", "0")}, {0, 1}},
        {{VariableRow(-1, "a", "1"), VariableRow(-1, "b", "01"), VariableRow(-1, "c", "0")}, {0, 1, 2}},
        {{VariableRow(-1, "a", "7"), VariableRow(-1, "b", "07"), VariableRow(-1, "c", "7a")}, {0, 1, 2}},
        {{VariableRow(-1, "a", "2147483648"), VariableRow(-1, "b", "0")}, {0, 1}},
        {{VariableRow(-1, "a", "1F"), VariableRow(-1, "b", "0")}, {0, 1}},
    };
    for (const auto& c : cases) {
        const project::ProjectBuilder project = Tables().Variables(c.rows);
        SCOPED_TRACE(project.Text());
        Checked checked(project);
        EXPECT_TRUE(checked.passed);
        EXPECT_EQ(VariableIds(checked), c.ids);
    }
}

// A default value that names a constant is replaced by the constant's value if the types allow it.
// The int32 variable v takes "5" from the int8 constant limit, although that row comes later in
// the table. The bool variable b keeps the text "limit", and the check passes all the same.
TEST(VariableTableCheck, TakesTheDefaultValueOfAnAssignableConstant)
{
    Checked checked(
        Tables().Variables({VariableRow(-1, "v", "0", "int32", "limit"), VariableRow(-1, "b", "1", "bool", "limit"),
                            VariableRow(-3, "limit", "", "int8", "5")}));
    ASSERT_TRUE(checked.passed);
    EXPECT_EQ(checked.tables.variableList.items[0].defaultValue, "5");
    EXPECT_EQ(checked.tables.variableList.items[1].defaultValue, "limit");
    EXPECT_EQ(checked.tables.variableList.items[2].defaultValue, "5");
}

TEST(FunctionTableCheck, RefusesBadNamesUnknownObjectsAndClassesAndBadKeys)
{
    const std::vector<project::Json> classes = {ClassRow(0, "Lamp")};
    const std::vector<project::Json> objects = {ObjectRow(0, "lamp", "Lamp")};
    const Keywords fullF = {{"functionFullName", "f"}};
    // Global functions carry their object id again as class name, "-1" or "-2", and need no class
    // table. VM keys must be whole numbers below 2^31 and are compared as numbers, so "01" repeats
    // "1"; application keys may be texts such as "k".
    const TableCase cases[] = {
        {"empty short name",
         Tables().Functions({FunctionRow(-1, "f", "", "1", "-1")}),
         {3100, "函数表中的函数名不能为空!", fullF}},
        {"number as short name",
         Tables().Functions({FunctionRow(-1, "f", "12", "1", "-1")}),
         {3110, "函数表中的函数名{12}为纯数字!", fullF}},
        {"full name with an operator",
         Tables().Functions({FunctionRow(-1, "f>g", "f", "1", "-1")}),
         {3111, "函数表中的函数全名{f>g}包含用户语言操作符!", {{"functionFullName", "f>g"}}}},
        {"object 5 is not in the object table",
         Tables().Classes(classes).Objects(objects).Functions({FunctionRow(5, "x.on", "on", "1", "Lamp")}),
         {3181, "函数表中函数{on}的对象ID{5}未能找到对应的对象", {{"functionFullName", "x.on"}}}},
        {"unknown class",
         Tables().Classes(classes).Objects(objects).Functions({FunctionRow(0, "lamp.on", "on", "1", "Door")}),
         {3182, "函数表中函数{lamp.on}的类型名称{Door}未能找到对应的类声明", {{"functionFullName", "lamp.on"}}}},
        {"empty key",
         Tables().Functions({FunctionRow(-1, "f", "f", "", "-1")}),
         {3102, "函数表中函数{f}函数key为空!", fullF}},
        {"VM key that is no number",
         Tables().Functions({FunctionRow(-2, "f", "f", "x", "-2")}),
         {3113, "函数表中虚拟机全局函数key{x}不是非负整型数据!", {{"functionKey", "x"}}}},
        {"VM key of 2^31",
         Tables().Functions({FunctionRow(-2, "f", "f", "2147483648", "-2")}),
         {3113, "函数表中虚拟机全局函数key{2147483648}不是非负整型数据!", {{"functionKey", "2147483648"}}}},
        {"VM keys 1 and 01 are one number",
         Tables().Functions({FunctionRow(-2, "f", "f", "1", "-2"), FunctionRow(-2, "g", "g", "01", "-2")}),
         {3161, "函数表中虚拟机全局函数key{01}重复!", {{"functionKey", "01"}}}},
        {"application keys repeated",
         Tables().Functions({FunctionRow(-1, "f", "f", "k", "-1"), FunctionRow(-1, "g", "g", "k", "-1")}),
         {3162, "函数表中应用函数key{k}重复!", {{"functionKey", "k"}}}},
    };
    for (const TableCase& c : cases)
        ExpectFirstFault(c);
}

// Counterpart to the VM case above: as application keys "1" and "01" differ, and a VM function may
// use key "1" beside them. The function ids are the row positions 0 to 2, whatever the keys say.
TEST(FunctionTableCheck, NumbersTheRowsAndComparesApplicationKeysAsTexts)
{
    Checked checked(Tables().Functions({FunctionRow(-1, "f", "f", "1", "-1"), FunctionRow(-1, "g", "g", "01", "-1"),
                                        FunctionRow(-2, "h", "h", "1", "-2")}));
    ASSERT_TRUE(checked.passed);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(checked.tables.functionList.items[i].functionId, i);
}

TEST(FunctionTableCheck, RefusesKeysWhoseMicroKernelIdsCollideOrOverflow)
{
    constexpr int MicroKernel = 4;
    // In a micro-kernel file an application key is shifted by 256 to form its id, while a VM key
    // is the id itself. Application key 5 thus becomes 261 and meets VM key 261; the row that
    // comes second is the one reported. 2147483392 + 256 is 2^31, one more than a 32-bit id can
    // hold.
    const TableCase cases[] = {
        {"VM key 261 beside application key 5, which becomes 261",
         Tables().Functions({FunctionRow(-1, "f", "f", "5", "-1"), FunctionRow(-2, "g", "g", "261", "-2")}),
         {3161, "函数表中虚拟机全局函数key{261}重复!", {{"functionKey", "261"}}}},
        {"application key 5 after VM key 261",
         Tables().Functions({FunctionRow(-2, "g", "g", "261", "-2"), FunctionRow(-1, "f", "f", "5", "-1")}),
         {3162, "函数表中应用函数key{5}重复!", {{"functionKey", "5"}}}},
        {"application key whose id passes 2^31 - 1",
         Tables().Functions({FunctionRow(-1, "f", "f", "2147483392", "-1")}),
         {5903, "微内核函数key为非正整数{2147483392}", {{"functionKey", "2147483392"}}}},
    };
    for (const TableCase& c : cases)
        ExpectFirstFault(c, MicroKernel);

    // The same keys outside a micro-kernel file.
    Checked checked(Tables().Functions({FunctionRow(-1, "f", "f", "5", "-1"), FunctionRow(-2, "g", "g", "261", "-2")}));
    // Without the shift, 5 and 261 have nothing to do with each other, which shows that the clash
    // above comes from the file type alone.
    EXPECT_TRUE(checked.passed);
    // The largest application key that still fits.
    Checked largest(Tables().Functions({FunctionRow(-1, "f", "f", "2147483391", "-1")}), MicroKernel);
    // 2147483391 + 256 = 2147483647, the largest 32-bit id, so this key marks the upper end of the
    // accepted range.
    EXPECT_TRUE(largest.passed);
}

TEST(LogicTableCheck, RefusesRepeatedNumbersAndReportsAnEmptyList)
{
    ExpectFirstFault({"repeated number",
                      Tables().Set("logicList", project::Json::List({project::StatementRow(4, "a=1"),
                                                                     project::StatementRow(4, "b=1")})),
                      {3580, "逻辑编号不唯一！", {{"logicNo", "4"}}, 4, -1}});

    // An empty list is reported yet passes, so the state-machine tables are
    // checked too.
    Checked checked(Tables().Set("logicList", project::Json::List()).StateTable("T", {MachineRow(0, 1)}));
    // The failure comes from the state-machine check, not from the empty list: the only table has
    // number 1 where counting must start at 0. Error 3583 following 3401 is the proof that the
    // chain went on.
    EXPECT_FALSE(checked.passed);
    const std::vector<CompileMessageInfo> errors = MessagesAt(checked.GetLog(), ErrorLevel);
    ASSERT_EQ(errors.size(), 2u);
    ExpectMessage(errors[0], {3401, "没有解析到逻辑语句！", {}});
    ExpectMessage(errors[1], {3583, "表号必须从0开始且连续编号！", {}});
}

TEST(StatusMachineTableCheck, RefusesRepeatedNumbersAndTableNumbersNotCountingFromZero)
{
    // Table numbers must be the same within a table, differ between tables and leave no gap from
    // 0. Logic numbers must be unique across tables, so row number 1 in both S and T is refused
    // although their table numbers 0 and 1 are fine.
    const TableCase cases[] = {
        {"tables numbered 0 and 2",
         Tables().StateTable("S", {MachineRow(1, 0)}).StateTable("T", {MachineRow(2, 2)}),
         {3583, "表号必须从0开始且连续编号！", {}}},
        {"a logic number in two tables",
         Tables().StateTable("S", {MachineRow(1, 0)}).StateTable("T", {MachineRow(1, 1)}),
         {3580, "逻辑编号不唯一！", {{"logicNo", "1"}}, 1, -1}},
        {"two table numbers in one table",
         Tables().StateTable("S", {MachineRow(1, 0), MachineRow(2, 1)}),
         {3581, "表名{S}中逻辑语句的表号不唯一！", {{"statusMachineTable", "S"}}}},
        {"two tables with one number",
         Tables().StateTable("S", {MachineRow(1, 0)}).StateTable("T", {MachineRow(2, 0)}),
         {3582, "表号{0}不唯一！", {{"statusMachineTableId", "0"}}}},
        {"row check names the table",
         Tables().StateTable("S", {MachineRow(1, -1)}),
         {3521, "状态机数据表的表号不能为负数！", {{"statusMachineTable", "S"}, {"logicNo", "1"}}, 1, -1}},
    };
    for (const TableCase& c : cases)
        ExpectFirstFault(c);
}

TEST(StatusMachineTableCheck, PassesTablesNumberedInAnyOrderAndIgnoresEmptyTables)
{
    // S has number 1 and T number 0, so the order of the tables does not matter. Table A has no
    // row and hence no number; if it were counted, the numbering could not come out complete. Rows
    // 2 and 3 share table number 0 as rows of one table should.
    Checked checked(Tables()
                        .StateTable("A")
                        .StateTable("S", {MachineRow(1, 1)})
                        .StateTable("T", {MachineRow(2, 0), MachineRow(3, 0)}));
    EXPECT_TRUE(checked.passed);
    EXPECT_TRUE(checked.GetLog().GetMessages().empty());

    Checked none(Tables());
    EXPECT_TRUE(none.passed);
}

}  // namespace
