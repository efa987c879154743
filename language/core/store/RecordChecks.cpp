// The checks of single rows of the project tables: required members present
// with their JSON type (every fault of the row), then numbers in range and
// names by the name rule (the first fault of the row).

#include <set>
#include <string>
#include <utility>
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

// Reports each member of one row that is missing or of the wrong JSON type,
// naming the row by `where`, its place in the project.
class RowMembers {
public:
    // Callers make one per row, pass it the row's members one after another and read Clean() last.
    // No method stops at a fault, so a row lacking three members gives three reports.
    RowMembers(ILanguageDebug* log, std::string where) : m_log(log), m_where(std::move(where)) {}

    void RequireText(const char* key, const std::string& value)
    {
        // Compares with the two marks that stand for a null and a wrongly typed text. Whether an
        // empty text is allowed is left to the Check methods; LogicSrc::Check, for one, refuses an
        // empty statement.
        if (value == lc_str_null || value == lc_str_invalid)
            Report(key, "为空或数据类型错误!");
    }
    void RequireInteger(const char* key, int32_t value)
    {
        // The mark is -2147483648, itself an int32_t. Other negative numbers pass here and are
        // left to the range tests of the Check methods.
        if (value == lc_int_missing)
            Report(key, "为空或数据类型错误!");
    }
    // An optional text may be null, which leaves it empty.
    void AcceptOptionalText(const char* key, std::string& value)
    {
        // Changes the row's own member, so code that runs after CheckMembers meets an empty text
        // and not the mark for null. VariableInstance::Check relies on this when it asks whether
        // valueDescription is empty.
        if (value == lc_str_null)
            value.clear();
        if (value == lc_str_invalid)
            Report(key, "数据类型错误!");
    }
    // Lists read as empty because they had the wrong JSON type.
    void RequireJsonTypes(const std::vector<std::string>& wronglyTypedMembers)
    {
        // A list member cannot carry a mark as a text or a number does, so the row brings the keys
        // of its wrongly typed lists along, and each key is reported here.
        for (const std::string& key : wronglyTypedMembers)
            Report(key, "数据类型错误!");
    }
    bool Clean() const { return m_clean; }

private:
    void Report(const std::string& key, const char* fault)
    {
        StageLog(m_log).Report(MessageRow::BadFieldType, m_where + "中字段{" + key + "}" + fault,
                               {{"tableName", m_where}, {"fieldName", key}});
        // Stays false for the rest of the row; members that pass later do not set it back.
        m_clean = false;
    }

    ILanguageDebug* m_log;
    std::string m_where;
    bool m_clean = true;
};

// The row's place followed by what names it (`label{name}`), when that was
// read.
std::string Named(const std::string& where, const char* label, const std::string& name)
{
    // A mark in place of the name must not show up in a message, so the place stands alone then.
    // Otherwise the label and name follow it: the label "类" and the name "Lamp" add "类{Lamp}".
    if (name == lc_str_null || name == lc_str_invalid)
        return where;
    return where + label + "{" + name + "}";
}

std::string Numbered(const std::string& where, int32_t no)
{
    // The missing number is caught before it is turned into text, since Named knows only the text
    // marks and would print -2147483648 as if it were the row's number.
    return no == lc_int_missing ? where : Named(where, "逻辑编号", std::to_string(no));
}

bool IsNumericTypeName(const std::string& typeName) { return IsNumericDataType(GetDataTypeByName(typeName)); }

}  // namespace

bool LogicSrc::CheckMembers(ILanguageDebug* log, const std::string& where)
{
    // The number is used to name the row before it is itself required below; Numbered copes with a
    // missing one.
    RowMembers members(log, Numbered(where, no));
    members.RequireText("logic", logic);
    members.RequireInteger("no", no);
    return members.Clean();
}

bool LogicSrc::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::Logic;
    const Keywords keywords = {{"logicNo", std::to_string(no)}};
    // The first fault ends the check, so an empty statement with a negative number is reported for
    // the statement only.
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

bool Logic::CheckMembers(ILanguageDebug* log, const std::string& where)
{
    RowMembers members(log, Numbered(where, m_no));
    members.AcceptOptionalText("trueSequence", m_trueSequence);
    members.AcceptOptionalText("falseSequence", m_falseSequence);
    // The first pair spells out its type because the list's element type is deduced from it; the
    // bare braces after it could not supply one. New integer members can be added as further bare
    // pairs.
    for (const auto& [key, value] : {std::pair<const char*, int32_t>{"no", m_no},
                                     {"tableNo", m_tableNo},
                                     {"status", m_status},
                                     {"trueNextStatus", m_trueNextStatus},
                                     {"falseNextStatus", m_falseNextStatus}})
        members.RequireInteger(key, value);
    return members.Clean();
}

