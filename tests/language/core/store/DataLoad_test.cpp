#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/GlobalServices.h"
#include "model/IBasicData.h"
#include "model/ICFunction.h"
#include "model/ICustomObject.h"
#include "model/ILogic.h"
#include "store/Data.h"
#include "store/IMidVariable.h"
#include "ProjectFiles.h"

namespace {

struct Expected {
    int code;
    int row;
    const char* text;
    std::map<std::string, std::string> keywords;
};

// The configuration rows every project below needs, with the file type given.
std::string Configuration(const std::string& vmFileType, const std::string& debug = "false")
{
    return R"([{"name":"VMFileType","description":")" + vmFileType +
           R"("},{"name":"VMAppFileType","description":"0"},)"
           R"({"name":"CompilerSysFileVersion","description":"1.0"},)"
           R"({"name":"CompilerAppFileVersion","description":"1.0"},)"
           R"({"name":"VMSysFileVersion","description":"1.0"},)"
           R"({"name":"VMAppFileVersion","description":"1.0"},)"
           R"({"name":"VMFileVariableRule","description":"3"},)"
           R"({"name":"DebugMessage","description":")" + debug + R"("}])";
}

// A project text (GBK) from its tables, the members of "systemParameterDataLc"
// after "compileConfigure", and the other parameter groups.
std::string Project(const std::string& tables, const std::string& vmFileType = "2",
                    const std::string& systemLc = "", const std::string& groups = "",
                    const std::string& debug = "false")
{
    std::string text = "{" + tables + (tables.empty() ? "" : ",") +
                       R"("parameterData":{"systemParameterDataLc":{"compileConfigure":)" +
                       Configuration(vmFileType, debug) + systemLc + "}" + groups + "}}";
    return text;
}

const char* const OneStatement = R"("logicList":[{"no":1,"logic":"a==1@b=1"}])";

// Every error of the log, in order.
std::vector<CompileMessageInfo> Errors(Data& data)
{
    const CompileMessageMap& messages = data.GetLanguageDebug()->GetMessages();
    const auto errors = messages.find(3);
    return errors == messages.end() ? std::vector<CompileMessageInfo>() : errors->second.items;
}

void ExpectOnlyError(Data& data, const Expected& expected, const std::string& what)
{
    const std::vector<CompileMessageInfo> errors = Errors(data);
    ASSERT_EQ(errors.size(), 1u) << what;
    EXPECT_EQ(errors[0].msgCode, expected.code) << what;
    EXPECT_EQ(errors[0].rowNo, expected.row) << what;
    EXPECT_EQ(errors[0].pos, -1) << what;
    EXPECT_EQ(errors[0].text, expected.text) << what;
    std::map<std::string, std::string> keywords(errors[0].keywords.items.begin(),
                                                errors[0].keywords.items.end());
    EXPECT_EQ(keywords, expected.keywords) << what;
}

