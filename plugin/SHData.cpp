#include "SHData.h"

#include <memory>

#include "CCompilerConfig.h"
#include "CUserElementConfig.h"
#include "ConfigNames.h"
#include "MadeService.h"
#include "MessageTable.h"
#include "Tessel.h"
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

bool IsValid(const IBasicData* value)
{
    return value != nullptr && value->IsValid();
}

}  // namespace

SHData::SHData(IData* data)
    : m_data(data), m_commonMethod(MadeService(newCommonMethod())),
      m_codeConvert(MadeService(newCodeConvert()))
{
    LoadConfig();
    CheckTables();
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
        JsonBase* rows = nullptr;  // none for the user elements, which go to their map
        if (table == ConfigTables::AppVariable)
            rows = &m_appVariableTable;
        else if (table == ConfigTables::LanguageElementConfig)
            rows = &m_languageElementTable;
        else if (table == ConfigTables::RegionConfig)
            rows = &m_regionTable;
        else if (table == ConfigTables::ScenePageConfig)
            rows = &m_scenePageTable;
        else if (table != ConfigTables::UserElementConfig)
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
            if (table == ConfigTables::UserElementConfig) {
                if (!AddUserElements(document))
                    return false;
            } else if (rows == &m_appVariableTable) {
                const std::size_t firstNewRow = m_appVariableTable.items.size();
                m_appVariableTable.FromJson(document);
                ReportRefusedValues(firstNewRow);
            } else {
                rows->FromJson(document);
            }
        }
    }
    return true;
}

bool SHData::AddUserElements(const GbkValue& rows)
{
    JsonArray<CUserElementConfig> elements;
    elements.FromJson(rows);
    for (const CUserElementConfig& element : elements.items) {
        if (UserElements.count(element.Name) != 0) {
            Report(MessageCodes::UserElementNameRepeated, "用户元素<" + element.Name + ">重复",
                   MessageKeywords::UserElementName, element.Name);
            return false;
        }
        UserElements.emplace(element.Name, element.Description);
    }
    return true;
}

void SHData::ReportRefusedValues(std::size_t firstNewRow)
{
    for (std::size_t row = firstNewRow; row < m_appVariableTable.items.size(); ++row) {
        const CAppVariable& variable = m_appVariableTable.items[row];
        for (const CAppVariable::RefusedValue& value : variable.refused) {
            const std::string fault = value.integer ? "不在" + IntToString(value.least) + "到" +
                                                          IntToString(value.greatest) + "之间"
                                                    : "不是整数";
            ReportTable(ConfigTables::AppVariable, "：变量<" + variable.name + ">的" + value.key + "<" +
                                                       value.json + ">" + fault);
        }
    }
}

bool SHData::LoadSettings(const std::vector<ICustomObject*>& objects)
{
    const auto typeConvert = MadeService(newTypeConvert());
    // Integer text that fits 32 bits; anything else is passed over.
    auto readNumber = [this, &typeConvert](const std::string& text, int32_t& number) {
        if (!m_commonMethod->IsInteger(text))
            return false;
        bool fits = false;
        const int32_t read = typeConvert->StringToInt32(text, &fits);
        if (fits)
            number = read;
        return fits;
    };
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
                if (row.name == ConfigSettings::LanguageType && !languageTypeRead)
                    languageTypeRead = readNumber(row.description, LanguageType);
                else if (row.name == ConfigSettings::LightMax && !lightMaxRead)
                    lightMaxRead = readNumber(row.description, LightMax);
            }
        }
    }
    return true;
}

void SHData::ReportTable(const std::string& table, const std::string& detail) const
{
    Report(MessageCodes::TableDataError, "表<" + table + ">数据错误" + detail, MessageKeywords::TableName,
           table);
}

void SHData::Report(int32_t code, const std::string& text, const char* keyword,
                    const std::string& value) const
{
    if (m_data == nullptr || m_data->GetLanguageDebug() == nullptr)
        return;
    ReportMessage(*m_data->GetLanguageDebug(), code, NotInStatement, NotInStatement, text,
                  {{keyword, value}});
}