bool Logic::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::StatusMachine;
    const std::string logicNo = std::to_string(m_no);
    // The table number is tested before the logic number, so the logic number given in this report
    // may itself be negative.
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

bool ClassData::CheckMembers(ILanguageDebug* log, const std::string& where)
{
    // Serves twice: it names the class in its own reports and starts the place of each attribute,
    // as in ".fieldList[2]" for the third one.
    const std::string row = Named(where, "类", className);
    RowMembers members(log, row);
    members.RequireText("className", className);
    members.AcceptOptionalText("parentClassName", parentClassName);
    members.RequireInteger("classId", classId);
    members.RequireJsonTypes(wronglyTypedMembers);
    // Holds the verdict on the class's own members; the loop then adds each attribute's.
    // Attributes are visited even when the class itself has faults, so one pass reports them all.
    bool clean = members.Clean();
    for (std::size_t place = 0; place < fieldList.items.size(); ++place) {
        const ClassFieldAttr& attribute = fieldList.items[place];
        RowMembers attributeMembers(log,
                                    Named(row + ".fieldList[" + std::to_string(place) + "]", "属性", attribute.name));
        attributeMembers.RequireText("name", attribute.name);
        attributeMembers.RequireText("className", attribute.className);
        clean = attributeMembers.Clean() && clean;
    }
    return clean;
}

bool ClassData::Check(ILanguageDebug* log, const std::wregex& operatorRegex)
{
    const std::string table = TableNames::Class;
    const Keywords classKeyword = {{"className", className}};
    // The log is dereferenced here, so unlike the StageLog calls, which take the pointer, this
    // needs a log that is not null. The last argument asks for a warning about a "." in the name,
    // which does not refuse it.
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
        if (!PassesNameRule(attribute.name, attributeLabel, table,
                            {MessageRow::EmptyAttributeName, MessageRow::BadAttributeName},
                            {{"className", className}, {"classAttrName", attribute.name}}, *log, operatorRegex, true))
            return false;
        // insert returns false in its second part when the name is already in the set, so the
        // later of two equal attributes is the one refused. The comparison is exact: "Speed" and
        // "speed" are two attributes.
        if (!seen.insert(attribute.name).second) {
            StageLog(log).Report(MessageRow::DuplicateAttributeName,
                                 "类{" + className + "}中的属性{" + attribute.name + "}重复", classKeyword);
            return false;
        }
    }
    return true;
}

bool ObjectData::CheckMembers(ILanguageDebug* log, const std::string& where)
{
    RowMembers members(log, Named(where, "对象", objectName));
    members.RequireText("objectName", objectName);
    members.RequireText("className", className);
    members.RequireInteger("objectId", objectId);
    return members.Clean();
}

bool ObjectData::Check(ILanguageDebug* log, const std::wregex& operatorRegex)
{
    const std::string table = TableNames::Object;
    const Keywords keywords = {{"objectName", objectName}};
    if (!PassesNameRule(objectName, "对象名称", table, {MessageRow::EmptyObjectName, MessageRow::BadObjectName},
                        keywords, *log, operatorRegex, true))
        return false;
    // Runs only after the name has passed, so the message can quote it. Id 0 is accepted.
    if (objectId < 0) {
        StageLog(log).Report(MessageRow::BadObjectId, table + "中的对象{" + objectName + "}ID只允许是非负整数!",
                             keywords);
        return false;
    }
    return true;
}

bool VariableInstance::CheckMembers(ILanguageDebug* log, const std::string& where)
{
    RowMembers members(log, Named(where, "变量", variableName));
    members.RequireText("variableName", variableName);
    members.RequireText("variableKey", variableKey);
    members.RequireText("dataType", dataType);
    members.AcceptOptionalText("valueDescription", valueDescription);
    // Unlike the value description, the default value may not be null.
    members.RequireText("defaultValue", defaultValue);
    members.RequireInteger("objectId", objectId);
    members.RequireInteger("eventType", eventType);
    return members.Clean();
}

