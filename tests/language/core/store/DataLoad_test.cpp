/*
 * Checks the loading of a whole project text into a store. Each test writes a project with
 * ProjectBuilder or as raw JSON, gives it to the constructor of Data, which does the loading, and
 * then reads the store's messages and tables. Faults must give their exact text and keywords and
 * end the loading, so later tables stay empty while those filed before remain. The other tests
 * follow sound projects into the maps of statements, variables, functions, relations, planar
 * tables and custom objects. Expected texts name tables and fields by their place in the JSON, so
 * moving a row in a case also changes its message.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "ProjectFiles.h"
#include "model/GlobalServices.h"
#include "model/IBasicData.h"
#include "model/ICFunction.h"
#include "model/ICustomObject.h"
#include "model/ILogic.h"
#include "store/Data.h"
#include "store/IMidVariable.h"

namespace {

using namespace project;

// A project (GBK) with the configuration rows every project below needs, the
// file type given; the test adds its tables.
ProjectBuilder Project(const std::string& vmFileType = "2", const std::string& debug = "false")
{
    // The file type decides much of what is loaded later: with "0" and "1" the statements are
    // joined with state-machine rows, with "2", "3" and "4" they stand alone. The default "2"
    // therefore lets a test leave the state-machine tables out.
    ProjectBuilder builder;
    builder.Configure(BasicConfiguration(vmFileType)).Configure("DebugMessage", debug);
    return builder;
}

// The number and the text of a statement, enough for a project that is not about its statements.
const std::pair<int, std::string> OneStatement = {1, "a==1@b=1"};

// A parameter row without description.
Json Param(const std::string& dataType) { return ParamRow(dataType).Without({"valueDescription"}); }

// Returned by reference, and some callers keep a reference to one message, so the store must
// outlive what is read from here.
const std::vector<CompileMessageInfo>& Errors(Data& data) { return MessagesAt(*data.GetLanguageDebug(), ErrorLevel); }

// Each case must give one error and no other, with its code, text and keywords, and with the
// statement's number where the fault has one. That holds even where a text contains several
// faults: among the bytes [1,null,[3],{"x":1},true,2] the null at index 1 is the one reported.
TEST(DataLoad, ReportsFaultyProjectsWithTheirExactMessage)
{
    const struct {
        const char* what;
        std::string text;
        ExpectedMessage expected;
    } cases[] = {
        {"empty text", "", {5000, "导入内容为空!", {}}},
        {"cut text", "{", {5000, "项目文本第{1}行第{2}列不是合法的JSON，导致程序解析失败!", {}}},
        // The column counts characters: "灯" is one.
        {"stray character on a later line",
         "{\n  \"灯\": 1,\n  \"灯\": 2 x\n}",
         {5000, "项目文本第{3}行第{10}列不是合法的JSON，导致程序解析失败!", {}}},
        // Valid JSON, but an ignored member nests one level too deep.
        {"nesting past the limit",
         "{\"ignored\":\n" + std::string(256, '[') + std::string(256, ']') + "}",
         {5000, "项目文本第{2}行第{256}列的数组或对象嵌套超过{256}层，编译器不读这么深的JSON!", {}}},
        // A document that is no object would be read as a project without a
        // table (before, 3723 asked for the configuration).
        {"array", "[]", {5000, "项目文本是{数组}，项目须是一个JSON对象!", {}}},
        {"array of a project",
         "[" + Project().Statements({OneStatement}).Text() + "]",
         {5000, "项目文本是{数组}，项目须是一个JSON对象!", {}}},
        {"null", "null", {5000, "项目文本是{null}，项目须是一个JSON对象!", {}}},
        {"text", "\"a==1@b=1\"", {5000, "项目文本是{字符串}，项目须是一个JSON对象!", {}}},
        {"number", " 12 ", {5000, "项目文本是{数}，项目须是一个JSON对象!", {}}},
        {"true", "true", {5000, "项目文本是{true}，项目须是一个JSON对象!", {}}},
        {"class named after a type",
         Project().Classes({ClassRow(0, "Int32")}).Statements({OneStatement}).Text(),
         {3210,
          "类表中的类名称{Int32}不能是用户语言关键字——基本数据类型名称、true、false（包括大小写）!",
          {{"className", "Int32"}}}},
        {"variable whose type disagrees with its class",
         Project()
             .Classes({ClassRow(0, "Lamp", "", {FieldRow("level", "uint8")})})
             .Objects({ObjectRow(0, "lamp", "Lamp")})
             .Variables({VariableRow(0, "lamp.level", "0")})
             .Statements({OneStatement})
             .Text(),
         {5005, "变量表中变量{lamp.level}与类表中类{Lamp}对应的属性类型不一致！", {{"variableName", "lamp.level"}}}},
        {"function overload given twice",
         Project()
             .Functions({FunctionRow(-1, "-1", "f", "1", "void", {Param("int32")}),
                         FunctionRow(-1, "-1", "f", "2", "bool", {Param("int32")})})
             .Statements({OneStatement})
             .Text(),
         {3160, "冲突的函数声明：当前函数bool f(int32)已存在", {{"functionFullName", "bool f(int32)"}}}},
        {"statement without state-machine row",
         Project("0").StateTable("T", {StateRow(1, 0, 0, 0, -1)}).Statements({{1, "a==1@b=1"}, {8, "a==2@b=2"}}).Text(),
         {3400, "语句表中编号{8}在状态机数据表中没有找到对应编号的状态机信息！", {{"logicNo", "8"}}, 8}},
        {"state-machine row without statement",
         Project("1")
             .StateTable("T", {StateRow(1, 0, 0, 0, -1), StateRow(4, 0, 0, 0, -1)})
             .Statements({OneStatement})
             .Text(),
         {3584, "状态机数据表中编号{4}在语句表中没有找到对应编号的语句！", {{"logicNo", "4"}}, 4}},
        {"no statement at all in state-machine loading",
         Project("0").Statements().Text(),
         {3401, "没有解析到逻辑语句！", {}}},
        {"relation without number",
         Project()
             .Statements({OneStatement})
             .Parameter("systemParameterDataLc", "logicObjectRelated", Json::Written(R"([{"objectList":["a"]}])"))
             .Text(),
         {3800, "语句对象关联表中存在不合法或未填写的语句编号！", {}}},
        {"relation whose number is a text",
         Project()
             .Statements({OneStatement})
             .Parameter("systemParameterDataLc", "logicObjectRelated",
                        Json::Written(R"([{"logicNo":"1","objectList":["a"]}])"))
             .Text(),
         {5006,
          "systemParameterDataLc.logicObjectRelated[0]中字段{logicNo}的值{\"1\"}不是32位整数!",
          {{"tableName", "systemParameterDataLc.logicObjectRelated[0]"}, {"fieldName", "logicNo"}}}},
        {"relations given as text",
         Project()
             .Statements({OneStatement})
             .Parameter("systemParameterDataLc", "logicObjectRelated", R"([{\"logicNo\":1,\"objectList\":[\"a\"]}])")
             .Text(),
         {5006,
          "systemParameterDataLc中字段{logicObjectRelated}数据类型错误!",
          {{"tableName", "systemParameterDataLc"}, {"fieldName", "logicObjectRelated"}}}},
        {"relations given as object",
         Project()
             .Statements({OneStatement})
             .Parameter("systemParameterDataLc", "logicObjectRelated", Json::EmptyObject().Set("logicNo", 1))
             .Text(),
         {5006,
          "systemParameterDataLc中字段{logicObjectRelated}数据类型错误!",
          {{"tableName", "systemParameterDataLc"}, {"fieldName", "logicObjectRelated"}}}},
        {"planar tables given as number",
         Project().Statements({OneStatement}).Parameter("systemParameterDataVm", "planarTables", 5).Text(),
         {5006,
          "systemParameterDataVm中字段{planarTables}数据类型错误!",
          {{"tableName", "systemParameterDataVm"}, {"fieldName", "planarTables"}}}},
        {"planar table that is no object",
         Project()
             .Statements({OneStatement})
             .Parameter("systemParameterDataVm", "planarTables", Json::Written(R"([{"tableName":"t"},"u"])"))
             .Text(),
         {5006,
          "systemParameterDataVm中字段{planarTables}数据类型错误!",
          {{"tableName", "systemParameterDataVm"}, {"fieldName", "planarTables"}}}},
        {"variable table given as text",
         Project().Set("variableList", "x").Statements({OneStatement}).Text(),
         {5006,
          "项目数据中字段{variableList}数据类型错误!",
          {{"tableName", "项目数据"}, {"fieldName", "variableList"}}}},
        {"parameter group given as number",
         Project().Statements({OneStatement}).Group("appParameterDataLc", 7).Text(),
         {5006,
          "parameterData中字段{appParameterDataLc}数据类型错误!",
          {{"tableName", "parameterData"}, {"fieldName", "appParameterDataLc"}}}},
        {"class field list given as text",
         Project().Classes({ClassRow(0, "Lamp").Set("fieldList", "level")}).Statements({OneStatement}).Text(),
         {5006,
          "classList[0]类{Lamp}中字段{fieldList}数据类型错误!",
          {{"tableName", "classList[0]类{Lamp}"}, {"fieldName", "fieldList"}}}},
        {"parameter list given as object",
         Project()
             .Functions({FunctionRow(-1, "-1", "f", "1").Set("paramList", Param("int32"))})
             .Statements({OneStatement})
             .Text(),
         {5006,
          "functionList[0]函数{f}中字段{paramList}数据类型错误!",
          {{"tableName", "functionList[0]函数{f}"}, {"fieldName", "paramList"}}}},
        {"state-machine table given as number",
         Project("1").Set("statusMachineObject", Json::EmptyObject().Set("T", 5)).Statements({OneStatement}).Text(),
         {5006,
          "statusMachineObject中字段{T}数据类型错误!",
          {{"tableName", "statusMachineObject"}, {"fieldName", "T"}}}},
        {"configuration row given as text",
         ProjectBuilder()
             .Parameter("systemParameterDataLc", "compileConfigure",
                        Json::List({ConfigRow("VMFileType", "2"), "VMAppFileType"}))
             .Text(),
         {5006,
          "systemParameterDataLc中字段{compileConfigure}数据类型错误!",
          {{"tableName", "systemParameterDataLc"}, {"fieldName", "compileConfigure"}}}},
        {"related objects given as text",
         Project()
             .Statements({OneStatement})
             .Parameter("systemParameterDataLc", "logicObjectRelated",
                        Json::Written(R"([{"logicNo":1,"objectList":"a"}])"))
             .Text(),
         {5006,
          "systemParameterDataLc中字段{logicObjectRelated}数据类型错误!",
          {{"tableName", "systemParameterDataLc"}, {"fieldName", "logicObjectRelated"}}}},

        {"group of members for an application part of bytes",
         Project()
             .Statements({OneStatement})
             .Group("appParameterDataVm", Json::EmptyObject().Set("binBytes", Json::Written("[1,2,3]")))
             .Text(),
         {5006,
          "parameterData中字段{appParameterDataVm}不是字节数组，虚拟机应用文件类型{0}只能携带字节数组!",
          {{"tableName", "parameterData"}, {"fieldName", "appParameterDataVm"}}}},
        {"byte group with a value beyond a byte",
         Project().Statements({OneStatement}).Group("appParameterDataVm", Json::Written("[1,2,300]")).Text(),
         {5006,
          "appParameterDataVm中字段{2}的值{300}不是0到255之间的字节值!",
          {{"tableName", "appParameterDataVm"}, {"fieldName", "2"}}}},
        {"byte group with a text among its bytes",
         Project().Statements({OneStatement}).Group("appParameterDataVm", Json::Written(R"([1,"a",2])")).Text(),
         {5006,
          "appParameterDataVm中字段{1}的值{\"a\"}不是0到255之间的字节值!",
          {{"tableName", "appParameterDataVm"}, {"fieldName", "1"}}}},
        {"byte group with null, a list, an object and a truth value among its bytes",
         Project()
             .Statements({OneStatement})
             .Group("appParameterDataVm", Json::Written(R"([1,null,[3],{"x":1},true,2])"))
             .Text(),
         {5006,
          "appParameterDataVm中字段{1}的值{null}不是0到255之间的字节值!",
          {{"tableName", "appParameterDataVm"}, {"fieldName", "1"}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The constructor does the loading, so the messages are complete once the store exists.
        Data data(c.text);
        ExpectOnlyError(*data.GetLanguageDebug(), c.expected);
    }
}

// A text that holds a NUL would be cut there by every reader: a statement
// would lose its actions after it, a name its tail.
TEST(DataLoad, RefusesEveryTextThatHoldsANulNamingItsField)
{
    // Builds the expected message from the path of the object and the name of the field, which
    // appear both in the text and in the keywords.
    const auto nulIn = [](const std::string& where, const std::string& field) {
        return ExpectedMessage{5000,
                               where + "中字段{" + field + "}的文本含有空字符{U+0000}!",
                               {{"tableName", where}, {"fieldName", field}}};
    };
    const struct {
        const char* what;
        std::string text;
        ExpectedMessage expected;
    } cases[] = {
        {"statement", Project().Statements({{1, "tank.level>=fullLevel@tank.valve=0\\u0000;tank.level=5"}}).Text(),
         nulIn("logicList[0]", "logic")},
        {"variable name", Project().Variables({VariableRow(-1, "a\\u0000b", "1")}).Statements({OneStatement}).Text(),
         nulIn("variableList[0]", "variableName")},
        {"configuration value", Project().Configure("DebugMessage", "true\\u0000x").Statements({OneStatement}).Text(),
         nulIn("parameterData.systemParameterDataLc.compileConfigure[7]", "description")},
        {"plug-in device name",
         Project()
             .Statements({OneStatement})
             .Parameter("appParameterDataLc", "appVariable", Json::Written(R"([{"name":"\u0000灯","regionNo":1}])"))
             .Text(),
         nulIn("parameterData.appParameterDataLc.appVariable[0]", "name")},
        {"name of a table", Project().Statements({OneStatement}).Set("logicList\\u0000", Json::List()).Text(),
         nulIn("项目数据", "logicList\\u0000")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Data data(c.text);
        ExpectOnlyError(*data.GetLanguageDebug(), c.expected);
    }
}

// Reading keeps only the texts of a list of texts; any other element is
// reported with its row and place in the list.
TEST(DataLoad, RefusesListElementsThatAreNoText)
{
    // The row is given without its group, which is added here. The field carries the index of the
    // element, as in objectList[1], and the value is the element as JSON text.
    const auto noText = [](const std::string& row, const std::string& field, const std::string& value) {
        const std::string where = "systemParameterDataLc." + row;
        return ExpectedMessage{5006,
                               where + "中字段{" + field + "}的值{" + value + "}不是字符串!",
                               {{"tableName", where}, {"fieldName", field}}};
    };
    // The faulty rows stand behind good ones in the first and last case, and the faulty elements
    // behind good texts, so that both indexes have to be counted: the 5 after "b" is element 1 of
    // row 1. A nested list is refused although it holds a text, and null does not count as an
    // empty text.
    const struct {
        const char* member;
        const char* rows;
        ExpectedMessage expected;
    } cases[] = {
        {"logicObjectRelated", R"([{"logicNo":1,"objectList":["a"]},{"logicNo":1,"objectList":["b",5]}])",
         noText("logicObjectRelated[1]", "objectList[1]", "5")},
        {"macroData", R"([{"key":"m","paramCount":0,"valueList":["a=1",5]}])",
         noText("macroData[0]", "valueList[1]", "5")},
        {"macroData", R"([{"key":"m","paramCount":0,"valueList":[["a=1"]]}])",
         noText("macroData[0]", "valueList[0]", "[\"a=1\"]")},
        {"macroData", R"([{"key":"m","paramCount":0,"valueList":["a=1"]},{"key":"m","classNameList":["C",null]}])",
         noText("macroData[1]", "classNameList[1]", "null")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows);
        Data data(Project()
                      .Statements({OneStatement})
                      .Parameter("systemParameterDataLc", c.member, Json::Written(c.rows))
                      .Text());
        ExpectOnlyError(*data.GetLanguageDebug(), c.expected);
    }
    // Texts alone pass.
    Data data(Project()
                  .Statements({OneStatement})
                  .Parameter("systemParameterDataLc", "macroData", Json::List({MacroRow("m", 0, {"a=1"}, {"C"})}))
                  .Text());
    // The same member with texts alone shows that the check does not refuse macroData as such.
    EXPECT_TRUE(Errors(data).empty()) << ErrorSummary(*data.GetLanguageDebug());
}

TEST(DataLoad, RefusesPlanarTableDataOfTheWrongShape)
{
    // Whatever part of the table data is wrong, the message names the list planarTables and not
    // the cell.
    const ExpectedMessage refused = {5006,
                                     "systemParameterDataVm中字段{planarTables}数据类型错误!",
                                     {{"tableName", "systemParameterDataVm"}, {"fieldName", "planarTables"}}};
    // The shape is put in as a raw member, which lets a case give "tableData" twice or with a
    // value the row builder would not write.
    const auto withTableData = [](const std::string& shape) {
        return Project()
            .Statements({OneStatement})
            .Parameter("systemParameterDataVm", "planarTables", Json::Written(R"([{"tableName":"t",)" + shape + "}]"))
            .Text();
    };
    // The data must be a list of rows, a row a list of cells and a cell an object whose value, if
    // given, is a text. In the fifth shape the first copy of "tableData" is sound and the second
    // holds [[7]]; the good copy does not save the table.
    const char* const shapes[] = {
        R"("tableData":"x")",
        R"("tableData":[[{"key":"a","value":"1"}],"row"])",
        R"("tableData":[[{"key":"a","value":"1"},5]])",
        R"("tableData":[[{"key":"a","value":"1"}],null])",
        // Every member of a name is read, so each must have the shape.
        R"("tableData":[[{"key":"a","value":"1"}]],"tableData":[[7]])",
        // A cell value that is no text would reach the file as a marker text.
        R"("tableData":[[{"key":"a","value":null}]])",
        R"("tableData":[[{"key":"a","value":1}]])",
    };
    for (const char* shape : shapes) {
        SCOPED_TRACE(shape);
        Data data(withTableData(shape));
        ExpectOnlyError(*data.GetLanguageDebug(), refused);
    }
    // What may pass: null in place of the data, a row without cells, and a cell without value,
    // whose key may even be a number.
    for (const char* shape :
         {R"("tableData":null)", R"("tableData":[[],[{"key":"a","value":"1"}]])", R"("tableData":[[{"key":7}]])"}) {
        Data data(withTableData(shape));
        EXPECT_TRUE(Errors(data).empty()) << shape;
    }
}

// The project text with its first `from` replaced by `to`.
std::string Replaced(std::string text, const std::string& from, const std::string& to)
{
    // Fails the test when the wanted text is absent, for instance after the builder's output
    // changes. The text is then returned unchanged, because replace with the position npos would
    // throw and hide the message.
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A member given twice where reading keeps one copy is reported with the
// object it stands in (message 5006), and the loading stops.
TEST(DataLoad, ReportsEveryMemberGivenTwiceWhereACopyWouldBeLost)
{
    // The cases edit the finished text, since the builder sets a member of a name once. The search
    // texts must match the builder's output exactly, including the order of members and the
    // absence of blanks.
    const std::string plain = Project().Statements({OneStatement}).Text();
    const std::string configuration = R"({"name":"VMFileType","description":"2"})";
    // Objects given twice are searched as one, so regionConfig in both copies of
    // appParameterDataLc is reported once, at the path they share. Rows count on across the copies
    // of a list: the inserted "Fan" becomes classList[0] and moves "Lamp", with its repeated name,
    // to classList[1]. A table given as text and as list has two faults, the type first. Three
    // copies of "logic" in one object still give one message.
    const struct {
        const char* what;
        std::string text;
        std::vector<std::string> errors;
    } cases[] = {
        {"statement text",
         Replaced(plain, R"("logic":"a==1@b=1")", R"("logic":"a==1@b=1","logic":"b==1@a=1")"),
         {"logicList[0]中字段{logic}重复!"}},
        {"plug-in table in its group",
         Project()
             .Statements({OneStatement})
             .Group("appParameterDataLc", Json::Written(R"({"appVariable":[],"regionConfig":[],"appVariable":[]})"))
             .Text(),
         {"parameterData.appParameterDataLc中字段{appVariable}重复!"}},
        {"plug-in table in two copies of its group",
         Replaced(plain, R"("parameterData":{)",
                  R"("parameterData":{"appParameterDataLc":{"regionConfig":[]},)"
                  R"("appParameterDataLc":{"appVariable":[],"regionConfig":[]},)"),
         {"parameterData.appParameterDataLc中字段{regionConfig}重复!"}},
        {"group as bytes and as members",
         Replaced(plain, R"("parameterData":{)",
                  R"("parameterData":{"appParameterDataVm":[1],"appParameterDataVm":{},)"),
         {"parameterData中字段{appParameterDataVm}重复!"}},
        {"state-machine table in two copies of the tables",
         Replaced(Project("1").StateTable("T", {StateRow(1, 0, 0, 0, -1)}).Statements({OneStatement}).Text(),
                  R"("statusMachineObject":{)", R"("statusMachineObject":{"T":[]},"statusMachineObject":{)"),
         {"statusMachineObject中字段{T}重复!"}},
        {"configuration value",
         Replaced(plain, configuration, R"({"name":"VMFileType","description":"2","description":"0"})"),
         {"parameterData.systemParameterDataLc.compileConfigure[0]中字段{description}重复!"}},
        {"planar table cell",
         Project()
             .Statements({OneStatement})
             .Parameter("systemParameterDataVm", "planarTables",
                        Json::Written(R"([{"tableName":"t","tableData":[[{"key":"a","value":"1","value":["1"]}]]}])"))
             .Text(),
         {"parameterData.systemParameterDataVm.planarTables[0].tableData[0][0]中字段{value}重复!"}},
        // The rows of a table given twice count on across the copies.
        {"class of the second copy of the class table",
         Replaced(Replaced(Project().Classes({ClassRow(0, "Lamp")}).Statements({OneStatement}).Text(),
                           R"("className":"Lamp")", R"("className":"Lamp","className":"Lamp")"),
                  R"("classList":[)", R"("classList":[{"classId":1,"className":"Fan","fieldList":[]}],"classList":[)"),
         {"classList[1]中字段{className}重复!"}},
        {"table and text of one name",
         Replaced(plain, R"("logicList":)", R"("logicList":"a==1@b=1","logicList":)"),
         {"项目数据中字段{logicList}数据类型错误!", "项目数据中字段{logicList}重复!"}},
        {"every repeated member, once per object",
         Replaced(Replaced(plain, R"("logic":"a==1@b=1")", R"("logic":"a==1@b=1","logic":"","logic":"")"),
                  configuration, R"({"name":"VMFileType","name":"VMFileType","description":"2"})"),
         {"logicList[0]中字段{logic}重复!",
          "parameterData.systemParameterDataLc.compileConfigure[0]中字段{name}重复!"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Data data(c.text);
        EXPECT_EQ(TextsAt(*data.GetLanguageDebug(), ErrorLevel), c.errors);
        // The project holds a statement in each case, so an empty map shows that the loading ended
        // before the statements.
        EXPECT_TRUE(data.GetLogics().empty());
    }

    // The table above compares texts only, so the code and keywords are checked here on two of its
    // projects. They are picked by position, 1 and 8: a case put in before them shifts both.
    Data data(cases[1].text);
    ExpectOnlyError(*data.GetLanguageDebug(),
                    {5006,
                     "parameterData.appParameterDataLc中字段{appVariable}重复!",
                     {{"tableName", "parameterData.appParameterDataLc"}, {"fieldName", "appVariable"}}});
    Data root(cases[8].text);
    // The first error of this project is the wrong type of logicList; the repeated member is the
    // second.
    ExpectMessage(Errors(root).at(1),
                  {5006, "项目数据中字段{logicList}重复!", {{"tableName", "项目数据"}, {"fieldName", "logicList"}}});
}

// A list given twice is read whole, copy after copy, and so are the members
// of a group given twice: nothing is lost, nothing reported.
TEST(DataLoad, ReadsEveryCopyOfAListOrGroupGivenTwice)
{
    // The innermost replacement runs first and each puts a second copy in front of the builder's
    // own: the attribute "power", statement 2, and two copies of each parameter group. Both
    // variables and both statements need what stands in different copies, so losing either copy
    // shows.
    const std::string text = Replaced(
        Replaced(Replaced(Project()
                              .Classes({ClassRow(0, "Lamp", "", {FieldRow("level", "uint8")})})
                              .Objects({ObjectRow(0, "lamp", "Lamp")})
                              .Variables({VariableRow(0, "lamp.level", "1", "uint8"),
                                          VariableRow(0, "lamp.power", "2", "bool")})
                              .Statements({{1, "lamp.level==1@lamp.level=2"}})
                              .Text(),
                          R"("fieldList":[)", R"("fieldList":[{"name":"power","className":"bool"}],"fieldList":[)"),
                 R"("logicList":[)", R"("logicList":[{"no":2,"logic":"lamp.power==1@lamp.level=0"}],"logicList":[)"),
        R"("parameterData":{)",
        R"("parameterData":{"appParameterDataVm":[1,2],"appParameterDataLc":{"a":1},)"
        R"("appParameterDataVm":[3],"appParameterDataLc":{"b":2},)");
    Data data(text);
    EXPECT_EQ(ErrorSummary(*data.GetLanguageDebug()), "");
    // Statement 2 comes from the inserted list and statement 1 from the original one.
    EXPECT_EQ(data.GetLogics().size(), 2u);
    EXPECT_NE(data.GetVariableByName("lamp.power"), nullptr);
    EXPECT_NE(data.GetVariableByName("lamp.level"), nullptr);
    IBasicData* bytes = data.GetObjectMemberValue("appParameterDataVm", "binBytes");
    ASSERT_NE(bytes, nullptr);
    // The copies [1,2] and [3] are joined in the order they are written.
    EXPECT_EQ(bytes->GetArray(), (std::vector<unsigned char>{1, 2, 3}));
    // The members "a" and "b" were given in separate copies of the group.
    EXPECT_NE(data.GetObjectMemberValue("appParameterDataLc", "a"), nullptr);
    EXPECT_NE(data.GetObjectMemberValue("appParameterDataLc", "b"), nullptr);
}

TEST(DataLoad, StopsAtTheFirstFaultyStepKeepingWhatWasFiled)
{
    // A faulty relation row ends the loading: earlier relations stay, the
    // statements are not loaded.
    Data data(Project()
                  .Statements({OneStatement})
                  .Parameter("systemParameterDataLc", "logicObjectRelated",
                             Json::Written(R"([{"logicNo":1,"objectList":["a"]},{"logicNo":null}])"))
                  .Text());
    // The second relation has null for its number and ends the loading. The configuration and the
    // relation before it are already filed, so the order is configuration, relations, statements;
    // a store with errors may thus be half filled.
    ASSERT_EQ(Errors(data).size(), 1u);
    ASSERT_NE(data.GetLogicRelatedObjects(1), nullptr);
    EXPECT_TRUE(data.GetLogics().empty());
    EXPECT_EQ(data.GetConfigValue("VMFileType"), "2");
}

// The statements are written in the order 6, 7, 5 and the tables T2, T1, T0, so the join has to go
// by statement number and not by position. T0 has no rows and gets no table number.
TEST(DataLoad, JoinsStatementsWithTheirStateMachineRows)
{
    Data data(Project("1")
                  .StateTable("T2", {StateRow(5, 1, 0, 3, -1).Set("trueSequence", " s1 "), StateRow(6, 1, 3, 0, -1)})
                  .StateTable("T1", {StateRow(7, 0, 0, 0, -1)})
                  .StateTable("T0")
                  .Statements({{6, "b==1@c=1"}, {7, "c==1@d=1"}, {5, "a==1@b=1"}})
                  .Text());
    EXPECT_TRUE(Errors(data).empty());
    // The rows of T2 carry 1 as their second value and the row of T1 carries 0, the same as the
    // numbers expected here.
    const Data::StateMachineTableMap expectedTables = {{"T1", 0}, {"T2", 1}};
    EXPECT_EQ(data.GetStateMachineTableNumbers(), expectedTables);
    ASSERT_EQ(data.GetLogics().size(), 3u);
    const struct {
        int no;
        int tableNo;
        const char* tableName;
        const char* text;
        int status;
        // The last three values of a state row are the state, the next state when true and the
        // next state when false: (5, 1, 0, 3, -1) leads from state 0 to 3, and -1 is expected for
        // false in all three rows.
        int trueNext;
    } rows[] = {{5, 1, "T2", "a==1@b=1", 0, 3}, {6, 1, "T2", "b==1@c=1", 3, 0}, {7, 0, "T1", "c==1@d=1", 0, 0}};
    for (const auto& row : rows) {
        ILogic* logic = data.GetLogics().at(row.no);
        EXPECT_EQ(logic->GetNo(), row.no);
        EXPECT_EQ(logic->GetTableNo(), row.tableNo);
        EXPECT_EQ(logic->GetTableName(), row.tableName);
        EXPECT_EQ(logic->GetLogicDes(), row.text);
        EXPECT_EQ(logic->GetStatus(), row.status);
        EXPECT_EQ(logic->GetTrueNextStatus(), row.trueNext);
        EXPECT_EQ(logic->GetFalseNextStatus(), -1);
        EXPECT_FALSE(logic->GetExtraValue());
    }
    // Written as " s1 " in the row, so the blanks around the sequence are dropped on loading.
    EXPECT_EQ(data.GetLogics().at(5)->GetTrueSequence(), "s1");
}

TEST(DataLoad, TableWithoutRowsGetsNoNumber)
{
    // Only the table without rows stands before the real table 0: a jump to
    // it must not find a number.
    Data data(
        Project("0").StateTable("A").StateTable("B", {StateRow(1, 0, 0, 0, -1)}).Statements({OneStatement}).Text());
    EXPECT_TRUE(Errors(data).empty());
    const Data::StateMachineTableMap expected = {{"B", 0}};
    // Compares the whole map, so a number given to "A" as well would fail even if "B" kept its 0.
    EXPECT_EQ(data.GetStateMachineTableNumbers(), expected);
}

TEST(DataLoad, LoadsPlainStatementsInNumberOrderFirstOfANumberStanding)
{
    // These three file types take no state-machine rows, so a project without such a table loads
    // without error.
    for (const char* vmFileType : {"2", "3", "4"}) {
        Data data(Project(vmFileType).Statements({{3, "a==1@b=1"}, {1, "b==1@c=1"}}).Text());
        EXPECT_TRUE(Errors(data).empty()) << vmFileType;
        ASSERT_EQ(data.GetLogics().size(), 2u) << vmFileType;
        // The map is ordered by number, so statement 1 comes first although 3 was written before
        // it.
        EXPECT_EQ(data.GetLogics().begin()->first, 1);
        ILogic* logic = data.GetLogics().at(3);
        EXPECT_EQ(logic->GetTableNo(), 0);
        EXPECT_EQ(logic->GetTableName(), "逻辑语句表");
        EXPECT_EQ(logic->GetLogicDes(), "a==1@b=1");
        // INT32_MIN and "lc_str_null" mark a state and a sequence that were not given. A state of
        // 0 would look like a real one, as state-machine rows use it.
        EXPECT_EQ(logic->GetStatus(), INT32_MIN);
        EXPECT_EQ(logic->GetTrueSequence(), "lc_str_null");
    }

    // Duplicates are the table check's to report; the store keeps the first.
    Data data;
    ORLIX::RapidJsonHelper::JsonArray<LogicSrc> statements;
    ASSERT_TRUE(statements.FromJsonString(R"([{"no":2,"logic":"x"},{"no":2,"logic":"y"}])"));
    // Calls the step directly on an empty store, without the checks of a whole project, to see
    // what this step does with a repeated number: statement 2 keeps "x", and the step reports
    // nothing.
    data.LoadLogicStatements(statements);
    ASSERT_EQ(data.GetLogics().size(), 1u);
    EXPECT_EQ(data.GetLogics().at(2)->GetLogicDes(), "x");
    EXPECT_TRUE(Errors(data).empty());
}

// A group given as an array becomes one object member named "binBytes"; a group given as an object
// becomes one member for each of its own.
TEST(DataLoad, FilesParameterGroupsAsCustomObjects)
{
    Data data(Project()
                  .Statements({OneStatement})
                  .Macros({})
                  .Group("appParameterDataVm", Json::Written("[1,2,255]"))
                  .Group("appParameterDataLc", Json::Written(R"({"n":5,"m":"abc","o":[1,{"k":null}]})"))
                  .Text());
    ASSERT_TRUE(Errors(data).empty());

    IBasicData* bytes = data.GetObjectMemberValue("appParameterDataVm", "binBytes");
    ASSERT_NE(bytes, nullptr);
    // The bytes have type 15, the members read from an object type 14 further down, so a reader
    // can tell the two forms apart before asking for the array or the text.
    EXPECT_EQ(bytes->GetType(), 15);
    EXPECT_EQ(bytes->GetArray(), (std::vector<unsigned char>{1, 2, 255}));

    const std::vector<ICustomObject*>& objects = data.GetCustomObjects().at("appParameterDataLc");
    ASSERT_EQ(objects.size(), 3u);
    const std::vector<std::string> names = {objects[0]->GetName(), objects[1]->GetName(), objects[2]->GetName()};
    // The group is written n, m, o; the objects come sorted by name.
    EXPECT_EQ(names, (std::vector<std::string>{"m", "n", "o"}));
    const struct {
        const char* name;
        // A value is kept as its JSON text: the string "abc" keeps its quotes, and the nested list
        // is written without blanks.
        const char* text;
    } members[] = {{"m", "\"abc\""}, {"n", "5"}, {"o", "[1,{\"k\":null}]"}};
    for (const auto& member : members) {
        IBasicData* value = data.GetObjectMemberValue("appParameterDataLc", member.name);
        ASSERT_NE(value, nullptr) << member.name;
        EXPECT_EQ(value->GetType(), 14);
        EXPECT_EQ(value->ToString(), member.text);
    }
    // macroData is filed even with an empty list of macros.
    ASSERT_NE(data.GetObjectMemberValue("systemParameterDataLc", "macroData"), nullptr);
    // The project does not give this group, and a group that is not given leaves no entry, so
    // callers must not look it up with at() unasked.
    EXPECT_EQ(data.GetCustomObjects().count("systemParameterDataVm"), 0u);
}

// The second "p" has no cells and would never be numbered, yet its name still counts as taken. The
// refusal drops the whole list: even the sound table "q" is not kept.
TEST(DataLoad, RefusesPlanarTablesNamedAlike)
{
    Data data(Project()
                  .Statements({OneStatement})
                  .PlanarTables({PlanarTableRow("p", {{{"1", "x"}}}), PlanarTableRow("q", {{{"1", "y"}}}),
                                 Json::EmptyObject().Set("tableName", "p")})
                  .Text());
    ExpectOnlyError(*data.GetLanguageDebug(),
                    {5006,
                     "systemParameterDataVm中字段{planarTables}的二维表名{p}重复!",
                     {{"tableName", "systemParameterDataVm"}, {"fieldName", "planarTables"}}});
    EXPECT_TRUE(data.GetPlanarTables().items.empty());
}

// Statements name state-machine tables, planar tables and macros by words
// that lose the blanks around them and whose full-width marks read as ASCII:
// a name that holds either could never be written, and is refused as it
// loads, naming the blank or the mark. State-machine tables are named only in
// a state-machine file.
TEST(DataLoad, RefusesTableAndMacroNamesThatNoStatementCanWrite)
{
    // Gives the table a row for statement 1, so that in a state-machine file nothing but the name
    // can be at fault.
    const auto stateTable = [](const std::string& vmFileType, const std::string& name) {
        return Project(vmFileType).StateTable(name, {StateRow(1, 0, 1, 0, -1)}).Statements({OneStatement});
    };
    const auto planarTable = [](const std::string& name) {
        return Project().Statements({OneStatement}).PlanarTables({PlanarTableRow(name, {{{"1", "x"}}})});
    };
    // The sound macro "b" stands first, so the macro under test has index 1 and the expected texts
    // name macroData[1].
    const auto macro = [](const std::string& key) {
        return Project().Statements({OneStatement}).Macros({MacroRow("b", 0, {"b=1"}), MacroRow(key, 0, {"b=1"})});
    };
    // The expected keywords follow from the table, not from the case: a state table is known by
    // its tableName, a macro by its row and the field "key".
    const ILanguageDebug::KeywordMap stateKeywords = {{"tableName", "statusMachineObject"}};
    const ILanguageDebug::KeywordMap macroKeywords = {{"tableName", "systemParameterDataLc.macroData[1]"},
                                                      {"fieldName", "key"}};
    // Only marks that are read as ASCII marks are refused: the full-width bracket and comma are,
    // while 、 and 【】 pass. Blanks are refused at either end, where the message tells the beginning
    // from the end and gives the code point. The macro key " 打开 " is the exception: its ordinary
    // spaces are dropped on reading, but an ideographic space, U+3000, stays and is refused. In an
    // event-execution file, type 2, a state table may have a name that types 0 and 1 refuse.
    const struct {
        const char* what;
        ProjectBuilder project;
        std::string fault;  // empty when the project loads
    } cases[] = {
        {"state table with a full-width bracket", stateTable("0", "报警（夜）"),
         "statusMachineObject中的表名{报警（夜）}包含全角符号{（}，语句中它读作{(}!"},
        {"state table of the JSON flavour", stateTable("1", "报警，夜"),
         "statusMachineObject中的表名{报警，夜}包含全角符号{，}，语句中它读作{,}!"},
        {"state table ending in a space", stateTable("0", "报警 "),
         "statusMachineObject中的表名{报警 }的末尾是空白{U+0020}，语句中的词不含首尾的空白!"},
        {"state table beginning with an ideographic space", stateTable("0", "　报警"),
         "statusMachineObject中的表名{　报警}的开头是空白{U+3000}，语句中的词不含首尾的空白!"},
        {"state table named with other marks", stateTable("0", "报警、夜【1】"), ""},
        {"state table of an event-execution file", stateTable("2", "报警（夜）"), ""},
        {"planar table with a full-width bracket", planarTable("亮度（夜）"),
         "systemParameterDataVm中字段{planarTables}的二维表名{亮度（夜）}包含全角符号{（}，语句中它读作{(}!"},
        {"planar table ending in a tab", planarTable("亮度\\t"),
         "systemParameterDataVm中字段{planarTables}的二维表名{亮度\t}的末尾是空白{U+0009}，语句中的词不含首尾的空白!"},
        {"macro key with a full-width bracket", macro("打开（夜）"),
         "systemParameterDataLc.macroData[1]中的宏名{打开（夜）}包含全角符号{（}，语句中它读作{(}!"},
        {"macro key ending in an ideographic space", macro("打开　"),
         "systemParameterDataLc.macroData[1]中的宏名{打开　}的末尾是空白{U+3000}，语句中的词不含首尾的空白!"},
        {"macro key read without its spaces", macro(" 打开 "), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Data data(c.project.Text());
        if (c.fault.empty()) {
            EXPECT_EQ(ErrorSummary(*data.GetLanguageDebug()), "");
            continue;
        }
        // Ends the test here if there is no error, since the next line takes the first one.
        ASSERT_EQ(Errors(data).size(), 1u) << ErrorSummary(*data.GetLanguageDebug());
        const CompileMessageInfo& error = Errors(data)[0];
        EXPECT_EQ(error.msgCode, 5006);
        EXPECT_EQ(error.text, c.fault);
        EXPECT_EQ(error.rowNo, -1);
        // rfind with position 0 asks whether the text begins with the table's name. The
        // planar-table cases match neither test, so their keywords are not compared here.
        if (c.fault.rfind("statusMachineObject", 0) == 0)
            EXPECT_EQ(error.keywords.items.at("tableName"), stateKeywords.at("tableName"));
        if (c.fault.rfind("systemParameterDataLc", 0) == 0)
            EXPECT_EQ(error.keywords.items, macroKeywords);
    }
}

// The names of statement 1 are spread over two rows and hold a blank-padded "a", a second "a" and
// an empty text. They are joined to a, b, c in the order first written, without blanks, repeats
// and empty names. A negative number such as -4 is accepted.
TEST(DataLoad, LoadsRelationsAndPlanarTables)
{
    Data data(Project()
                  .Statements({OneStatement})
                  .Parameter("systemParameterDataLc", "logicObjectRelated",
                             Json::Written(
                                 R"([{"logicNo":1,"objectList":[" a ","a","","b"]},{"logicNo":1,"objectList":["c"]},)"
                                 R"({"logicNo":-4,"objectList":["d"]}])"))
                  .PlanarTables({Json::EmptyObject().Set("tableName", "q"), PlanarTableRow("p", {{{"1", "x"}}})})
                  .Text());
    ASSERT_TRUE(Errors(data).empty());
    ASSERT_NE(data.GetLogicRelatedObjects(1), nullptr);
    EXPECT_EQ(*data.GetLogicRelatedObjects(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*data.GetLogicRelatedObjects(-4), (std::vector<std::string>{"d"}));
    // A statement without relation gives a null pointer, not an empty list, so callers have to ask
    // before they follow it.
    EXPECT_EQ(data.GetLogicRelatedObjects(2), nullptr);

    const PlanarTableMap& tables = data.GetPlanarTables();
    ASSERT_EQ(tables.items.size(), 2u);
    // Numbered as packed: by name, and only tables with cells.
    EXPECT_EQ(tables.items.at("p").tableIndex, 0);
    // "q" is written first but has no cells; it keeps -1 and takes no number from "p".
    EXPECT_EQ(tables.items.at("q").tableIndex, -1);
    ASSERT_EQ(tables.items.at("p").tableData.items.size(), 1u);
    EXPECT_EQ(tables.items.at("p").tableData.items[0].items[0].value, "x");
}

TEST(DataLoad, WritesDebugLinesForStateMachineRowsOnlyWhenVerbose)
{
    // The two projects differ in the DebugMessage row alone, so a difference in the messages comes
    // from the switch.
    const auto project = [](const std::string& debug) {
        return Project("0", debug).StateTable("T", {StateRow(1, 0, 0, 0, -1)}).Statements({OneStatement}).Text();
    };
    Data quiet(project("false"));
    // Asks for messages of every level, so a debug line written in spite of the switch would show.
    EXPECT_TRUE(quiet.GetLanguageDebug()->GetMessages().empty());

    Data verbose(project("true"));
    ASSERT_TRUE(Errors(verbose).empty());
    // The single state-machine row gives four lines: a separator, then the table's name, its
    // number and the statement's number.
    const std::vector<std::string> expected = {"---------", "数据层：表名:T", "数据层：表号号:0", "数据层：逻辑号:1"};
    EXPECT_EQ(TextsAt(*verbose.GetLanguageDebug(), DebugLevel), expected);
    // A debug line has neither code nor row, and both read as -1. The second line is taken because
    // it carries content, unlike the separator.
    const CompileMessageInfo& line = MessagesAt(*verbose.GetLanguageDebug(), DebugLevel).at(1);
    EXPECT_EQ(line.msgCode, -1);
    EXPECT_EQ(line.codeDesc, "");
    EXPECT_EQ(line.rowNo, -1);
}

TEST(DataLoad, LoadsTheExampleProjectWithoutMessages)
{
    const std::string text = ExampleProject();
    // An empty text means the example could not be read; stopping here keeps that from looking
    // like a loading fault.
    ASSERT_FALSE(text.empty());
    // The example is UTF-8, while the store takes project text in GBK, so it is converted first.
    Data data(GlobalCodeConvert->Utf8ToAnsi(text));
    EXPECT_TRUE(data.GetLanguageDebug()->GetMessages().empty());
    // The counts belong to the example project and have to be changed together with it.
    EXPECT_EQ(data.GetLogics().size(), 24u);
    EXPECT_EQ(data.GetVariables().size(), 13u);
    EXPECT_EQ(data.GetNamedObjects().size(), 14u);
    // Five of the project's own, eleven of the machine's.
    EXPECT_EQ(data.GetFunctions().size(), 16u);
    // The functions are kept as a list under each full name, so the two overloads of dim count
    // once in the sixteen above.
    EXPECT_EQ(data.GetFunctions().at("livingLight.dim").size(), 2u);
    ASSERT_NE(data.GetObjectByName("hallSensor"), nullptr);
    EXPECT_EQ(data.GetObjectByName("hallSensor")->classId, 3);

    // A nested class's attribute and a parent class's function.
    IMidVariable* temperature = data.GetVariableByName("hallSensor.reading.temperature");
    ASSERT_NE(temperature, nullptr);
    // The variable is looked up by its full name, but its own name leaves out the object
    // "hallSensor" and keeps the path through the nested class.
    EXPECT_EQ(temperature->GetName(), "reading.temperature");
    // The class is that of the object, 3, as for hallSensor itself, even though the attribute
    // stands in a nested class.
    EXPECT_EQ(temperature->GetClassId(), 3);
    EXPECT_EQ(data.GetVariableByName("frontDoor.online")->GetClassId(), 4);
    // The function is declared in a parent class but is found under the object's name, and it
    // reports the object's own class, 4.
    ICFunction* reset = data.GetFunctions().at("frontDoor.reset").at(0);
    EXPECT_EQ(reset->GetObjectId(), 4);
    EXPECT_EQ(reset->GetClassId(), 4);
    EXPECT_EQ(data.GetStateMachineTableNumbers().size(), 2u);
}

}  // namespace
