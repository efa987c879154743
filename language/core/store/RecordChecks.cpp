// The checks of single rows of the project tables: required members present
// with their JSON type, numbers in range, names by the name rule. Each
// reports the first fault of its row and returns false.

#include <set>
#include <string>
#include <vector>

#include "model/CField.h"
#include "model/ClassData.h"
#include "model/DataTypeFunctions.h"
#include "model/FunctionInstance.h"
#include "model/ILanguageDebug.h"
#include "model/Logic.h"
#include "model/LogicSrc.h"
#include "model/MessageCodeTable.h"
#include "model/ObjectData.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "model/VariableInstance.h"
#include "rapidjsonhelper/JsonMember.h"
#include "store/NameRule.h"
#include "store/StageLog.h"

namespace {

using ORLIX::RapidJsonHelper::lc_int_missing;
using ORLIX::RapidJsonHelper::lc_str_invalid;
using ORLIX::RapidJsonHelper::lc_str_null;
using Keywords = ILanguageDebug::KeywordMap;

void ReportMemberFault(ILanguageDebug* log, const std::string& table, const std::string& key, const char* fault)
{
    StageLog(log).Report(MessageRow::BadFieldType, table + "中字段{" + key + "}" + fault,
                         {{"tableName", table}, {"fieldName", key}});
}

bool RequireText(ILanguageDebug* log, const std::string& table, const char* key, const std::string& value)
{
    if (value != lc_str_null && value != lc_str_invalid)
        return true;
    ReportMemberFault(log, table, key, "为空或数据类型错误!");
    return false;
}

bool RequireInteger(ILanguageDebug* log, const std::string& table, const char* key, int32_t value)
{
    if (value != lc_int_missing)
        return true;
    ReportMemberFault(log, table, key, "为空或数据类型错误!");
    return false;
}

// An optional text may be null, which leaves it empty.
bool AcceptOptionalText(ILanguageDebug* log, const std::string& table, const char* key, std::string& value)
{
    if (value == lc_str_null)
        value.clear();
    if (value != lc_str_invalid)
        return true;
    ReportMemberFault(log, table, key, "数据类型错误!");
    return false;
}

// Lists read as empty because they had the wrong JSON type.
bool RequireJsonTypes(ILanguageDebug* log, const std::string& table,
                      const std::vector<std::string>& wronglyTypedMembers)
{
    if (wronglyTypedMembers.empty())
        return true;
    ReportMemberFault(log, table, wronglyTypedMembers.front(), "数据类型错误!");
    return false;
}

struct TextMember {
    const char* key;
    const std::string& value;
};

struct IntegerMember {
    const char* key;
    int32_t value;
};

bool RequireTexts(ILanguageDebug* log, const std::string& table, std::initializer_list<TextMember> members)
{
    for (const TextMember& member : members) {
        if (!RequireText(log, table, member.key, member.value))
            return false;
    }
    return true;
}

bool RequireIntegers(ILanguageDebug* log, const std::string& table, std::initializer_list<IntegerMember> members)
{
    for (const IntegerMember& member : members) {
        if (!RequireInteger(log, table, member.key, member.value))
            return false;
    }
    return true;
}

bool IsNumericTypeName(const std::string& typeName) { return IsNumericDataType(GetDataTypeByName(typeName)); }

}  // namespace

bool LogicSrc::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::Logic;
    if (!RequireText(log, table, "logic", logic) || !RequireInteger(log, table, "no", no))
        return false;
    const Keywords keywords = {{"logicNo", std::to_string(no)}};
    if (logic.empty()) {
        StageLog(log).Report(MessageRow::EmptyStatement, table + "逻辑语句为空！", keywords);
        return false;
    }
    if (no < 0) {
        StageLog(log).Report(MessageRow::BadLogicNumber, table + "逻辑编号必须大于等于0！", keywords);
        return false;
    }
    return true;
}

bool Logic::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::StatusMachine;
    if (!AcceptOptionalText(log, table, "trueSequence", m_trueSequence) ||
        !AcceptOptionalText(log, table, "falseSequence", m_falseSequence) ||
        !RequireIntegers(log, table,
                         {{"no", m_no},
                          {"tableNo", m_tableNo},
                          {"status", m_status},
                          {"trueNextStatus", m_trueNextStatus},
                          {"falseNextStatus", m_falseNextStatus}}))
        return false;
    const std::string logicNo = std::to_string(m_no);
    if (m_tableNo < 0) {
        // The row knows its table only once the store has named it.
        const std::string tableName = m_tableName.empty() ? table : m_tableName;
        StageLog(log).ReportAt(MessageRow::BadTableNumber, m_no, NoPlace, table + "的表号不能为负数！",
                               {{"statusMachineTable", tableName}, {"logicNo", logicNo}});
        return false;
    }
    if (m_no < 0) {
        StageLog(log).Report(MessageRow::BadRowLogicNumber, table + "逻辑编号必须大于等于0！", {{"logicNo", logicNo}});
        return false;
    }
    return true;
}

