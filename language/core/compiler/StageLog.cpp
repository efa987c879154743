/*
 * Forwards a stage's reports to the message log found through its store. The log is looked up
 * again on each call and only the store pointer is kept, so with no store or log a report does
 * nothing and HasError gives false.
 */
#include "compiler/StageLog.h"

#include "model/IToken.h"
#include "store/IData.h"

StageLog::StageLog(IData* store) : store(store) {}

ILanguageDebug* StageLog::Get() const { return store ? store->GetLanguageDebug() : nullptr; }

bool StageLog::HasError() const
{
    const ILanguageDebug* log = Get();
    return log && log->HasError();
}

void StageLog::ReportAt(int messageRow, const IToken& token, const std::string& text,
                        const ILanguageDebug::KeywordMap& keywords, int level) const
{
    ReportAt(messageRow, token.GetRowNo(), token.GetPos(), text, keywords, level);
}

void StageLog::ReportAt(int messageRow, int32_t rowNo, int32_t pos, const std::string& text,
                        const ILanguageDebug::KeywordMap& keywords, int level) const
{
    if (ILanguageDebug* log = Get())
        log->ReportAtWithKeywords(messageRow, rowNo, pos, text, keywords, level);
}
