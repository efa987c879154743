#include "compiler/ValueInDescription.h"

#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/IToken.h"
#include "model/MessageCodeTable.h"
#include "store/IData.h"
#include "store/MidVariable.h"
#include "store/StageLog.h"

std::string UnknownWordText(const std::string& word)
{
    return "语义检查器：不完整的业务处理，使得当前业务“" + word + "”无法被处理";
}

namespace {

// A word that no analyzer took and that no variable lists as a value name is
// an unknown word (a misspelt constant), whatever variable it meets.
bool IsUnknownWord(IData* store, const IToken& value)
{
    if (value.GetKind() != TokenUnknown)
        return false;
    for (const auto& entry : store->GetVariables()) {
        const auto* variable = dynamic_cast<const MidVariable*>(entry.second);
        if (variable != nullptr && variable->GetField().enumEntries.count(value.GetText()) != 0)
            return false;
    }
    return true;
}

}  // namespace

bool CheckValueInDescription(IData* store, const MidVariable& variable, IToken* value)
{
    if (!IsNumericDataType(variable.GetDataType()) || variable.GetValueDescription().empty())
        return true;
    if (variable.GetField().CheckValue(value))
        return true;
    const std::string& word = value->GetLexedText();
    if (IsUnknownWord(store, *value)) {
        StageLog(store).ReportAt(MessageRow::UndeclaredIdentifier, *value, UnknownWordText(word),
                                 {{"tokenValue", word}});
        return false;
    }
    const std::string& fullName = variable.GetFullName();
    // A value name or a number is written without quotes.
    const std::string fault = GlobalCommonMethod->IsQuotedString(value->GetText())
                                  ? "}是文本，不是变量{" + fullName + "}的值描述" + variable.GetValueDescription() +
                                        "中的值名称或数值"
                                  : "}的值不在变量{" + fullName + "}的值描述范围" + variable.GetValueDescription() +
                                        "内";
    StageLog(store).ReportAt(MessageRow::ValueOutOfDescription, *value, "语义检查：{" + word + fault,
                             {{"variableName", fullName}, {"tokenValue", word}});
    return false;
}
