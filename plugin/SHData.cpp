#include "SHData.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "CCompilerConfig.h"
#include "ConfigNames.h"
#include "MadeService.h"
#include "MessageTable.h"
#include "Tessel.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/IBasicObject.h"
#include "model/ICustomObject.h"
#include "model/SharedConstants.h"
#include "store/IData.h"

using namespace ORLIX::RapidJsonHelper;
using namespace QuilletData;

namespace {

// The value of a member of a parameter object. By the store's contract each
// member is the IBasicObject part of a value object.
const IBasicData* MemberValue(ILanguageObject* member)
{
    return member == nullptr ? nullptr : static_cast<IBasicObject*>(member)->GetValue();
}

bool IsValid(const IBasicData* value) { return value != nullptr && value->IsValid(); }

// How the messages about refused values name the rows of a table, and the
// member that the table's own check requires: whatever leaves it unset or
// empty is reported there, once, with the table's own code (2011 and 2012
// when the tables are checked, 2008 where a statement uses the element).
// A device is found by its name alone, so a device row without one is
// reported as the row's fault (the name member is given then).
struct TableRows {
    const char* table;
    const char* rowLabel;
    const char* requiredMember;
    const char* nameMember;
};

constexpr TableRows ConfigTableRows[] = {
    {ConfigTables::AppVariable, "变量", nullptr, "name"},
    {ConfigTables::LanguageElementConfig, "固定元素", "Ordinal", nullptr},
    {ConfigTables::UserElementConfig, "用户元素", "Description", nullptr},
    {ConfigTables::RegionConfig, "区域", nullptr, nullptr},
    {ConfigTables::ScenePageConfig, "场景页", "Ordinal", nullptr},
};

// Null for a table that is not the plug-in's.
const TableRows* RowsOf(const std::string& table)
{
    for (const TableRows& rows : ConfigTableRows) {
        if (table == rows.table)
            return &rows;
    }
    return nullptr;
}

// The name by which messages give a row.
const std::string& NameOf(const CAppVariable& row) { return row.name; }
const std::string& NameOf(const CElementConfig& row) { return row.Name; }
const std::string& NameOf(const CRegionConfig& row) { return row.Name; }
const std::string& NameOf(const CScenePageConfig& row) { return row.Name; }

std::string FaultText(const CConfigRecord::RefusedValue& value)
{
    if (value.fault == CConfigRecord::RefusedValue::OutOfRange)
        return "不在" + IntToString(value.least) + "到" + IntToString(value.greatest) + "之间";
    return value.fault == CConfigRecord::RefusedValue::NoText ? "不是字符串" : "不是整数";
}

}  // namespace

SHData::SHData(IData* data)
    : m_data(data), m_commonMethod(MadeService(newCommonMethod())), m_codeConvert(MadeService(newCodeConvert())),
      m_valueNames({})
{
    LoadConfig();
    CheckTables();
    IndexLights();
    std::vector<std::wstring> names;
    for (const std::string& name : GetValueNames())
        names.push_back(m_commonMethod->StringToWString(name));
    m_valueNames = ValueNameFinder(names);
}

SHData::~SHData() = default;

void SHData::LoadConfig()
{
    if (m_data == nullptr)
        return;
    for (const auto& [group, objects] : m_data->GetCustomObjects()) {
        if (group == ParameterKeys::AppParameterDataLc && !LoadTables(objects))
            return;
        if (group == ParameterKeys::SystemParameterDataLc && !LoadSettings(objects))
            return;
    }
}

bool SHData::LoadTables(const std::vector<ICustomObject*>& objects)
{
    for (ICustomObject* object : objects) {
        const std::string& table = object->GetName();
        if (RowsOf(table) == nullptr)
            continue;

        for (const auto& member : object->GetMembers()) {
            const IBasicData* value = MemberValue(member.second);
            if (!IsValid(value)) {
                ReportTable(table);
                return false;
            }
            // A table that is not a JSON array would otherwise be lost
            // without a word.
            GbkDocument document;
            if (!ParseJson(value->GetString(), document) || !document.IsArray()) {
                ReportTable(table);
                continue;
            }
            if (!ReadTable(table, document))
                return false;
        }
    }
    return true;
}

// A row that is no object would read as a row of defaults, one that no
// statement names: a device or a region lost without a word.
template <typename Row>
void SHData::ReadRows(const std::string& table, const GbkValue& rows, JsonArray<Row>& into)
{
    std::size_t index = 0;
    for (const GbkValue& element : rows.GetArray()) {
        if (!element.IsObject()) {
            ReportTable(table, "：行<" + table + "[" + std::to_string(index) + "]>的值<" + ValueToJsonString(element) +
                                   ">不是对象");
        } else {
            Row row;
            row.FromJson(element);
            ReportRefusedValues(table, row, NameOf(row));
            const char* nameMember = RowsOf(table)->nameMember;
            const auto refusedName = [nameMember](const CConfigRecord::RefusedValue& value) {
                return std::strcmp(value.key, nameMember) == 0;
            };
            const std::string label = std::string("：") + RowsOf(table)->rowLabel + "<" + NameOf(row) + ">的名称";
            const std::string mark = FirstFoldedMark(NameOf(row), *m_commonMethod);
            if (nameMember != nullptr && NameOf(row).empty() &&
                std::none_of(row.refused.begin(), row.refused.end(), refusedName))
                ReportTable(table, "：行<" + table + "[" + std::to_string(index) + "]>的" + nameMember + "为空");
            // The phrases read their words without the blanks around them:
            // such a name would be found under the name without them.
            else if (!BlankAtAnEnd(NameOf(row), *m_commonMethod).empty())
                ReportTable(table, label + "首尾有空白");
            else if (!mark.empty())
                ReportTable(table, label + "含全角符号<" + mark + ">，语句中它读作<" +
                                       m_commonMethod->FullWidthToHalfWidth(mark) + ">");
            else
                into.items.push_back(std::move(row));
        }
        ++index;
    }
}

