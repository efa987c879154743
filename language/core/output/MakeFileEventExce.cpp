#include "output/MakeFileEventExce.h"

#include <memory>
#include <string>
#include <utility>

#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/StatementCapacity.h"
#include "rapidjsonhelper/JsonMember.h"
#include "store/Data.h"

namespace LanguageV3 {

namespace {

constexpr int32_t NoFalseAction = -1;

// An "@" whose condition side holds the condition and the state condition,
// and whose ":" action side, if any, holds both actions.
bool HasStatementShape(ISyntaxTreeNode* root)
{
    const std::vector<ISyntaxTreeNode*>& sides = root->GetChildren();
    if (sides.size() != 2 || sides[0]->GetChildren().size() != 2)
        return false;
    return sides[1]->GetToken()->GetLexedText() != OperatorSymbols::Otherwise || sides[1]->GetChildren().size() == 2;
}

}  // namespace

void MakeFileEventExce::PrepareTables()
{
    LanguageMakeFile::PrepareTables();
    // The delayed statements are out of the list by now, and nothing adds any
    // more.
    if (!Log()->HasError() &&
        !CheckStatementCapacity(*Log(), static_cast<int32_t>(vmFileType), CountActions()))
        return;
    CollectStatementEvents();
    if (Log()->HasError())
        return;
    FoldDelayCalls();
    if (Log()->HasError())
        return;
    const std::vector<std::string> listing = MakeEventTable();
    if (Log()->HasError())
        return;
    for (const std::string& line : listing)
        Log()->Print(line, 0);
}

std::size_t MakeFileEventExce::CountActions() const
{
    std::size_t actions = 0;
    for (ISyntaxTreeNode* root : *statements)
        actions += HasFalseAction(root) ? 2 : 1;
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
        const std::unique_ptr<ISyntaxTreeNode> root = statements->Take(index);
        AddStatement(root.get(), ordinal, action);
        if (listed)
            listing.push_back(ListingLine(root.get()));
        ++ordinal;
    }
    statements->EraseTaken();
    return listing;
}

void MakeFileEventExce::AddStatement(ISyntaxTreeNode* root, int32_t ordinal, int32_t& action)
{
    const int32_t logicNo = root->GetToken()->GetLogicNo();
    if (!HasStatementShape(root)) {
        Log()->ReportAt(MessageRow::InternalError, logicNo, -1, "编译器内部错误：MakeFileEventExce::MakeEventTable！",
                        ErrorLevel);
        return;
    }
    ISyntaxTreeNode* conditions = root->GetChildren()[0];
    ISyntaxTreeNode* actions = root->GetChildren()[1];
    AddLogicData(MakeTokenVMList(conditions->GetChildren()[0]), ordinal, LogicTypes::Condition);
    AddLogicData(MakeTokenVMList(conditions->GetChildren()[1]), ordinal, LogicTypes::State);
    const int32_t trueAction = action;
    int32_t falseAction = NoFalseAction;
    if (HasFalseAction(root)) {
        AddLogicData(MakeTokenVMList(actions->GetChildren()[0]), action, LogicTypes::Action);
        AddLogicData(MakeTokenVMList(actions->GetChildren()[1]), action + 1, LogicTypes::Action);
        falseAction = action + 1;
        action += 2;
    } else {
        AddLogicData(MakeTokenVMList(actions), action, LogicTypes::Action);
        action += 1;
    }
    AddEventItem(logicNo, ordinal, ordinal, trueAction, falseAction);
}

void MakeFileEventExce::AddLogicData(std::vector<TokenVM> tokens, int32_t number, int32_t logicType)
{
    LogicData row;
    row.tableNo = ORLIX::RapidJsonHelper::lc_int_missing;
    row.logicNo = number;
    row.logicType = logicType;
    row.tokens.items = std::move(tokens);
    row.vmFileType = static_cast<int32_t>(vmFileType);
    vmData.logicDataTable.rows.items.push_back(std::move(row));
}

void MakeFileEventExce::AddEventItem(int32_t logicNo, int32_t conditionNo, int32_t statusNo, int32_t trueActionNo,
                                     int32_t falseActionNo)
{
    const auto found = statementEvents.find(logicNo);
    if (found == statementEvents.end() || found->second.eventVariableIds.empty() || found->second.orTermWithoutEvent) {
        const bool someEvent = found != statementEvents.end() && !found->second.eventVariableIds.empty();
        Log()->ReportAt(MessageRow::NoTriggerVariable, logicNo, -1,
                        someEvent ? "条件中的逻辑或语句，不存在事件！" : "条件中不存在触发事件！", ErrorLevel);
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
    if (limitCheck != LimitCheck::NotYet)
        return limitCheck == LimitCheck::Passed;
    const uint32_t limit = GlobalTypeConvert->StringToUInt32(store->GetConfigValue(ConfigKeys::LogicAmountPerEvent));
    const std::vector<EventLimitExcess> excesses =
        limit == 0 ? std::vector<EventLimitExcess>() : FindEventLimitExcesses(limit);
    for (const EventLimitExcess& excess : excesses) {
        Log()->ReportAt(MessageRow::TooManyStatementsPerEvent, excess.logicNo, -1,
                        "事件varId{" + std::to_string(excess.variableId) + "}超出配置限制的触发语句上限{" +
                            std::to_string(limit) + "}",
                        ErrorLevel);
    }
    limitCheck = excesses.empty() ? LimitCheck::Within : LimitCheck::Passed;
    return limitCheck == LimitCheck::Passed;
}

}  // namespace LanguageV3
