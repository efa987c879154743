/*
 * Loads variable and function tables into a Data store and checks what can be looked up
 * afterwards, or which error stopped the loading. The first tests use TableStore, which feeds rows
 * of no object straight to the single loading steps. The later ones start from a project fixture,
 * either through Derivation, which supplies the tables and the derived rows the object functions
 * are matched with, or through the Data constructor, which does the whole loading from the text.
 * Fault cases change one spot of that text and expect one message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DerivationRun.h"
#include "Messages.h"
#include "ProjectBuilder.h"
#include "model/BasicObject.h"
#include "model/CFunction.h"
#include "model/ParameterData.h"
#include "store/Data.h"
#include "store/DerivedTables.h"
#include "store/MidVariable.h"

namespace {

using ORLIX::RapidJsonHelper::JsonArray;

using project::VariableRow;

// A global function row of one parameter (none when its type is empty), given
// without description.
project::Json GlobalFunction(const std::string& className, const std::string& name, const std::string& key,
                             const std::string& returnType, const std::string& paramType, int isSynchronize = 0)
{
    std::vector<project::Json> params;
    if (!paramType.empty())
        params.push_back(project::ParamRow(paramType).Without({"valueDescription"}));
    // The row says object id -1 even when className is "-2". A VM function still ends up with
    // object id -2, as the test of g below expects, so for these rows the class name decides.
    return project::FunctionRow(-1, className, name, key, returnType, params).Set("isSynchronize", isSynchronize);
}

// A store without objects, for the tables' rows of no object.
class TableStore {
public:
    // A micro-kernel file when asked, else no configuration (file type 0).
    explicit TableStore(bool microKernel = false)
    {
        // The messages are read from the log afterwards, so no output callback is needed. The
        // configuration, if wanted, must be in the store before rows are loaded, since it decides
        // how keys turn into ids.
        log().SetOutputCallback(nullptr);
        if (!microKernel)
            return;
        ParameterData parameters;
        parameters.systemParameterDataLc.entries["compileConfigure"] =
            project::Configuration({{"VMFileType", "4"}}).Text();
        store.LoadCompileConfigure(parameters);
    }

    // Numbered by the variable-table check, as the loading does.
    void LoadVariables(const std::vector<project::Json>& rows)
    {
        JsonArray<VariableInstance> variables;
        ASSERT_TRUE(variables.FromJsonString(project::Json::List(rows).Text()));
        // This step must come before the load: it writes the variable ids into the rows, and
        // LoadVariableTable files the variables under them. The empty object table is enough
        // because the rows loaded here belong to no object. The ASSERT leaves only this helper, so
        // the calling test goes on after a failure.
        ASSERT_TRUE(store.CheckVariableTable(variables, JsonArray<ObjectData>()));
        store.LoadVariableTable(variables, DerivedTables());
    }

    void LoadGlobalFunctions(const std::vector<project::Json>& rows)
    {
        JsonArray<FunctionInstance> functions;
        ASSERT_TRUE(functions.FromJsonString(project::Json::List(rows).Text()));
        // CheckFunctionTable, which would number the rows, is not called here, so the loop checks
        // each row by itself and gives it its position as id. Faults between rows are therefore
        // left for the next step to find.
        for (std::size_t i = 0; i < functions.items.size(); ++i) {
            ASSERT_TRUE(functions.items[i].CheckMembers(store.GetLanguageDebug(), "functionList"));
            functions.items[i].functionId = static_cast<int32_t>(i);
        }
        // Despite its name this call also files the global functions: what FunctionIds returns is
        // there after it, without LoadFunctionTable. Errors go to the log and are not reported by
        // this helper, so that tests can expect them.
        store.CheckFunctionTypes(functions);
    }

    // The ids of the overloads filed under one full name, in filing order.
    std::vector<int32_t> FunctionIds(const std::string& name)
    {
        std::vector<int32_t> ids;
        for (ICFunction* function : store.GetFunctions()[name])
            ids.push_back(function->GetId());
        return ids;
    }

    LanguageDebug& log() { return *store.GetLanguageDebug(); }

    Data store;
};

TEST(DataTables, FilesGlobalVariablesAndKeepsConstantsAsValuesOnly)
{
    TableStore tables;
    // None of the keys is a number, so the ids are counted in row order: x gets 0 and vm gets 1.
    // The constant K stands between them without taking a number.
    tables.LoadVariables({VariableRow(-1, "x", "k1", "int32", "5"), VariableRow(-3, "K", "", "uint8", "7"),
                          VariableRow(-2, "vm", "k2", "bool", "true")});
    EXPECT_TRUE(MessagesAt(tables.log(), ErrorLevel).empty());

    ASSERT_EQ(tables.store.GetVariables().size(), 2u);
    const IMidVariable* x = tables.store.GetVariableByName("x");
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetId(), 0);
    EXPECT_EQ(x->GetClassId(), -1);
    EXPECT_EQ(x->GetKey(), "k1");
    EXPECT_EQ(tables.store.GetVariableById(1)->GetFullName(), "vm");

    const IData::NamedObjectMap& named = tables.store.GetNamedObjects();
    // The named objects hold all three rows, while the variables above hold only two: K can be
    // read by name as a value but is no variable. The second flag tells them apart, 1 for the
    // constant and 0 for x, and K keeps the missing id.
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named.at("x")->GetField()->GetSecondFlag(), 0);
    EXPECT_EQ(named.at("x")->GetVariableId(), 0);
    EXPECT_EQ(named.at("x")->GetValue()->ToString(), "5");
    EXPECT_EQ(named.at("K")->GetField()->GetSecondFlag(), 1);
    EXPECT_EQ(named.at("K")->GetField()->GetDataType(), 4);
    EXPECT_EQ(named.at("K")->GetVariableId(), ORLIX::RapidJsonHelper::lc_int_missing);
}

TEST(DataTables, StopsAtTheFirstFaultyVariableRow)
{
    TableStore duplicate;
    // The repeated name passes the table check, as LoadVariables asserts, and is found only while
    // loading. Loading stops there: the first x keeps its value 1 and the row y behind the fault
    // is not filed.
    duplicate.LoadVariables({VariableRow(-1, "x", "k1", "int32", "1"), VariableRow(-2, "x", "k2", "int32", "2"),
                             VariableRow(-1, "y", "k3", "int32", "3")});
    ExpectOnlyError(duplicate.log(), {3060, "变量表中变量{x}重复定义！", {{"variableName", "x"}}});
    EXPECT_EQ(duplicate.store.GetNamedObjects().at("x")->GetValue()->ToString(), "1");
    EXPECT_EQ(duplicate.store.GetVariableByName("y"), nullptr);

    TableStore missingObject;
    missingObject.LoadVariables({VariableRow(-1, "a", "k0", "int32", "")});
    JsonArray<VariableInstance> rows;
    ASSERT_TRUE(rows.FromJsonString(project::Json::List({VariableRow(5, "o.x", "k1", "int32", "")}).Text()));
    // Calls the load directly, because the table check would already refuse object 5. This shows
    // that the load looks up the object itself and does not rely on the check having run.
    missingObject.store.LoadVariableTable(rows, DerivedTables());
    ExpectOnlyError(missingObject.log(), {3020, "变量表中变量{o.x}的对象ID{5}不存在", {}});
}

// In a micro-kernel file the id is the number in the key. Keys 7 and 12 give ids 7 and 12, where
// another file type would count 0 and 1.
TEST(DataTables, MicroKernelVariablesTakeTheirKeysAsIds)
{
    TableStore numbered(true);
    numbered.LoadVariables({VariableRow(-1, "a", "7", "int32", ""), VariableRow(-1, "b", "12", "int32", "")});
    EXPECT_TRUE(MessagesAt(numbered.log(), ErrorLevel).empty());
    EXPECT_EQ(numbered.store.GetVariableById(7)->GetName(), "a");
    EXPECT_EQ(numbered.store.GetVariableById(12)->GetName(), "b");

    TableStore vm(true);
    // These three stores hold rows that pass the table check and are refused while loading: a VM
    // variable for its kind, the others because their key is no number. The constant has an empty
    // key and so falls under the same error 5902 as the key k1.
    vm.LoadVariables({VariableRow(-2, "v", "k", "int32", "")});
    ExpectOnlyError(vm.log(), {5901, "微内核不支持虚拟机变量{v}", {}});

    TableStore named(true);
    named.LoadVariables({VariableRow(-1, "v", "k1", "int32", "")});
    ExpectOnlyError(named.log(), {5902, "微内核变量key为非正整数{v}", {}});

    TableStore constant(true);
    constant.LoadVariables({VariableRow(-3, "K", "", "int32", "1")});
    ExpectOnlyError(constant.log(), {5902, "微内核变量key为非正整数{K}", {}});

    // Two keys that read as one number would share an id: the second is
    // refused instead of being lost.
    TableStore same(true);
    // The table check compares keys as texts and lets "7" and "07" through; only the load sees
    // that both mean id 7. The first row keeps the id, and b must not be left among the named
    // objects either.
    same.LoadVariables({VariableRow(-1, "a", "7", "int32", ""), VariableRow(-1, "b", "07", "int32", "")});
    ExpectOnlyError(same.log(), {3062, "变量表中应用变量key{07}重复!", {{"variableKey", "07"}}});
    EXPECT_EQ(same.store.GetVariableById(7)->GetName(), "a");
    EXPECT_EQ(same.store.GetNamedObjects().count("b"), 0u);
}

TEST(DataTables, FilesGlobalFunctionsAsOverloadsOfTheirFullName)
{
    TableStore tables;
    // The two rows of f differ in their parameter type and stand side by side under one name.
    // Their return types differ too, but that alone would not be enough, as the conflict below
    // shows.
    tables.LoadGlobalFunctions({GlobalFunction("-1", "f", "a", "void", "int32"),
                                GlobalFunction("-1", "f", "b", "bool", "uint32"),
                                GlobalFunction("-2", "g", "3", "void", "")});
    EXPECT_TRUE(MessagesAt(tables.log(), ErrorLevel).empty());
    EXPECT_EQ(tables.FunctionIds("f"), (std::vector<int32_t>{0, 1}));
    const ICFunction* g = tables.store.GetFunctions()["g"].front();
    EXPECT_EQ(g->GetClassId(), -2);
    EXPECT_EQ(g->GetObjectId(), -2);
    EXPECT_EQ(g->GetName(), "g");
    EXPECT_EQ(g->GetKey(), "3");

    TableStore conflict;
    // Both rows take an int32, so they clash although one returns void and the other bool. The
    // message gives the signature of the second row, and only the first, with id 0, stays filed.
    conflict.LoadGlobalFunctions(
        {GlobalFunction("-1", "f", "a", "void", "int32"), GlobalFunction("-1", "f", "b", "bool", "int32")});
    ExpectOnlyError(conflict.log(),
                    {3160, "冲突的函数声明：当前函数bool f(int32)已存在", {{"functionFullName", "bool f(int32)"}}});
    EXPECT_EQ(conflict.FunctionIds("f"), (std::vector<int32_t>{0}));
}

TEST(DataTables, RefusesGlobalFunctionsWithBadTypesOrFlags)
{
    struct Case {
        project::Json row;
        ExpectedMessage expected;
    };
    // One fault per row: a synchronize flag outside 0 and 1, a return type "int" that is no type
    // name of the language, and void as a parameter type. The last two share code 3183 and differ
    // only in the text. void is fine as a return type, as the first row shows.
    const Case cases[] = {
        {GlobalFunction("-1", "g", "a", "void", "int32", 2),
         {3180, "函数表中{g}函数是否同步字段的值只能是0或1", {{"functionName", "g"}}}},
        {GlobalFunction("-1", "g", "a", "int", "int32"),
         {3183, "函数表中{g}函数使用未知的返回类型{int}", {{"functionName", "g"}}}},
        {GlobalFunction("-1", "g", "a", "void", "void"),
         {3183, "函数表中{g}函数使用非法的参数类型{void}", {{"functionName", "g"}}}},
    };
    for (const Case& test : cases) {
        TableStore tables;
        tables.LoadGlobalFunctions({test.row});
        ExpectOnlyError(tables.log(), test.expected);
        // A refused function must leave no trace, not even an empty entry under its name.
        EXPECT_TRUE(tables.store.GetFunctions().empty());
    }
}

TEST(DataTables, MicroKernelFunctionsTakeTheirKeysAsIds)
{
    TableStore tables(true);
    // Both rows have key 5 and still get separate ids: the VM function keeps 5 and the application
    // function gets 5 + 256 = 261. The row positions 0 and 1 set by the helper are not used as ids
    // in this file type.
    tables.LoadGlobalFunctions(
        {GlobalFunction("-2", "vm", "5", "void", ""), GlobalFunction("-1", "app", "5", "void", "")});
    EXPECT_TRUE(MessagesAt(tables.log(), ErrorLevel).empty());
    EXPECT_EQ(tables.FunctionIds("vm"), (std::vector<int32_t>{5}));
    EXPECT_EQ(tables.FunctionIds("app"), (std::vector<int32_t>{261}));

    TableStore negative(true);
    // With the shift alone, -1 would become 255, a valid number. The key itself is tested, so a
    // negative one is refused.
    negative.LoadGlobalFunctions({GlobalFunction("-1", "app", "-1", "void", "")});
    ExpectOnlyError(negative.log(), {5903, "微内核函数key为非正整数{-1}", {}});
}

TEST(DataTables, ListsEachFiledFunctionToAVerboseLog)
{
    TableStore tables;
    // Must be set before the functions are loaded, since the lines are written while each one is
    // filed. The expected list fixes their order and the closing rule; the 0 after the key is the
    // function's id, here its row position.
    tables.log().SetVerbose(true);
    tables.LoadGlobalFunctions({GlobalFunction("-1", "f", "a", "bool", "int32")});
    EXPECT_EQ(TextsAt(tables.log(), DebugLevel),
              (std::vector<std::string>{"数据层：函数全名称:f", "数据层：函数key:a", "数据层：函数序号:0",
                                        "数据层：是否线程同步:0", "数据层：返回值:bool", "数据层：参数列表:int32",
                                        "数据层：所属类型:-1", "---------------------------"}));
}

TEST(DataTables, AVariableMayNotShareItsNameWithAFunction)
{
    TableStore clash;
    // K is a constant and go a variable, and both share their name with a function. Only go is
    // reported, so a constant does not count as a clash. The check is a call of its own and needs
    // both tables loaded first.
    clash.LoadVariables({VariableRow(-3, "K", "", "int32", "1"), VariableRow(-1, "go", "k", "bool", "false")});
    clash.LoadGlobalFunctions(
        {GlobalFunction("-1", "K", "a", "void", ""), GlobalFunction("-1", "go", "b", "void", "")});
    clash.store.CheckFunctionVariableClash();
    ExpectOnlyError(clash.log(), {5002, "函数{go}与变量{go}重名！", {{"functionName", "go"}}});
}

// The function rows of objects are filed as the derived functions they match.
TEST(DataTables, FilesObjectFunctionsThatMatchTheDerivedOnes)
{
    Derivation run(ReadFixtureFile("derivation_project.json"));
    // The global functions are filed by this call and the object functions by the next one, which
    // compares them with the derived rows. Both are needed to reach the six names listed below.
    run.store.CheckFunctionTypes(run.tables.functionList);
    run.store.LoadFunctionTable(run.tables.functionList, run.derived);
    ASSERT_EQ(ErrorSummary(run.log()), "");

    std::vector<std::string> names;
    for (const auto& entry : run.store.GetFunctions())
        names.push_back(entry.first + "*" + std::to_string(entry.second.size()));
    EXPECT_EQ(names, (std::vector<std::string>{"WeekDay*1", "lamp1.pos.move*1", "lamp1.reset*1", "lamp1.turnOn*2",
                                               "lamp2.turnOn*1", "notify*1"}));
    // The object is lamp1 with id 0, but the class is that of its member pos: class 2, Point. The
    // short name is the last part of the full name only.
    const ICFunction* move = run.store.GetFunctions()["lamp1.pos.move"].front();
    EXPECT_EQ(move->GetName(), "move");
    EXPECT_EQ(move->GetId(), 2);
    EXPECT_EQ(move->GetObjectId(), 0);
    EXPECT_EQ(move->GetClassId(), 2);
    EXPECT_EQ(move->GetClassName(), "Point");
    EXPECT_EQ(move->GetKey(), "f2");
    std::vector<ICFunction*> turnOn;
    run.store.GetFunctionsByName("turnOn", turnOn);
    // The search by short name goes across objects: two overloads of lamp1.turnOn and one of
    // lamp2.turnOn make three.
    EXPECT_EQ(turnOn.size(), 3u);
}

TEST(DataTables, RefusesObjectFunctionsThatNoDerivedOneMatches)
{
    const std::string project = ReadFixtureFile("derivation_project.json");
    struct Case {
        std::string from, to;
        ExpectedMessage expected;
    };
    // In the first case the full name does exist among the derived functions, but it belongs to
    // another object than id 2, which gives 3184. In the second no derived function has the name
    // lamp2.turnOff at all, which gives 5004.
    const Case cases[] = {
        // lamp2's row named as lamp1's function.
        {R"("objectId": 2, "fullName": "lamp2.turnOn")",
         R"("objectId": 2, "fullName": "lamp1.turnOn")",
         {3184, "函数表中函数{turnOn}对象ID、函数声明ID或类名称不正确！", {{"functionName", "turnOn"}}}},
        {R"("objectId": 2, "fullName": "lamp2.turnOn")",
         R"("objectId": 2, "fullName": "lamp2.turnOff")",
         {5004, "函数表中函数{lamp2.turnOff}无法通过类表和函数信息计算！", {{"functionName", "lamp2.turnOff"}}}},
    };
    for (const Case& test : cases) {
        std::string changed = project;
        const std::size_t at = changed.find(test.from);
        // The fixture has to contain the searched text exactly, spaces included. If the fixture is
        // reformatted, the test stops here instead of loading an unchanged project.
        ASSERT_NE(at, std::string::npos);
        changed.replace(at, test.from.size(), test.to);
        Derivation run(changed);
        run.store.LoadFunctionTable(run.tables.functionList, run.derived);
        ExpectOnlyError(run.log(), test.expected);
    }
}

}  // namespace

namespace {

// Replaces the first occurrence only. Since the function returns a value, ASSERT cannot be used; a
// text that is not found is reported with the search string, and the input comes back as it was.
std::string Changed(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

TEST(DataTables, LoadsObjectVariablesAsTheirDerivedNames)
{
    // This constructor runs the whole loading, from the text to the filed variables and functions,
    // so the checks below see the steps working together.
    Data store(ReadFixtureFile("derivation_project.json"));
    ASSERT_EQ(ErrorSummary(*store.GetLanguageDebug()), "");

    const IMidVariable* x = store.GetVariableByName("lamp1.pos.x");
    ASSERT_NE(x, nullptr);
    // For a variable the short name is everything behind the object name, here pos.x, whereas a
    // function such as lamp1.pos.move is just called move. The class is again that of the member,
    // 2.
    EXPECT_EQ(x->GetName(), "pos.x");
    EXPECT_EQ(x->GetObjectId(), 0);
    EXPECT_EQ(x->GetClassId(), 2);
    std::vector<IMidVariable*> levels;
    store.GetVariablesByName("level", levels);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->GetFullName(), "lamp1.level");
    EXPECT_EQ(store.GetObjectByName("door1")->classId, 3);
    // The global counter takes the constant MAX's value as its default.
    EXPECT_EQ(store.GetNamedObjects().at("counter")->GetValue()->ToString(), "100");
    EXPECT_EQ(store.GetVariables().size(), 5u);
    EXPECT_EQ(store.GetFunctions().size(), 6u);
}

TEST(DataTables, RefusesObjectVariablesThatTheClassesDoNotGive)
{
    const std::string project = ReadFixtureFile("derivation_project.json");
    // The text runs from the name to the data type so that a case can change either one and still
    // hit this single row.
    const std::string row =
        R"("variableName": "lamp1.pos.x", "variableKey": "k1", "eventType": 0, "dataType": "int32")";
    struct Case {
        std::string changed;
        ExpectedMessage expected;
    };
    // Object 0 is lamp1. The name lamp.x does not begin with lamp1 and fails the prefix test with
    // 3082. lamp10.x does begin with these letters, passes that test and is stopped later, as no
    // derived variable has the name, with 5003. A right name with uint32 in place of int32 gives
    // 5005. The last case gives a function the name of the global variable counter.
    const Case cases[] = {
        {Changed(project, row, R"("variableName": "lamp.x", "variableKey": "k1", "eventType": 0, "dataType": "int32")"),
         {3082, "变量表中变量{lamp.x}对象ID{0}变量名缺少对象名前缀{lamp1}！", {{"variableName", "lamp.x"}}}},
        {Changed(project, row,
                 R"("variableName": "lamp10.x", "variableKey": "k1", "eventType": 0, "dataType": "int32")"),
         {5003, "未能根据类表和对象表计算出与变量表中{lamp10.x}一致的变量！", {{"variableName", "lamp10.x"}}}},
        {Changed(project, row,
                 R"("variableName": "lamp1.pos.x", "variableKey": "k1", "eventType": 0, "dataType": "uint32")"),
         {5005, "变量表中变量{lamp1.pos.x}与类表中类{Lamp}对应的属性类型不一致！", {{"variableName", "lamp1.pos.x"}}}},
        {Changed(project, R"("fullName": "notify", "functionName": "notify")",
                 R"("fullName": "counter", "functionName": "counter")"),
         {5002, "函数{counter}与变量{counter}重名！", {{"functionName", "counter"}}}},
    };
    for (const Case& test : cases) {
        Data store(test.changed);
        ExpectOnlyError(*store.GetLanguageDebug(), test.expected);
    }
}

}  // namespace
