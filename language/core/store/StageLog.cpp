/*
 * Passes reports on to a log that it borrows and does not own. The reporting methods all end in
 * the ReportAt that takes a row and a position, so the null test there covers them all. RunSteps
 * uses the same log as its stop signal between steps.
 */
#include "store/StageLog.h"

#include "model/IToken.h"
#include "model/MessageCodeTable.h"
#include "store/IData.h"

StageLog::StageLog(IData* store) : log(store ? store->GetLanguageDebug() : nullptr) {}

StageLog::StageLog(ILanguageDebug* log) : log(log) {}

bool StageLog::HasError() const { return log && log->HasError(); }

void StageLog::Report(int messageRow, const std::string& text, const KeywordMap& keywords, int level) const
{
    ReportAt(messageRow, NoPlace, NoPlace, text, keywords, level);
}

void StageLog::ReportAt(int messageRow, const IToken& token, const std::string& text, const KeywordMap& keywords,
                        int level) const
{
    ReportAt(messageRow, token.GetRowNo(), token.GetPos(), text, keywords, level);
}

void StageLog::ReportAt(int messageRow, int32_t rowNo, int32_t pos, const std::string& text, const KeywordMap& keywords,
                        int level) const
{
    if (log)
        log->ReportAtWithKeywords(messageRow, rowNo, pos, text, keywords, level);
}

void StageLog::ReportText(const std::string& text, int level) const { Report(NoMessageRow, text, {}, level); }

void StageLog::Internal(const std::string& where, const std::string& detail) const
{
    InternalAt(NoPlace, NoPlace, where, detail);
}

void StageLog::InternalAt(const IToken& token, const std::string& where, const std::string& detail) const
{
    InternalAt(token.GetRowNo(), token.GetPos(), where, detail);
}

void StageLog::InternalAt(int32_t rowNo, int32_t pos, const std::string& where, const std::string& detail) const
{
    ReportAt(MessageRow::InternalError, rowNo, pos, InternalErrorMessage(where, detail));
}

bool StageLog::RunSteps(std::initializer_list<Step> steps) const
{
    for (const Step& step : steps) {
        step.run();
        // HasError asks about the whole log, so an error from before the run also stops it, though
        // only after the first step that has Stop has run.
        if (step.afterError == AfterError::Stop && HasError())
            return false;
    }
    // An error left by a GoOn step still makes the result false, even when the steps all ran.
    return !HasError();
}