bool ClassData::Check(ILanguageDebug* log, const std::wregex& operatorRegex)
{
    const std::string table = TableNames::Class;
    if (!RequireText(log, table, "className", className) ||
        !AcceptOptionalText(log, table, "parentClassName", parentClassName) ||
        !RequireInteger(log, table, "classId", classId) || !RequireJsonTypes(log, table, wronglyTypedMembers))
        return false;
    const Keywords classKeyword = {{"className", className}};
    if (!PassesNameRule(className, "类名称", table, {MessageRow::EmptyClassName, MessageRow::BadClassName},
                        classKeyword, *log, operatorRegex, true))
        return false;
    if (classId < 0) {
        StageLog(log).Report(MessageRow::BadClassId, table + "中类{" + className + "}的类ID只允许是非负整数!",
                             classKeyword);
        return false;
    }
    const std::string attributeLabel = "类{" + className + "}中的变量";
    std::set<std::string> seen;
    for (const ClassFieldAttr& attribute : fieldList.items) {
        if (!RequireTexts(log, table, {{"name", attribute.name}, {"className", attribute.className}}))
            return false;
        if (!PassesNameRule(attribute.name, attributeLabel, table,
                            {MessageRow::EmptyAttributeName, MessageRow::BadAttributeName},
                            {{"className", className}, {"classAttrName", attribute.name}}, *log, operatorRegex, true))
            return false;
        if (!seen.insert(attribute.name).second) {
            StageLog(log).Report(MessageRow::DuplicateAttributeName,
                                 "类{" + className + "}中的属性{" + attribute.name + "}重复", classKeyword);
            return false;
        }
    }
    return true;
}

bool ObjectData::Check(ILanguageDebug* log, const std::wregex& operatorRegex)
{
    const std::string table = TableNames::Object;
    if (!RequireTexts(log, table, {{"objectName", objectName}, {"className", className}}) ||
        !RequireInteger(log, table, "objectId", objectId))
        return false;
    const Keywords keywords = {{"objectName", objectName}};
    if (!PassesNameRule(objectName, "对象名称", table, {MessageRow::EmptyObjectName, MessageRow::BadObjectName},
                        keywords, *log, operatorRegex, true))
        return false;
    if (objectId < 0) {
        StageLog(log).Report(MessageRow::BadObjectId, table + "中的对象{" + objectName + "}ID只允许是非负整数!",
                             keywords);
        return false;
    }
    return true;
}

bool VariableInstance::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::Variable;
    if (!RequireTexts(log, table,
                      {{"variableName", variableName}, {"variableKey", variableKey}, {"dataType", dataType}}) ||
        !AcceptOptionalText(log, table, "valueDescription", valueDescription) ||
        !RequireText(log, table, "defaultValue", defaultValue) ||
        !RequireIntegers(log, table, {{"objectId", objectId}, {"eventType", eventType}}))
        return false;
    if (objectId < ObjectIds::Constant) {
        StageLog(log).Report(MessageRow::BadVariableObjectId,
                             table + "中变量{" + variableName + "}的对象ID不合法, 只允许是不小于-3的整数!");
        return false;
    }
    if (!PassesNameRule(variableName, "变量名", table, {MessageRow::EmptyVariableName, MessageRow::BadVariableName},
                        {{"variableName", variableName}}, *log, GetOperatorRegex(), false))
        return false;
    if (!valueDescription.empty() && !IsNumericTypeName(dataType)) {
        StageLog(log).Report(MessageRow::VariableDescriptionTypeMismatch,
                             table + "中变量{" + variableName + "}不支持值描述，值描述只适用于数值型!");
        return false;
    }
    return true;
}

bool CField::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::Function;
    return RequireText(log, table, "dataType", dataType) &&
           AcceptOptionalText(log, table, "valueDescription", valueDescription);
}

bool FunctionInstance::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::Function;
    if (!RequireTexts(log, table,
                      {{"fullName", fullName},
                       {"functionName", functionName},
                       {"functionKey", functionKey},
                       {"className", className},
                       {"returnDataType", returnDataType}}) ||
        !RequireIntegers(log, table, {{"objectId", objectId}, {"isSynchronize", isSynchronize}}) ||
        !RequireJsonTypes(log, table, wronglyTypedMembers))
        return false;
    const Keywords keywords = {{"functionName", fullName}};
    if (objectId < ObjectIds::VirtualMachine) {
        StageLog(log).Report(MessageRow::BadFunctionObjectId,
                             table + "中函数{" + fullName + "}的对象ID不合法，只允许是不小于-2的整数!", keywords);
        return false;
    }
    for (std::size_t number = 0; number < paramList.items.size(); ++number) {
        CField& parameter = paramList.items[number];
        if (!parameter.Check(log))
            return false;
        const std::string& description = parameter.valueDescription;
        if (!description.empty() && !IsNumericTypeName(parameter.dataType)) {
            StageLog(log).Report(MessageRow::ParameterDescriptionTypeMismatch,
                                 table + "中函数{" + fullName + "}的参数" + std::to_string(number) +
                                     "不支持值描述，值描述只适用于数值型!",
                                 keywords);
            return false;
        }
        parameter.ParseValueDescription();
        if (parameter.descriptionKind == 3) {
            StageLog(log).Report(MessageRow::MalformedParameterDescription,
                                 "函数表中函数{" + fullName + "}的参数值描述{" + description + "}不符合规范" +
                                     parameter.MalformedDetail() + "！",
                                 {{"functionName", fullName}, {"valueDescription", description}});
            return false;
        }
        if (!parameter.CheckDescriptionTypes()) {
            const int32_t type = GetDataTypeByName(parameter.dataType);
            const std::string typeName = GetDataTypeName(type);
            StageLog(log).Report(
                MessageRow::ParameterDescriptionOutOfType,
                "函数表中函数{" + fullName + "}的参数值描述{" + description + "}超出" + TypeRangeText(type) + "！",
                {{"functionName", fullName}, {"valueDescription", description}, {"dataType", typeName}});
            return false;
        }
    }
    return true;
}