TEST(DataLoad, ReportsFaultyProjectsWithTheirExactMessage)
{
    const struct {
        const char* what;
        std::string text;
        Expected expected;
    } cases[] = {
        {"empty text", "", {5000, -1, "导入内容为空!", {}}},
        {"cut text", "{", {5000, -1, "输入的json存在问题，导致程序解析失败!", {}}},
        {"array", "[]", {3723, -1, "请完善编译器配置表信息!", {}}},
        {"class named after a type",
         Project(R"("classList":[{"classId":0,"className":"Int32","parentClassName":"","fieldList":[]}],)" +
                 std::string(OneStatement)),
         {3210, -1,
          "类表中的类名称{Int32}不能是用户语言关键字——基本数据类型名称、true、false（包括大小写）!",
          {{"className", "Int32"}}}},
        {"variable whose type disagrees with its class",
         Project(R"("classList":[{"classId":0,"className":"Lamp","parentClassName":"","fieldList":[{"name":"level","className":"uint8"}]}],)"
                 R"("objectList":[{"objectId":0,"objectName":"lamp","className":"Lamp"}],)"
                 R"("variableList":[{"objectId":0,"variableName":"lamp.level","variableKey":"0","eventType":0,"dataType":"int32","valueDescription":"","defaultValue":"0"}],)" +
                 std::string(OneStatement)),
         {5005, -1, "变量表中变量{lamp.level}与类表中类{Lamp}对应的属性类型不一致！", {{"variableName", "lamp.level"}}}},
        {"function overload given twice",
         Project(R"("functionList":[{"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","paramList":[{"dataType":"int32"}],"isSynchronize":0},)"
                 R"({"objectId":-1,"fullName":"f","functionName":"f","functionKey":"2","className":"-1","returnDataType":"bool","paramList":[{"dataType":"int32"}],"isSynchronize":0}],)" +
                 std::string(OneStatement)),
         {3160, -1, "冲突的函数声明：当前函数bool f(int32)已存在", {{"functionFullName", "bool f(int32)"}}}},
        {"statement without state-machine row",
         Project(R"("statusMachineObject":{"T":[{"no":1,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1}]},)"
                 R"("logicList":[{"no":1,"logic":"a==1@b=1"},{"no":8,"logic":"a==2@b=2"}])",
                 "0"),
         {3400, 8, "语句表中编号{8}在状态机数据表中没有找到对应编号的状态机信息！", {{"logicNo", "8"}}}},
        {"state-machine row without statement",
         Project(R"("statusMachineObject":{"T":[{"no":1,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1},)"
                 R"({"no":4,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1}]},)" +
                     std::string(OneStatement),
                 "1"),
         {3584, 4, "状态机数据表中编号{4}在语句表中没有找到对应编号的语句！", {{"logicNo", "4"}}}},
        {"no statement at all in state-machine loading",
         Project(R"("logicList":[])", "0"),
         {3401, -1, "没有解析到逻辑语句！", {}}},
        {"relation without integer number",
         Project(OneStatement, "2", R"(,"logicObjectRelated":[{"logicNo":"1","objectList":["a"]}])"),
         {3800, -1, "语句对象关联表中存在不合法或未填写的语句编号！", {}}},
        {"relations given as text",
         Project(OneStatement, "2", R"(,"logicObjectRelated":"[{\"logicNo\":1,\"objectList\":[\"a\"]}]")"),
         {5006, -1, "systemParameterDataLc中字段{logicObjectRelated}数据类型错误!",
          {{"tableName", "systemParameterDataLc"}, {"fieldName", "logicObjectRelated"}}}},
        {"relations given as object",
         Project(OneStatement, "2", R"(,"logicObjectRelated":{"logicNo":1})"),
         {5006, -1, "systemParameterDataLc中字段{logicObjectRelated}数据类型错误!",
          {{"tableName", "systemParameterDataLc"}, {"fieldName", "logicObjectRelated"}}}},
        {"planar tables given as number",
         Project(OneStatement, "2", "", R"(,"systemParameterDataVm":{"planarTables":5})"),
         {5006, -1, "systemParameterDataVm中字段{planarTables}数据类型错误!",
          {{"tableName", "systemParameterDataVm"}, {"fieldName", "planarTables"}}}},
        {"planar table that is no object",
         Project(OneStatement, "2", "", R"(,"systemParameterDataVm":{"planarTables":[{"tableName":"t"},"u"]})"),
         {5006, -1, "systemParameterDataVm中字段{planarTables}数据类型错误!",
          {{"tableName", "systemParameterDataVm"}, {"fieldName", "planarTables"}}}},
        {"variable table given as text",
         Project(R"("variableList":"x",)" + std::string(OneStatement)),
         {5006, -1, "项目数据中字段{variableList}数据类型错误!",
          {{"tableName", "项目数据"}, {"fieldName", "variableList"}}}},
        {"parameter group given as number",
         Project(OneStatement, "2", "", R"(,"appParameterDataLc":7)"),
         {5006, -1, "parameterData中字段{appParameterDataLc}数据类型错误!",
          {{"tableName", "parameterData"}, {"fieldName", "appParameterDataLc"}}}},
        {"class field list given as text",
         Project(R"("classList":[{"classId":0,"className":"Lamp","parentClassName":"","fieldList":"level"}],)" +
                 std::string(OneStatement)),
         {5006, -1, "类表中字段{fieldList}数据类型错误!", {{"tableName", "类表"}, {"fieldName", "fieldList"}}}},
        {"parameter list given as object",
         Project(R"("functionList":[{"objectId":-1,"fullName":"f","functionName":"f","functionKey":"1","className":"-1","returnDataType":"void","paramList":{"dataType":"int32"},"isSynchronize":0}],)" +
                 std::string(OneStatement)),
         {5006, -1, "函数表中字段{paramList}数据类型错误!", {{"tableName", "函数表"}, {"fieldName", "paramList"}}}},
        {"state-machine table given as number",
         Project(R"("statusMachineObject":{"T":5},)" + std::string(OneStatement), "1"),
         {5006, -1, "statusMachineObject中字段{T}数据类型错误!",
          {{"tableName", "statusMachineObject"}, {"fieldName", "T"}}}},
        {"configuration row given as text",
         R"({"parameterData":{"systemParameterDataLc":{"compileConfigure":[{"name":"VMFileType","description":"2"},"VMAppFileType"]}}})",
         {5006, -1, "systemParameterDataLc中字段{compileConfigure}数据类型错误!",
          {{"tableName", "systemParameterDataLc"}, {"fieldName", "compileConfigure"}}}},
        {"related objects given as text",
         Project(OneStatement, "2", R"(,"logicObjectRelated":[{"logicNo":1,"objectList":"a"}])"),
         {5006, -1, "systemParameterDataLc中字段{logicObjectRelated}数据类型错误!",
          {{"tableName", "systemParameterDataLc"}, {"fieldName", "logicObjectRelated"}}}},

        {"byte group with a value beyond a byte",
         Project(OneStatement, "2", "", R"(,"appParameterDataVm":[1,2,300])"),
         {5006, -1, "appParameterDataVm中字段{2}的值{300}不是0到255之间的字节值!",
          {{"tableName", "appParameterDataVm"}, {"fieldName", "2"}}}},
    };
    for (const auto& c : cases) {
        Data data(c.text);
        ExpectOnlyError(data, c.expected, c.what);
    }
}

TEST(DataLoad, RefusesPlanarTableDataOfTheWrongShape)
{
    const Expected refused = {5006, -1, "systemParameterDataVm中字段{planarTables}数据类型错误!",
                              {{"tableName", "systemParameterDataVm"}, {"fieldName", "planarTables"}}};
    const char* const shapes[] = {
        R"("tableData":"x")",
        R"("tableData":[[{"key":"a","value":"1"}],"row"])",
        R"("tableData":[[{"key":"a","value":"1"},5]])",
        R"("tableData":[[{"key":"a","value":"1"}],null])",
        // Every member of a name is read, so each must have the shape.
        R"("tableData":[[{"key":"a","value":"1"}]],"tableData":[[7]])",
    };
    for (const char* shape : shapes) {
        Data data(Project(OneStatement, "2", "",
                          R"(,"systemParameterDataVm":{"planarTables":[{"tableName":"t",)" + std::string(shape) + "}]}"));
        ExpectOnlyError(data, refused, shape);
    }
    for (const char* shape : {R"("tableData":null)", R"("tableData":[[],[{"key":"a","value":"1"}]])"}) {
        Data data(Project(OneStatement, "2", "",
                          R"(,"systemParameterDataVm":{"planarTables":[{"tableName":"t",)" + std::string(shape) + "}]}"));
        EXPECT_TRUE(Errors(data).empty()) << shape;
    }
}

TEST(DataLoad, StopsAtTheFirstFaultyStepKeepingWhatWasFiled)
{
    // A faulty relation row ends the loading: earlier relations stay, the
    // statements are not loaded.
    Data data(Project(OneStatement, "2",
                      R"(,"logicObjectRelated":[{"logicNo":1,"objectList":["a"]},{"logicNo":null}])"));
    ASSERT_EQ(Errors(data).size(), 1u);
    ASSERT_NE(data.GetLogicRelatedObjects(1), nullptr);
    EXPECT_TRUE(data.GetLogics().empty());
    EXPECT_EQ(data.GetConfigValue("VMFileType"), "2");
}

TEST(DataLoad, JoinsStatementsWithTheirStateMachineRows)
{
    Data data(Project(
        R"("statusMachineObject":{"T2":[{"no":5,"tableNo":1,"status":0,"trueNextStatus":3,"falseNextStatus":-1,"trueSequence":" s1 "},)"
        R"({"no":6,"tableNo":1,"status":3,"trueNextStatus":0,"falseNextStatus":-1}],)"
        R"("T1":[{"no":7,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1}],"T0":[]},)"
        R"("logicList":[{"no":6,"logic":"b==1@c=1"},{"no":7,"logic":"c==1@d=1"},{"no":5,"logic":"a==1@b=1"}])",
        "1"));
    EXPECT_TRUE(Errors(data).empty());

    const Data::StateMachineTableMap expectedTables = {{"T1", 0}, {"T2", 1}};
    EXPECT_EQ(data.GetStateMachineTableNumbers(), expectedTables);
    ASSERT_EQ(data.GetLogics().size(), 3u);
    const struct {
        int no;
        int tableNo;
        const char* tableName;
        const char* text;
        int status;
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
    EXPECT_EQ(data.GetLogics().at(5)->GetTrueSequence(), "s1");
}

TEST(DataLoad, TableWithoutRowsGetsNoNumber)
{
    // Only the table without rows stands before the real table 0: a jump to
    // it must not find a number.
    Data data(Project(R"("statusMachineObject":{"A":[],"B":[{"no":1,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1}]},)" +
                          std::string(OneStatement),
                      "0"));
    EXPECT_TRUE(Errors(data).empty());
    const Data::StateMachineTableMap expected = {{"B", 0}};
    EXPECT_EQ(data.GetStateMachineTableNumbers(), expected);
}

TEST(DataLoad, LoadsPlainStatementsInNumberOrderFirstOfANumberStanding)
{
    for (const char* vmFileType : {"2", "3", "4"}) {
        Data data(Project(R"("logicList":[{"no":3,"logic":"a==1@b=1"},{"no":1,"logic":"b==1@c=1"}])", vmFileType));
        EXPECT_TRUE(Errors(data).empty()) << vmFileType;
        ASSERT_EQ(data.GetLogics().size(), 2u) << vmFileType;
        EXPECT_EQ(data.GetLogics().begin()->first, 1);
        ILogic* logic = data.GetLogics().at(3);
        EXPECT_EQ(logic->GetTableNo(), 0);
        EXPECT_EQ(logic->GetTableName(), "逻辑语句表");
        EXPECT_EQ(logic->GetLogicDes(), "a==1@b=1");
        EXPECT_EQ(logic->GetStatus(), INT32_MIN);
        EXPECT_EQ(logic->GetTrueSequence(), "lc_str_null");
    }

    // Duplicates are the table check's to report; the store keeps the first.
    Data data;
    ORLIX::RapidJsonHelper::JsonArray<LogicSrc> statements;
    ASSERT_TRUE(statements.FromJsonString(R"([{"no":2,"logic":"x"},{"no":2,"logic":"y"}])"));
    data.LoadLogicStatements(statements);
    ASSERT_EQ(data.GetLogics().size(), 1u);
    EXPECT_EQ(data.GetLogics().at(2)->GetLogicDes(), "x");
    EXPECT_TRUE(Errors(data).empty());
}

TEST(DataLoad, FilesParameterGroupsAsCustomObjects)
{
    Data data(Project(OneStatement, "2", R"(,"macroData":[])",
                      R"(,"appParameterDataVm":[1,2,255],"appParameterDataLc":{"n":5,"m":"abc","o":[1,{"k":null}]})"));
    ASSERT_TRUE(Errors(data).empty());

    IBasicData* bytes = data.GetObjectMemberValue("appParameterDataVm", "binBytes");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->GetType(), 15);
    EXPECT_EQ(bytes->GetArray(), (std::vector<unsigned char>{1, 2, 255}));

    const std::vector<ICustomObject*>& objects = data.GetCustomObjects().at("appParameterDataLc");
    ASSERT_EQ(objects.size(), 3u);
    const std::vector<std::string> names = {objects[0]->GetName(), objects[1]->GetName(), objects[2]->GetName()};
    EXPECT_EQ(names, (std::vector<std::string>{"m", "n", "o"}));
    const struct {
        const char* name;
        const char* text;
    } members[] = {{"m", "\"abc\""}, {"n", "5"}, {"o", "[1,{\"k\":null}]"}};
    for (const auto& member : members) {
        IBasicData* value = data.GetObjectMemberValue("appParameterDataLc", member.name);
        ASSERT_NE(value, nullptr) << member.name;
        EXPECT_EQ(value->GetType(), 14);
        EXPECT_EQ(value->ToString(), member.text);
    }
    ASSERT_NE(data.GetObjectMemberValue("systemParameterDataLc", "macroData"), nullptr);
    EXPECT_EQ(data.GetCustomObjects().count("systemParameterDataVm"), 0u);
}

TEST(DataLoad, LoadsRelationsAndPlanarTables)
{
    Data data(Project(OneStatement, "2",
                      R"(,"logicObjectRelated":[{"logicNo":1,"objectList":[" a ","a","",7,"b"]},{"logicNo":1,"objectList":["c"]},{"logicNo":-4,"objectList":["d"]}])",
                      R"(,"systemParameterDataVm":{"planarTables":[{"tableName":"p","tableData":[[{"key":"1","value":"x"}]]},{"tableName":"q"},{"tableName":"p"}]})"));
    ASSERT_TRUE(Errors(data).empty());
    ASSERT_NE(data.GetLogicRelatedObjects(1), nullptr);
    EXPECT_EQ(*data.GetLogicRelatedObjects(1), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(*data.GetLogicRelatedObjects(-4), (std::vector<std::string>{"d"}));
    EXPECT_EQ(data.GetLogicRelatedObjects(2), nullptr);

    const PlanarTableMap& tables = data.GetPlanarTables();
    ASSERT_EQ(tables.items.size(), 2u);
    EXPECT_EQ(tables.items.at("p").tableIndex, 0);
    EXPECT_EQ(tables.items.at("q").tableIndex, 1);
    ASSERT_EQ(tables.items.at("p").tableData.items.size(), 1u);
    EXPECT_EQ(tables.items.at("p").tableData.items[0].items[0].value, "x");
}

TEST(DataLoad, WritesDebugLinesForStateMachineRowsOnlyWhenVerbose)
{
    const std::string tables =
        R"("statusMachineObject":{"T":[{"no":1,"tableNo":0,"status":0,"trueNextStatus":0,"falseNextStatus":-1}]},)" +
        std::string(OneStatement);
    Data quiet(Project(tables, "0"));
    EXPECT_TRUE(quiet.GetLanguageDebug()->GetMessages().empty());

    Data verbose(Project(tables, "0", "", "", "true"));
    ASSERT_TRUE(Errors(verbose).empty());
    std::vector<std::string> texts;
    for (const CompileMessageInfo& info : verbose.GetLanguageDebug()->GetMessages().at(0).items)
        texts.push_back(info.text);
    const std::vector<std::string> expected = {"---------", "数据层：表名:T", "数据层：表号号:0", "数据层：逻辑号:1"};
    EXPECT_EQ(texts, expected);
    const CompileMessageInfo& line = verbose.GetLanguageDebug()->GetMessages().at(0).items[1];
    EXPECT_EQ(line.msgCode, -1);
    EXPECT_EQ(line.codeDesc, "");
    EXPECT_EQ(line.rowNo, -1);
}

TEST(DataLoad, LoadsTheExampleProjectWithoutMessages)
{
    const std::string text = ExampleProject();
    ASSERT_FALSE(text.empty());
    Data data(GlobalCodeConvert->Utf8ToAnsi(text));
    EXPECT_TRUE(data.GetLanguageDebug()->GetMessages().empty());
    EXPECT_EQ(data.GetLogics().size(), 22u);
    EXPECT_EQ(data.GetVariables().size(), 13u);
    EXPECT_EQ(data.GetNamedObjects().size(), 14u);
    EXPECT_EQ(data.GetFunctions().size(), 5u);
    EXPECT_EQ(data.GetFunctions().at("livingLight.dim").size(), 2u);
    ASSERT_NE(data.GetObjectByName("hallSensor"), nullptr);
    EXPECT_EQ(data.GetObjectByName("hallSensor")->classId, 3);

    // A nested class's attribute and a parent class's function.
    IMidVariable* temperature = data.GetVariableByName("hallSensor.reading.temperature");
    ASSERT_NE(temperature, nullptr);
    EXPECT_EQ(temperature->GetName(), "reading.temperature");
    EXPECT_EQ(temperature->GetClassId(), 3);
    EXPECT_EQ(data.GetVariableByName("frontDoor.online")->GetClassId(), 4);
    ICFunction* reset = data.GetFunctions().at("frontDoor.reset").at(0);
    EXPECT_EQ(reset->GetObjectId(), 4);
    EXPECT_EQ(reset->GetClassId(), 4);
    EXPECT_EQ(data.GetStateMachineTableNumbers().size(), 2u);
}

}  // namespace
