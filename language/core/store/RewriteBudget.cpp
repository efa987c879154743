#include "store/RewriteBudget.h"

#include "model/GlobalServices.h"
#include "model/IToken.h"
#include "model/MessageCodeTable.h"
#include "store/StageLog.h"

bool RewriteBudget::Charge(const StageLog& log, const IToken& at, const std::string& word, const std::string& text)
{
    const int32_t statement = at.GetLogicNo();
    if (refused.count(statement) != 0)
        return false;
    std::size_t& total = written[statement];
    total += GlobalCommonMethod->StringToWString(text).size();
    if (total <= MaxCharacters)
        return true;
    refused.insert(statement);
    log.ReportAt(MessageRow::CompilerLimit, at,
                 GlobalCommonMethod->Format("语句{%d}的改写共写出超过%zu个字符：{%s}一再展开，无法结束！",
                                            at.GetRowNo(), MaxCharacters, word.c_str()),
                 {{"tokenValue", word}});
    return false;
}
