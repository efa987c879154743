/*
 * Validates one variable and converts its default value before the store accepts it. Check tests
 * the data type, event type and value description in turn, then passes on to CheckDefaultValue,
 * which relies on the description being parsed by then. Each refusal is reported once and returns
 * false.
 */
#include "store/MidVariable.h"

#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/LanguageDebug.h"
#include "model/MessageCodeTable.h"
#include "model/Token.h"
#include "store/StageLog.h"

MidVariable::MidVariable()
{
    field.dataType.clear();
    field.valueDescription.clear();
}

bool MidVariable::Check(ILanguageDebug* log, std::string& defaultValueText, bool isConstant)
{
    const ILanguageDebug::KeywordMap keywords = {{"variableName", fullName}};
    const int32_t dataType = GetDataType();
    if (dataType == DataTypeUnknow || dataType == DataTypeVoid) {
        StageLog(log).Report(MessageRow::UnknownVariableDataType, "变量表中变量{" + fullName + "}使用非法的数据类型！",
                             keywords);
        return false;
    }
    // A constant is exempt, so its event type may be negative.
    if (!isConstant && eventType < 0) {
        StageLog(log).Report(MessageRow::UnknownEventType, "变量表中变量{" + fullName + "}使用未知的事件类型！",
                             keywords);
        return false;
    }
    // Parsing sets descriptionKind, which the tests below depend on: 3 is malformed, 1 a range and
    // 2 an enumeration. Any other kind goes straight on to the default value.
    field.ParseValueDescription();
    const std::string& description = field.valueDescription;
    if (field.descriptionKind == 3) {
        StageLog(log).Report(MessageRow::MalformedValueDescription,
                             "变量表中变量{" + fullName + "}的值描述{" + description + "}不符合规范" +
                                 field.MalformedDetail() + "！",
                             keywords);
        return false;
    }
    if ((field.descriptionKind == 1 && !field.CheckRangeBounds()) ||
        (field.descriptionKind == 2 && !field.CheckEnumerationValues())) {
        StageLog(log).Report(MessageRow::ValueDescriptionOutOfType,
                             "变量表中变量{" + fullName + "}的值描述{" + description + "}超出" +
                                 TypeRangeText(dataType) + "！",
                             keywords);
        return false;
    }
    return CheckDefaultValue(log, defaultValueText);
}

// Works on a token and leaves the caller's text alone until everything has passed, so the messages
// quote the default as it was given.
bool MidVariable::CheckDefaultValue(ILanguageDebug* log, std::string& defaultValueText)
{
    const ILanguageDebug::KeywordMap keywords = {{"variableName", fullName}};
    const int32_t dataType = GetDataType();
    const bool numeric = IsNumericDataType(dataType);
    // The token trims the text, but a text keeps every character; an
    // enumeration name becomes its value in it.
    const bool text = dataType == DataTypeString;
    Token token(defaultValueText, -1, -1, -1, TokenUnknown);
    if (text)
        token.SetText(defaultValueText);
    // An empty numeric default counts as 0 and must still fit the value description, so a range
    // from 1 to 10 refuses it.
    if (numeric && token.GetText().empty())
        token.SetText("0");
    if (numeric && !field.CheckValue(&token)) {
        StageLog(log).Report(MessageRow::DefaultOutOfDescription,
                             "变量表中变量{" + fullName + "}的默认值{" + defaultValueText + "}不在值描述{" +
                                 field.valueDescription + "}的范围内！",
                             keywords);
        return false;
    }
    bool converted = false;
    // Converts the token's text and not the original, because CheckValue may have replaced an
    // enumeration name with its value.
    BasicData value = ConvertTextToBasicData(token.GetText(), dataType, &converted);
    if (!converted) {
        const bool real = dataType == DataTypeFloat || dataType == DataTypeDouble;
        // The note on the real range is added only for float and double, and only when the size of
        // the number is the cause.
        const std::string beyond = real && IsBeyondPackedReal(token.GetText()) ? "，超出" + PackedRealRangeText() : "";
        StageLog(log).Report(MessageRow::DefaultNotConvertible,
                             "变量表中变量{" + fullName + "}的默认值{" + defaultValueText + "}不能转换为指定的类型{" +
                                 GetDataTypeName(dataType) + "}" + beyond + "！",
                             keywords);
        return false;
    }
    // Reached only on success, so a refused default changes neither the member nor the caller's
    // text.
    defaultValue = value;
    defaultValueText = token.GetText();
    // Quoted after the conversion: the stored value has no added quotes, while the text handed
    // back is a literal.
    if (text)
        GlobalCommonMethod->Quote(defaultValueText);
    return true;
}

void MidVariable::Print(ILanguageDebug* log) const
{
    // Leaves before the lines are built, so no strings are made when the log keeps no traces.
    if (!KeepsTraces(log))
        return;
    const std::string lines[] = {
        "变量ID:" + std::to_string(id),
        "变量名称:" + name,
        "变量全名称:" + fullName,
        "变量key:" + key,
        "对象ID:" + std::to_string(objectId),
        "类型ID:" + std::to_string(classId),
        "数据类型:" + GetDataTypeName(GetDataType()),
        "值描述:" + field.valueDescription,
        "默认值:" + defaultValue.ToString(),
        "事件类型:" + std::to_string(eventType),
        "---------------------------",
    };
    for (const std::string& line : lines)
        log->Print(line, 0);
}
