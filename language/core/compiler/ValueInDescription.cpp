#include "compiler/ValueInDescription.h"

#include "model/DataTypeFunctions.h"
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
    StageLog(store).ReportAt(MessageRow::ValueOutOfDescription, value->GetLogicNo(), value->GetPos(),
                             "语义检查：{" + word + "}的值不在变量{" + fullName + "}的值描述范围" +
                                 variable.GetValueDescription() + "内",
                             {{"variableName", fullName}, {"tokenValue", word}});
    return false;
}