bool SHData::ReadTable(const std::string& table, const GbkValue& rows)
{
    if (table == ConfigTables::AppVariable) {
        ReadRows(table, rows, m_appVariableTable);
    } else if (table == ConfigTables::LanguageElementConfig) {
        ReadRows(table, rows, m_languageElementTable);
    } else if (table == ConfigTables::RegionConfig) {
        ReadRows(table, rows, m_regionTable);
    } else if (table == ConfigTables::ScenePageConfig) {
        ReadRows(table, rows, m_scenePageTable);
    } else {
        // The user elements go to their map.
        JsonArray<CUserElementConfig> elements;
        ReadRows(table, rows, elements);
        return AddUserElements(elements.items);
    }
    return true;
}

bool SHData::AddUserElements(const std::vector<CUserElementConfig>& rows)
{
    for (const CUserElementConfig& element : rows) {
        if (UserElements.count(element.Name) != 0) {
            Report(MessageCodes::UserElementNameRepeated, "用户元素<" + element.Name + ">重复",
                   MessageKeywords::UserElementName, element.Name);
            return false;
        }
        UserElements.emplace(element.Name, element.Description);
    }
    return true;
}

void SHData::ReportRefusedValues(const std::string& table, const CConfigRecord& row, const std::string& rowName) const
{
    const TableRows& rows = *RowsOf(table);
    for (const CConfigRecord::RefusedValue& value : row.refused) {
        if (rows.requiredMember != nullptr && std::strcmp(value.key, rows.requiredMember) == 0)
            continue;
        ReportTable(table, std::string("：") + rows.rowLabel + "<" + rowName + ">的" + value.key + "<" + value.json +
                               ">" + FaultText(value));
    }
}

// Integer text that fits 32 bits goes to `number`.
bool SHData::ReadWholeNumber(const std::string& text, int32_t& number) const
{
    if (!m_commonMethod->IsInteger(text))
        return false;
    bool fits = false;
    const int32_t read = MadeService(newTypeConvert())->StringToInt32(text, &fits);
    if (fits)
        number = read;
    return fits;
}

bool SHData::LoadSettings(const std::vector<ICustomObject*>& objects)
{
    for (ICustomObject* object : objects) {
        if (object->GetName() != ParameterKeys::CompileConfigure)
            continue;
        for (const auto& member : object->GetMembers()) {
            const IBasicData* value = MemberValue(member.second);
            if (!IsValid(value))
                return false;
            JsonArray<CCompilerConfig> rows;
            rows.FromJsonString(value->GetString());
            bool languageTypeRead = false;
            bool lightMaxRead = false;
            for (const CCompilerConfig& row : rows.items) {
                if (row.name == ConfigSettings::LanguageType && !languageTypeRead) {
                    // The first row decides, as the core reads its entries.
                    languageTypeRead = true;
                    ReadLanguageType(row.description);
                } else if (row.name == ConfigSettings::LightMax && !lightMaxRead) {
                    // Any other value is passed over.
                    lightMaxRead = ReadWholeNumber(row.description, LightMax);
                }
            }
        }
    }
    return true;
}

// "1" chooses the English phrases and any other whole number the Chinese
// ones; a text that is no whole number would be passed over, leaving the
// phrases of the language meant unread, every one of them an unknown word.
void SHData::ReadLanguageType(const std::string& text)
{
    int32_t number = 0;
    if (ReadWholeNumber(text, number)) {
        LanguageType = number;
        return;
    }
    ReportTable(ParameterKeys::CompileConfigure,
                std::string("：") + ConfigSettings::LanguageType + "<" + text + ">须是整数：<" +
                    IntToString(ConfigSettings::EnglishLanguageType) + ">为英文短语，其它整数（如<" +
                    IntToString(ConfigSettings::ChineseLanguageType) + ">）为中文短语");
}

void SHData::ReportTable(const std::string& table, const std::string& detail) const
{
    Report(MessageCodes::TableDataError, "表<" + table + ">数据错误" + detail, MessageKeywords::TableName, table);
}

void SHData::Report(int32_t code, const std::string& text, const char* keyword, const std::string& value) const
{
    if (m_data == nullptr || m_data->GetLanguageDebug() == nullptr)
        return;
    ReportMessage(*m_data->GetLanguageDebug(), code, NotInStatement, NotInStatement, text, {{keyword, value}});
}
