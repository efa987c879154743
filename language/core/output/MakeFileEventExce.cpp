/*
 * Turns the statement trees into the logic rows and event items of the file's tables.
 * PrepareTables drives the work: after the base steps and the capacity check, events are collected
 * and Delay calls folded while the trees still exist, then MakeEventTable consumes the trees one
 * by one. AddStatement numbers the parts and passes the same numbers to AddEventItem, which ties
 * them to the event variables found in statementEvents. The action counter and the cached limit
 * result carry over from statement to statement.
 */
#include "output/MakeFileEventExce.h"

#include <memory>
#include <string>
#include <utility>

#include "compiler/StatementParts.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/StatementCapacity.h"
#include "rapidjsonhelper/JsonMember.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace LanguageV3 {

namespace {

// Cannot be taken for a real action, as those count up from 0.
constexpr int32_t NoFalseAction = -1;

}  // namespace

void MakeFileEventExce::PrepareTables()
{
    LanguageMakeFile::PrepareTables();
    // The delayed statements are out of the list by now, and nothing adds any
    // more.
    if (!Log()->HasError() && !CheckStatementCapacity(*Log(), static_cast<int32_t>(vmFileType), CountActions()))
        return;
    std::vector<std::string> listing;
    // The order matters: the last step deletes the trees that the earlier ones work on, and
    // AddEventItem looks up each statement's events by logic number.
    const bool prepared = StageLog(store).RunSteps({
        {[this] { CollectStatementEvents(); }},
        {[this] { FoldDelayCalls(); }},
        {[this, &listing] { listing = MakeEventTable(); }},
    });
    if (!prepared)
        return;
    for (const std::string& line : listing)
        Log()->Print(line, 0);
}

std::size_t MakeFileEventExce::CountActions() const
{
    std::size_t actions = 0;
    for (ISyntaxTreeNode* root : *statements) {
        const std::optional<StatementParts> parts = PartsOf(root);
        // Three statements of which one has a false action give 4. A statement without readable
        // parts still counts as one.
        actions += parts && parts->falseAction != nullptr ? 2 : 1;
    }
    return actions;
}

std::vector<std::string> MakeFileEventExce::MakeEventTable()
{
    // Print stores only in a verbose log: spare the rendering.
    const bool listed = Log()->IsVerbose();
    std::vector<std::string> listing;
    int32_t ordinal = 0;
    int32_t action = 0;
    for (std::size_t index = 0; index < statements->size(); ++index) {
        // Owns the tree for this pass only, so the listing line below has to be taken before the
        // pass ends. The list keeps its size until EraseTaken, which keeps `index` valid.
        const std::unique_ptr<ISyntaxTreeNode> root = statements->Take(index);
        AddStatement(root.get(), ordinal, action);
        if (listed)
            listing.push_back(BeforeMakeFileLine(root.get()));
        ++ordinal;
    }
    statements->EraseTaken();
    return listing;
}

void MakeFileEventExce::AddStatement(ISyntaxTreeNode* root, int32_t ordinal, int32_t& action)
{
    const int32_t logicNo = root->GetToken()->GetLogicNo();
    const std::optional<StatementParts> parts = PartsOf(root);
    // Returns without moving `action`, though the caller still advances the ordinal, so later
    // conditions keep the number of their place in the list.
    if (!parts || parts->stateCondition == nullptr) {
        StageLog(store).InternalAt(logicNo, NoPlace, "MakeFileEventExce::MakeEventTable");
        return;
    }
    // The condition and state rows share the ordinal as their number and are told apart by logic
    // type alone.
    AddLogicData(MakeTokenVMList(parts->condition), logicNo, ordinal, LogicTypes::Condition);
    AddLogicData(MakeTokenVMList(parts->stateCondition), logicNo, ordinal, LogicTypes::State);
    // With `action` at 0, a statement with both actions takes 0 and 1 and leaves 2; a next one
    // without a false action takes 2, stores -1 for the missing one and leaves 3.
    const int32_t trueAction = action;
    int32_t falseAction = NoFalseAction;
    AddLogicData(MakeTokenVMList(parts->trueAction), logicNo, action, LogicTypes::Action);
    if (parts->falseAction != nullptr) {
        AddLogicData(MakeTokenVMList(parts->falseAction), logicNo, action + 1, LogicTypes::Action);
        falseAction = action + 1;
        action += 2;
    } else {
        action += 1;
    }
    AddEventItem(logicNo, ordinal, ordinal, trueAction, falseAction);
}

void MakeFileEventExce::AddLogicData(std::vector<TokenVM> tokens, int32_t statementNo, int32_t number,
                                     int32_t logicType)
{
    LogicData row;
    row.tableNo = ORLIX::RapidJsonHelper::lc_int_missing;
    row.logicNo = number;
    row.statementNo = statementNo;
    row.logicType = logicType;
    row.tokens.items = std::move(tokens);
    // LogicData::Id reads this to decide whether the table number belongs in the id.
    row.vmFileType = static_cast<int32_t>(vmFileType);
    vmData.logicDataTable.rows.items.push_back(std::move(row));
}

void MakeFileEventExce::AddEventItem(int32_t logicNo, int32_t conditionNo, int32_t statusNo, int32_t trueActionNo,
                                     int32_t falseActionNo)
{
    const auto found = statementEvents.find(logicNo);
    // A statement refused here has already added its logic rows; only its event items are left
    // out. The report gets null when the search has no entry for the statement at all.
    if (found == statementEvents.end() || found->second.eventVariableIds.empty() || found->second.orTermWithoutEvent) {
        ReportNoEvent(logicNo, found == statementEvents.end() ? nullptr : &found->second, "条件中不存在触发事件！");
        return;
    }
    if (EventLimitPassed())
        return;
    EventItem item;
    item.tableNo = ORLIX::RapidJsonHelper::lc_int_missing;
    item.conditionNo = conditionNo;
    item.statusNo = statusNo;
    item.trueActionNo = trueActionNo;
    item.falseActionNo = falseActionNo;
    item.vmFileType = static_cast<int32_t>(vmFileType);
    AddToEventTable(item, found->second.eventVariableIds);
}

bool MakeFileEventExce::EventLimitPassed()
{
    // Later statements reuse the first answer, so each excess is reported once and not again per
    // statement.
    if (limitCheck != LimitCheck::NotYet)
        return limitCheck == LimitCheck::Passed;
    // A limit of 0 means no limit: the search is skipped and the result is Within.
    const uint32_t limit = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::LogicAmountPerEvent));
    const std::vector<EventLimitExcess> excesses = limit == 0 ? std::vector<EventLimitExcess>()
                                                              : FindEventLimitExcesses(limit);
    for (const EventLimitExcess& excess : excesses)
        ReportEventLimitExcess(excess, limit);
    limitCheck = excesses.empty() ? LimitCheck::Within : LimitCheck::Passed;
    return limitCheck == LimitCheck::Passed;
}

}  // namespace LanguageV3