bool VariableInstance::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::Variable;
    // ObjectIds::Constant is the lowest id accepted, -3 by the message: -3 passes and -4 is
    // refused. Negative ids are therefore valid here, while ObjectData::Check refuses them for
    // objects.
    if (objectId < ObjectIds::Constant) {
        StageLog(log).Report(MessageRow::BadVariableObjectId,
                             table + "中变量{" + variableName + "}的对象ID不合法, 只允许是不小于-3的整数!");
        return false;
    }
    // No warning about a "." is asked for, because a variable of an object carries one by rule:
    // IsObjectMember expects the object's name, a "." and more.
    if (!PassesNameRule(variableName, "变量名", table, {MessageRow::EmptyVariableName, MessageRow::BadVariableName},
                        {{"variableName", variableName}}, *log, GetOperatorRegex(), false))
        return false;
    // An empty description passes with any data type. A null one counts as empty too once
    // CheckMembers has cleared it.
    if (!valueDescription.empty() && !IsNumericTypeName(dataType)) {
        StageLog(log).Report(MessageRow::VariableDescriptionTypeMismatch,
                             table + "中变量{" + variableName + "}不支持值描述，值描述只适用于数值型!");
        return false;
    }
    return true;
}

bool CField::CheckMembers(ILanguageDebug* log, const std::string& where)
{
    // A parameter has no name to add, so its place, such as "paramList[0]" after the function's
    // row, is all that identifies it.
    RowMembers members(log, where);
    members.RequireText("dataType", dataType);
    members.AcceptOptionalText("valueDescription", valueDescription);
    return members.Clean();
}

bool FunctionInstance::CheckMembers(ILanguageDebug* log, const std::string& where)
{
    const std::string row = Named(where, "函数", fullName);
    RowMembers members(log, row);
    // The pairs hold references, so no text is copied. As in Logic::CheckMembers, the first pair
    // spells out the type for the whole list.
    for (const auto& [key, value] : {std::pair<const char*, const std::string&>{"fullName", fullName},
                                     {"functionName", functionName},
                                     {"functionKey", functionKey},
                                     {"className", className},
                                     {"returnDataType", returnDataType}})
        members.RequireText(key, value);
    members.RequireInteger("objectId", objectId);
    members.RequireInteger("isSynchronize", isSynchronize);
    members.RequireJsonTypes(wronglyTypedMembers);
    bool clean = members.Clean();
    // The call stands left of && so that it runs for every parameter. With clean first, one fault
    // would skip the remaining parameters and their reports would be lost.
    for (std::size_t place = 0; place < paramList.items.size(); ++place)
        clean = paramList.items[place].CheckMembers(log, row + ".paramList[" + std::to_string(place) + "]") && clean;
    return clean;
}

bool FunctionInstance::Check(ILanguageDebug* log)
{
    const std::string table = TableNames::Function;
    const Keywords keywords = {{"functionName", fullName}};
    // The lowest id accepted is -2 by the message, one above the limit for variables.
    if (objectId < ObjectIds::VirtualMachine) {
        StageLog(log).Report(MessageRow::BadFunctionObjectId,
                             table + "中函数{" + fullName + "}的对象ID不合法，只允许是不小于-2的整数!", keywords);
        return false;
    }
    // Besides testing, the loop leaves each parameter's description parsed. It stops at the first
    // fault, so parameters after a refused one are not parsed. Messages count from 0: the first
    // parameter is "参数0".
    for (std::size_t number = 0; number < paramList.items.size(); ++number) {
        CField& parameter = paramList.items[number];
        const std::string& description = parameter.valueDescription;
        if (!description.empty() && !IsNumericTypeName(parameter.dataType)) {
            StageLog(log).Report(MessageRow::ParameterDescriptionTypeMismatch,
                                 table + "中函数{" + fullName + "}的参数" + std::to_string(number) +
                                     "不支持值描述，值描述只适用于数值型!",
                                 keywords);
            return false;
        }
        // Has to come before the two tests below, which judge what the parsing found: first
        // whether the description is well formed (kind 3 is not), then whether its values fit the
        // data type.
        parameter.ParseValueDescription();
        if (parameter.descriptionKind == 3) {
            StageLog(log).Report(MessageRow::MalformedParameterDescription,
                                 "函数表中函数{" + fullName + "}的参数值描述{" + description + "}不符合规范" +
                                     parameter.MalformedDetail() + "！",
                                 {{"functionName", fullName}, {"valueDescription", description}});
            return false;
        }
        if (!parameter.CheckDescriptionTypes()) {
            // The type is looked up only for the message, which gives the range that the
            // description exceeds; the keywords carry the name that GetDataTypeName returns, not
            // the row's own text.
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
