#include "compiler/ValueInDescription.h"

#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "store/IData.h"
#include "store/MidVariable.h"
#include "store/StageLog.h"

bool CheckValueInDescription(IData* store, const MidVariable& variable, IToken* value)
{
    if (!IsNumericDataType(variable.GetDataType()) || variable.GetValueDescription().empty())
        return true;
    if (variable.GetField().CheckValue(value))
        return true;
    const std::string& word = value->GetLexedText();
    const std::string& fullName = variable.GetFullName();
    // A value name or a number is written without quotes.
    const std::string fault = GlobalCommonMethod->IsQuotedString(value->GetText())
                                  ? "}是文本，不是变量{" + fullName + "}的值描述" + variable.GetValueDescription() +
                                        "中的值名称或数值"
                                  : "}的值不在变量{" + fullName + "}的值描述范围" + variable.GetValueDescription() +
                                        "内";
    StageLog(store).ReportAt(MessageRow::ValueOutOfDescription, value->GetLogicNo(), value->GetPos(),
                             "语义检查：{" + word + fault, {{"variableName", fullName}, {"tokenValue", word}});
    return false;
}
