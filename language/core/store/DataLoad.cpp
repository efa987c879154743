/*
 * Loads a whole project into the store: the text is parsed, the tables are read and checked,
 * variables and functions are derived and filed, and the statements come last. Control runs
 * through LoadTables, and the log is the state the steps share: they put their faults there, and
 * LoadTables goes on only while it holds no error. The order is needed because later steps use
 * what earlier ones filed, such as the file type, which picks how statements are loaded. JSON
 * types are tested apart from reading, since reading turns a wrong value into a default or drops
 * it.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "compiler/ISyntaxTreeVistor.h"
#include "model/BasicData.h"
#include "model/GlobalServices.h"
#include "model/IBasicObject.h"
#include "model/ICustomObject.h"
#include "model/LogicObjectItem.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "rapidjsonhelper/MembersAsWritten.h"
#include "rapidjsonhelper/RepeatedMembers.h"
#include "rapidjsonhelper/TextsWithNul.h"
#include "store/Data.h"
#include "store/DataLine.h"
#include "store/DerivedTables.h"
#include "store/StageLog.h"
#include "store/VariableCalculator.h"

using namespace ORLIX::RapidJsonHelper;

namespace {

// The name of the project document, as messages about its members give it.
constexpr const char* ProjectDocumentName = "项目数据";

// What a JSON value that is no object is, in the words of the messages.
const char* JsonKindName(const GbkValue& value)
{
    if (value.IsArray())
        return "数组";
    if (value.IsString())
        return "字符串";
    if (value.IsNumber())
        return "数";
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    return "null";
}

// Whether every member `key` of the record is null or an array whose every
// element `accepts` (reading would turn the others into empty records).
bool ListsAccept(const GbkValue& record, const char* key, bool (*accepts)(const GbkValue&))
{
    // Walks the members instead of looking the key up, because JSON text can give a name twice and
    // a look-up would find only one of them. An absent key passes, and so does an empty list.
    for (const auto& member : record.GetObject()) {
        if (!IsKey(member.name, key) || member.value.IsNull())
            continue;
        const GbkValue& list = member.value;
        if (!list.IsArray() || !std::all_of(list.Begin(), list.End(), accepts))
            return false;
    }
    return true;
}

// A relation row whose object lists are arrays (of which only the names
// count). A row that is no object passes: it has no valid statement number,
// which has its own message.
bool IsRelationRow(const GbkValue& row) { return MembersRefused(row, {"objectList"}, IsJsonArray).empty(); }

// Whether every member `key` of the record is a text: any other value would
// be read as a marker text, reaching the controller's file in place of a
// cell's value, or naming a table. A cell's "key" is not read.
bool TextsOnly(const GbkValue& record, std::initializer_list<const char*> keys)
{
    for (const auto& member : record.GetObject()) {
        const auto isKey = [&member](const char* key) { return IsKey(member.name, key); };
        // Null fails here, unlike in ListsAccept, because it is no text; an absent key passes.
        if (std::any_of(keys.begin(), keys.end(), isKey) && !member.value.IsString())
            return false;
    }
    return true;
}

// So {"value":"5"} and {} pass, while {"value":5} and {"value":null} are refused.
bool IsCell(const GbkValue& cell) { return cell.IsObject() && TextsOnly(cell, {"value"}); }

bool IsCellRow(const GbkValue& row) { return row.IsArray() && std::all_of(row.Begin(), row.End(), IsCell); }

// The predicates nest as the data does: a table holds rows, a row holds cells, and one bad cell
// refuses its table. A null "tableData" passes.
bool IsPlanarTable(const GbkValue& table)
{
    return table.IsObject() && TextsOnly(table, {"tableName"}) && ListsAccept(table, "tableData", IsCellRow);
}

std::string Decimal(int32_t number) { return GlobalCommonMethod->Format("%d", number); }

// The objects of the project whose members are tables by name, of which the
// loading keeps one per name.
const TableMapPaths& RepeatedTableMaps()
{
    static const TableMapPaths paths = {
        {StateMachineTablesKey},
        {ParameterKeys::ParameterData, ParameterKeys::AppParameterDataVm},
        {ParameterKeys::ParameterData, ParameterKeys::AppParameterDataLc},
        {ParameterKeys::ParameterData, ParameterKeys::SystemParameterDataVm},
        {ParameterKeys::ParameterData, ParameterKeys::SystemParameterDataLc},
    };
    return paths;
}

}  // namespace

// Members are initialized in the order the class declares them, so the visitor is made while m_log
// does not exist yet; newSyntaxTreeVistor may take the pointer to the store but must not use the
// log. Both exist by the time the tables are loaded.
Data::Data(const std::string& projectText)
    : m_visitor(newSyntaxTreeVistor(this)), m_log(std::make_unique<LanguageDebug>())
{
    m_rewriteBudget.SetProjectText(projectText);
    LoadTables(projectText);
}

void Data::LoadTables(const std::string& projectText)
{
    if (projectText.empty()) {
        m_log->AddMessage(CompileMessage::FromIndex(MessageRow::BadProjectJson, "导入内容为空!", ErrorLevel));
        return;
    }
    auto tables = std::make_unique<LanguageTables>();
    std::vector<RepeatedMember> repeated;
    {
        // The parsed tree lives only in this block, so its memory is free before the tables are
        // loaded; what is needed later has to be copied into tables and repeated.
        GbkDocument document;
        if (!ParseHostJson(projectText, "项目文本", document) || !CheckTextsWithoutNul(document))
            return;
        // Read as a project, any other value would be a project without a
        // single table, whose first fault is the missing configuration.
        if (!document.IsObject()) {
            StageLog(this).Report(MessageRow::BadProjectJson,
                                  std::string("项目文本是{") + JsonKindName(document) + "}，项目须是一个JSON对象!");
            return;
        }
        // Reading does not stop at a member of the wrong type; it notes the name in a list, which
        // the loops below report.
        tables->FromJson(document);
        repeated = FindRepeatedMembers(document, RepeatedTableMaps());
    }
    // These loops and CheckRowMembers run without a stop in between, so one load can report many
    // type faults together.
    for (const std::string& key : tables->wronglyTypedMembers)
        ReportFieldType(ProjectDocumentName, key);
    for (const std::string& key : tables->parameterData.wronglyTypedGroups)
        ReportFieldType(ParameterKeys::ParameterData, key);
    for (const std::string& key : tables->wronglyTypedStateMachineTables)
        ReportFieldType(StateMachineTablesKey, key);
    for (const RepeatedMember& member : repeated)
        ReportRepeatedMember(member.where.empty() ? ProjectDocumentName : member.where, member.name);
    CheckRowMembers(*tables);
    if (m_log->HasError())
        return;
    // The application group is carried into the file: its numbers stay as
    // written, which the parsed document would round to doubles.
    ParameterDataParent& application = tables->parameterData.appParameterDataVm;
    // Done before LoadParameterData, which files the entries as custom objects. A group that is an
    // array holds bytes and needs no second reading.
    if (application.kind == ParameterDataParent::ObjectKind)
        application.entries = MembersAsWritten(projectText,
                                               {ParameterKeys::ParameterData, ParameterKeys::AppParameterDataVm});
    LoadParameterData(tables->parameterData);
    if (m_log->HasError())
        return;

    // The first table that fails ends the chain, so the function check can rely on class and
    // object tables that have passed. The result of the last check is dropped, because the log is
    // asked next.
    if (CheckClassTable(tables->classList) && CheckObjectTable(tables->objectList) &&
        CheckVariableTable(tables->variableList, tables->objectList) &&
        CheckFunctionTable(tables->functionList, tables->classList, tables->objectList) &&
        CheckLogicTable(tables->logicList))
        CheckStatusMachineTables(tables->statusMachineObject);
    if (m_log->HasError())
        return;

    // The derivation works on copies that live until the loading returns,
    // like the derived variables and functions; the function rows are read
    // again below, the classes and objects are not.
    ClassObjectTables copies{std::move(tables->classList), std::move(tables->objectList), tables->functionList};
    // Starts empty; the calculator derives into it, and the rows of the project are then accepted
    // against it. Declared before the calculator, so it outlives it.
    DerivedTables derived;
    VariableCalculator calculator(copies, derived, m_log.get());
    calculator.CheckObjects();
    if (!m_log->HasError())
        calculator.Calculate();
    if (m_log->HasError())
        return;

    SetObjects(calculator.GetObjects());
    LoadVariableTable(tables->variableList, derived);
    if (!m_log->HasError())
        CheckFunctionTypes(tables->functionList);
    if (!m_log->HasError())
        LoadFunctionTable(tables->functionList, derived);
    if (!m_log->HasError())
        CheckFunctionVariableClash();
    if (m_log->HasError())
        return;
    // The file type was set while the configuration was loaded. State-machine files need a row for
    // each statement; the other files use the statement list alone.
    if (IsStateMachineFile())
        LoadStateMachineLogic(tables->logicList, tables->statusMachineObject);
    else
        LoadLogicStatements(tables->logicList);
}

bool Data::ParseHostJson(const std::string& text, const char* what, GbkDocument& document)
{
    JsonFault fault{};
    if (ParseJson(text, document, &fault))
        return true;
    const std::string place = GlobalCommonMethod->Format("%s第{%zu}行第{%zu}列", what, fault.line, fault.column);
    switch (fault.reason) {
    case JsonFault::TooDeep:
        StageLog(this).Report(MessageRow::BadProjectJson, place + "的数组或对象嵌套超过{" +
                                                              std::to_string(MaxJsonNesting) +
                                                              "}层，编译器不读这么深的JSON!");
        break;
    case JsonFault::NumberTooBig:
        StageLog(this).Report(MessageRow::BadProjectJson, place + "的数超出双精度浮点数的范围!");
        break;
    default:
        StageLog(this).Report(MessageRow::BadProjectJson, place + "不是合法的JSON，导致程序解析失败!");
    }
    return false;
}

bool Data::CheckTextsWithoutNul(const GbkValue& document)
{
    const std::vector<TextWithNul> texts = FindTextsWithNul(document);
    for (const TextWithNul& text : texts) {
        const std::string where = text.where.empty() ? ProjectDocumentName : text.where;
        StageLog(this).Report(MessageRow::BadProjectJson, where + "中字段{" + text.field + "}的文本含有空字符{U+0000}!",
                              {{"tableName", where}, {"fieldName", text.field}});
    }
    return texts.empty();
}

// A table of the wrong JSON type is reported rather than dropped, since later
// stages would otherwise fail with misleading messages or none at all.
void Data::ReportFieldType(const std::string& group, const std::string& field)
{
    StageLog(this).Report(MessageRow::BadFieldType, group + "中字段{" + field + "}数据类型错误!",
                          {{"tableName", group}, {"fieldName", field}});
}

// Only one copy of a repeated member would be read: the others would be
// dropped without a word.
void Data::ReportRepeatedMember(const std::string& where, const std::string& name)
{
    StageLog(this).Report(MessageRow::BadFieldType, where + "中字段{" + name + "}重复!",
                          {{"tableName", where}, {"fieldName", name}});
}

bool Data::ParseGroupTable(const std::string& group, const std::string& field, const std::string& text,
                           GbkDocument& document, bool (*rowAccepts)(const GbkValue&))
{
    // The tests depend on their order: Begin and End may be called only on an array. An empty list
    // passes; a JSON null is refused. The caller reads the rows from document afterwards.
    if (ParseJson(text, document) && document.IsArray() && std::all_of(document.Begin(), document.End(), rowAccepts))
        return true;
    ReportFieldType(group, field);
    return false;
}

void Data::LoadParameterData(const ParameterData& parameters)
{
    // The groups are filed first because LoadPlanarTables takes its text from the custom objects,
    // not from parameters. A bad byte in a group does not stop the configuration from being
    // loaded, so faults of both can be reported in one go.
    AddParameterObjects(parameters.appParameterDataVm, ParameterKeys::AppParameterDataVm);
    AddParameterObjects(parameters.appParameterDataLc, ParameterKeys::AppParameterDataLc);
    AddParameterObjects(parameters.systemParameterDataVm, ParameterKeys::SystemParameterDataVm);
    AddParameterObjects(parameters.systemParameterDataLc, ParameterKeys::SystemParameterDataLc);
    LoadCompileConfigure(parameters);
    if (m_log->HasError())
        return;
    LoadLogicObjectRelations(parameters);
    if (m_log->HasError())
        return;
    CheckMacroTable(parameters);
    if (m_log->HasError())
        return;
    LoadPlanarTables();
}

void Data::AddParameterObjects(const ParameterDataParent& group, const std::string& owner)
{
    if (group.kind == ParameterDataParent::ArrayKind) {
        // A value that is no byte would be cut to its low bits in the
        // controller's file: refuse it instead.
        if (group.invalidByteIndex >= 0) {
            // A negative index means that no bad element was found. Otherwise the index stands in
            // for the field name, and the group is not filed at all.
            const std::string field = Decimal(group.invalidByteIndex);
            StageLog(this).Report(MessageRow::BadFieldType,
                                  owner + "中字段{" + field + "}的值{" + group.invalidByteText +
                                      "}不是0到255之间的字节值!",
                                  {{"tableName", owner}, {"fieldName", field}});
            return;
        }
        auto value = std::make_unique<BasicData>();
        value->SetArray(group.bytes);
        // release hands the value to the registry, which owns it from here on.
        AddCustomObject(owner, ParameterKeys::BinBytes, value.release());
        return;
    }
    // The entry's text is wrapped unparsed; a table inside it, such as the planar tables, is
    // parsed later by the step that uses it.
    for (const auto& entry : group.entries)
        AddCustomObject(owner, entry.first, new BasicData(entry.second));
}

void Data::LoadLogicObjectRelations(const ParameterData& parameters)
{
    const auto& entries = parameters.systemParameterDataLc.entries;
    const auto member = entries.find(ParameterKeys::LogicObjectRelated);
    if (member == entries.end())
        return;
    GbkDocument document;
    if (!ParseGroupTable(ParameterKeys::SystemParameterDataLc, ParameterKeys::LogicObjectRelated, member->second,
                         document, IsRelationRow))
        return;
    // Both run before FromJson, which would turn a wrong value into a default and drop elements
    // that are no text.
    if (!CheckMemberTypes(ParameterKeys::SystemParameterDataLc, ParameterKeys::LogicObjectRelated, document,
                          {{"logicNo", MemberType::IsInteger, MemberType::Integer}}) ||
        !CheckTextLists(ParameterKeys::LogicObjectRelated, document, {"objectList"}))
        return;
    JsonArray<LogicObjectItem> rows;
    rows.FromJson(document);
    for (LogicObjectItem& row : rows.items) {
        // Reached by a row whose number is absent or null, or that is no object, since the earlier
        // checks let these pass. Relations of the rows before it stay filed.
        if (row.logicNo == lc_int_missing) {
            StageLog(this).Report(MessageRow::BadRelationLogicNumber,
                                  std::string(TableNames::LogicObjectRelated) + "中存在不合法或未填写的语句编号！");
            return;
        }
        for (std::string& name : row.objectList.items) {
            GlobalCommonMethod->Trim(name);
            if (name.empty())
                continue;
            // Rows with the same number add to one entry, which the subscript creates at the first
            // name; a row whose names are empty after trimming creates none.
            m_logicRelatedObjects[row.logicNo].Add(name);
        }
    }
}

// The macros are read where statements are lexed; their rows are checked
// here, with the other tables.
void Data::CheckMacroTable(const ParameterData& parameters)
{
    const auto& entries = parameters.systemParameterDataLc.entries;
    const auto member = entries.find(ParameterKeys::MacroData);
    GbkDocument document;
    if (member == entries.end() || !ParseGroupTable(ParameterKeys::SystemParameterDataLc, ParameterKeys::MacroData,
                                                    member->second, document, IsJsonObject))
        return;
    // The lists are walked only once the members have their types, and the keys only once the
    // lists hold texts alone.
    if (CheckMemberTypes(ParameterKeys::SystemParameterDataLc, ParameterKeys::MacroData, document,
                         {{"key", MemberType::IsText, MemberType::Text},
                          {"classNameList", IsJsonArray, MemberType::List},
                          {"paramCount", MemberType::IsInteger, MemberType::Integer},
                          {"valueList", IsJsonArray, MemberType::List}}) &&
        CheckTextLists(ParameterKeys::MacroData, document, {"classNameList", "valueList"}))
        CheckMacroKeys(document);
}

// A call names its macro by the key, read without the spaces at its ends.
void Data::CheckMacroKeys(const GbkValue& rows)
{
    for (rapidjson::SizeType row = 0; row < rows.Size(); ++row) {
        for (const auto& member : rows[row].GetObject()) {
            if (!IsKey(member.name, "key") || !member.value.IsString())
                continue;
            const std::string where = std::string(ParameterKeys::SystemParameterDataLc) + "." +
                                      ParameterKeys::MacroData + "[" + Decimal(static_cast<int32_t>(row)) + "]";
            std::string key = member.value.GetString();
            GlobalCommonMethod->Trim(key);
            if (!CheckWritableName(key, where + "中的宏名{" + key + "}", {{"tableName", where}, {"fieldName", "key"}}))
                return;
        }
    }
}

bool Data::CheckMemberTypes(const std::string& group, const std::string& table, const GbkValue& rows,
                            std::initializer_list<MemberType> types)
{
    // A row that is no object is passed over, as the relation rows need. The indexes in the
    // messages count from 0, so the third row is [2].
    for (rapidjson::SizeType row = 0; row < rows.Size(); ++row) {
        if (!rows[row].IsObject())
            continue;
        for (const auto& member : rows[row].GetObject()) {
            for (const MemberType& type : types) {
                // Null counts as absent and passes. With Integer, 7 passes, while "7", 7.0 and
                // 2147483648 are refused because rapidjson does not hold them as a 32-bit int.
                if (!IsKey(member.name, type.key) || member.value.IsNull() || type.accepts(member.value))
                    continue;
                const std::string where = group + "." + table + "[" + Decimal(static_cast<int32_t>(row)) + "]";
                StageLog(this).Report(MessageRow::BadFieldType,
                                      where + "中字段{" + type.key + "}的值{" + ValueToJsonString(member.value) +
                                          "}不是" + type.typeName + "!",
                                      {{"tableName", where}, {"fieldName", type.key}});
                return false;
            }
        }
    }
    return true;
}

// Reading keeps the texts of a list of texts alone: any other element would
// be lost without a word.
bool Data::CheckTextLists(const std::string& table, const GbkValue& rows, std::initializer_list<const char*> keys)
{
    // A flag instead of an early return, so one run reports each bad element of the lists.
    bool clean = true;
    for (rapidjson::SizeType row = 0; row < rows.Size(); ++row) {
        if (!rows[row].IsObject())
            continue;
        for (const auto& member : rows[row].GetObject()) {
            const auto isKey = [&member](const char* key) { return IsKey(member.name, key); };
            if (!member.value.IsArray() || std::none_of(keys.begin(), keys.end(), isKey))
                continue;
            const GbkValue& list = member.value;
            for (rapidjson::SizeType element = 0; element < list.Size(); ++element) {
                if (list[element].IsString())
                    continue;
                const std::string where = std::string(ParameterKeys::SystemParameterDataLc) + "." + table + "[" +
                                          Decimal(static_cast<int32_t>(row)) + "]";
                // For ["a", 5] under "valueList" this gives valueList[1], and the message quotes
                // 5.
                const std::string field = std::string(member.name.GetString()) + "[" +
                                          Decimal(static_cast<int32_t>(element)) + "]";
                StageLog(this).Report(MessageRow::BadFieldType,
                                      where + "中字段{" + field + "}的值{" + ValueToJsonString(list[element]) +
                                          "}不是字符串!",
                                      {{"tableName", where}, {"fieldName", field}});
                clean = false;
            }
        }
    }
    return clean;
}

void Data::LoadPlanarTables()
{
    const auto owner = m_customObjects.find(ParameterKeys::SystemParameterDataVm);
    if (owner == m_customObjects.end())
        return;
    for (ICustomObject* object : owner->second) {
        for (const auto& member : object->GetMembers()) {
            if (member.first != ParameterKeys::PlanarTables)
                continue;
            auto* value = dynamic_cast<IBasicObject*>(member.second);
            // A member that is no IBasicObject gives an empty text, which does not parse and so is
            // reported like a table of the wrong type.
            const std::string text = value == nullptr ? std::string() : value->GetValue()->ToString();
            GbkDocument document;
            if (!ParseGroupTable(ParameterKeys::SystemParameterDataVm, ParameterKeys::PlanarTables, text, document,
                                 IsPlanarTable))
                return;
            JsonArray<PlanarTable> tables;
            tables.FromJson(document);
            if (ReportDuplicatePlanarTable(tables))
                return;
            for (const PlanarTable& table : tables.items) {
                const std::string where = std::string(ParameterKeys::SystemParameterDataVm) + "中字段{" +
                                          ParameterKeys::PlanarTables + "}";
                if (!CheckWritableName(table.tableName, where + "的二维表名{" + table.tableName + "}",
                                       {{"tableName", ParameterKeys::SystemParameterDataVm},
                                        {"fieldName", ParameterKeys::PlanarTables},
                                        {"planarTableName", table.tableName}}))
                    return;
            }
            // Reached only when no name is repeated and each can be written, so a refused list
            // leaves m_planarTables as it was.
            BuildPlanarTableMap(m_planarTables, tables);
            return;
        }
    }
}

// Statements name a planar table by its name, so a second table of a name
// could never be read.
bool Data::ReportDuplicatePlanarTable(const JsonArray<PlanarTable>& tables)
{
    std::set<std::string> names;
    for (const PlanarTable& table : tables.items) {
        // insert tells in second whether the name is new: for a, b, a the third call gives false
        // and that name is reported.
        if (names.insert(table.tableName).second)
            continue;
        const std::string group = ParameterKeys::SystemParameterDataVm;
        const std::string field = ParameterKeys::PlanarTables;
        StageLog(this).Report(MessageRow::BadFieldType,
                              group + "中字段{" + field + "}的二维表名{" + table.tableName + "}重复!",
                              {{"tableName", group}, {"fieldName", field}});
        return true;
    }
    return false;
}

// Joins two lists by statement number in both directions: a row needs a statement, and a statement
// needs a row. A table's number is taken from its last row.
void Data::LoadStateMachineLogic(const JsonArray<LogicSrc>& statements, const JsonMap<JsonArray<Logic>>& tables)
{
    std::map<int32_t, std::string> texts;
    for (const LogicSrc& statement : statements.items) {
        // Both maps keep the first entry of a number, so the logic and the written text come from
        // the same statement.
        texts.emplace(statement.no, statement.logic);
        m_writtenStatements.emplace(statement.no, statement.written);
    }

    for (const auto& table : tables.items) {
        const std::string& tableName = table.first;
        for (const Logic& row : table.second.items) {
            auto logic = std::make_unique<Logic>(row);
            m_log->Print("---------", 0);
            m_log->AddMessage(MakeDataFieldLine("表名", tableName));
            m_log->AddMessage(MakeDataFieldLine("表号号", Decimal(row.GetTableNo())));
            m_log->AddMessage(MakeDataFieldLine("逻辑号", Decimal(row.GetNo())));
            logic->SetTableName(tableName);
            const auto text = texts.find(row.GetNo());
            // The load stops at the first row without a statement; rows before it stay in
            // m_logics, and the copy made for this one goes with the unique_ptr.
            if (text == texts.end()) {
                const std::string number = Decimal(row.GetNo());
                StageLog(this).ReportAt(MessageRow::RowWithoutStatement, row.GetNo(), NoPlace,
                                        "状态机数据表中编号{" + number + "}在语句表中没有找到对应编号的语句！",
                                        {{"logicNo", number}});
                return;
            }
            logic->SetLogicDes(text->second);
            // The number is looked up before release: emplace on a number already there would drop
            // the bare pointer and leak the row. A second row of a number is deleted with logic.
            if (m_logics.count(row.GetNo()) == 0)
                m_logics.emplace(row.GetNo(), logic.release());
        }
        // A table without rows has no number: registering it under 0 would
        // send a jump to it into the real table 0.
        if (!table.second.items.empty())
            m_stateMachineTables[tableName] = table.second.items.back().GetTableNo();
    }

    // texts is ordered, so the lowest number without a row is the one reported.
    for (const auto& text : texts) {
        if (m_logics.count(text.first) != 0)
            continue;
        const std::string number = Decimal(text.first);
        StageLog(this).ReportAt(MessageRow::StatementWithoutRow, text.first, NoPlace,
                                "语句表中编号{" + number + "}在状态机数据表中没有找到对应编号的状态机信息！",
                                {{"logicNo", number}});
        return;
    }
    // Can only be true when there are no statements: one with a row would be in m_logics, and one
    // without would have returned above.
    if (m_logics.empty())
        StageLog(this).Report(MessageRow::NoStatement, "没有解析到逻辑语句！");
}

void Data::LoadLogicStatements(const JsonArray<LogicSrc>& statements)
{
    for (const LogicSrc& statement : statements.items) {
        // Tested before anything is made, so the logic and the written text of a number both come
        // from its first statement.
        if (m_logics.count(statement.no) != 0)
            continue;
        // No state-machine row stands behind a plain statement, so 0 and the markers for missing
        // values fill the places a row would fill, and the table name set below is that of the
        // statement table.
        auto logic = std::make_unique<Logic>(statement.no, 0, lc_int_missing, lc_int_missing, lc_int_missing,
                                             lc_str_null, lc_str_null);
        logic->SetTableName(TableNames::Logic);
        logic->SetLogicDes(statement.logic);
        m_logics.emplace(statement.no, logic.release());
        m_writtenStatements.emplace(statement.no, statement.written);
    }
}
