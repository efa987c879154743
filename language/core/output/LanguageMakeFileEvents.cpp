// The search for the event variables that trigger each statement.

#include <algorithm>
#include <memory>

#include "compiler/StatementParts.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/WrittenText.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "output/LanguageMakeFile.h"
#include "store/Data.h"
#include "store/MidVariable.h"
#include "store/StageLog.h"

namespace LanguageV3 {

namespace {

// Merges the variables of one event type into the map: new ids with their
// texts, and for known ids the texts not yet listed. A type the map lacks
// takes the entry's variables whole, each text listed once already: a chain
// of thousands of comparisons passes them up without a copy at each level.
void MergeEntry(LanguageMakeFile::EventMap& map, LanguageMakeFile::EventMap::value_type& entry)
{
    // One lookup both finds the event type and makes its empty slot when it is new.
    const auto [at, added] = map.try_emplace(entry.first);
    auto& variables = at->second;
    // The move empties the entry's variables but leaves its key, so a caller may still read the
    // event type afterwards, as FindAndEvents does.
    if (added) {
        variables = std::move(entry.second);
        return;
    }
    // Known texts keep their places and new ones follow: A, B merged with B, C gives A, B, C.
    for (const auto& [id, texts] : entry.second) {
        std::vector<std::string>& known = variables[id];
        for (const std::string& text : texts)
            AppendOnce(known, text);
    }
}

// The source is not const because MergeEntry may move its variables out; its contents are not to
// be used afterwards.
void MergeAll(LanguageMakeFile::EventMap& map, LanguageMakeFile::EventMap& from)
{
    for (auto& entry : from)
        MergeEntry(map, entry);
}

// The terms of an and, from the left.
void CollectConjuncts(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>& conjuncts)
{
    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
    // Nested ands are flattened: (a and b) and c gives a, b, c. Any other node, an or included,
    // counts as one term.
    if (node->GetToken()->GetText() == OperatorSymbols::And && children.size() >= 2) {
        CollectConjuncts(children[0], conjuncts);
        CollectConjuncts(children[1], conjuncts);
        return;
    }
    conjuncts.push_back(node);
}

// The subtree in the words the lexer cut, for a term that does not stand in
// its statement as written.
std::string LexedInfix(ISyntaxTreeNode* node)
{
    const IToken& token = *node->GetToken();
    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
    std::string text;
    if (children.empty()) {
        text = token.GetLexedText();
    } else if (token.GetKind() != TokenOperator) {
        // A function's arguments are joined with the same symbol that stands for an and.
        text = token.GetLexedText() + OperatorSymbols::LeftParenthesis;
        for (std::size_t i = 0; i < children.size(); ++i)
            text += (i == 0 ? "" : OperatorSymbols::And) + LexedInfix(children[i]);
        text += OperatorSymbols::RightParenthesis;
    } else if (children.size() == 1) {
        // An operator with one operand is written in front of it.
        text = token.GetLexedText() + LexedInfix(children[0]);
    } else {
        text = LexedInfix(children[0]) + token.GetLexedText() + LexedInfix(children[1]);
    }
    // The tree keeps parentheses as a mark on the node, so they have to be put back around the
    // finished text.
    return node->IsParenthesized() ? OperatorSymbols::LeftParenthesis + text + OperatorSymbols::RightParenthesis : text;
}

}  // namespace

void LanguageMakeFile::CollectStatementEvents()
{
    for (ISyntaxTreeNode* root : *statements) {
        const std::optional<StatementParts> parts = PartsOf(root);
        // A statement skipped here gets no entry in statementEvents or sourceRows, so readers of
        // those maps must allow for a missing logic number.
        if (!parts || parts->condition == nullptr)
            continue;
        // The normal form is made on a copy below a node of its own, which
        // the rewriting never replaces.
        std::unique_ptr<ISyntaxTreeNode> top = std::make_unique<SyntaxTreeNode>(root->GetToken()->Clone(), nullptr);
        // The rewriting works on a deep copy, so the statement that is later made into code keeps
        // its condition as it was.
        AttachChild(top.get(), std::unique_ptr<ISyntaxTreeNode>(parts->condition->DeepCopy()));
        translater->ToNormalForm(top.get());
        EventMap map;
        std::optional<TermWithoutEvent> orTermWithoutEvent;
        // The child is fetched after the rewriting, which may have put another node in the place
        // of the attached one.
        FindConditionEvents(top->GetChildren()[0], map, &orTermWithoutEvent, true);

        const int32_t logicNo = root->GetToken()->GetLogicNo();
        // When several statements share a logic number, the row of the first one is kept.
        sourceRows.emplace(logicNo, root->GetToken()->GetRowNo());
        // A logic number not met before can be in a list only as its last
        // entry, put there by this statement.
        const bool logicNoMet = statementEvents.count(logicNo) != 0;
        StatementEvents events;
        events.orTermWithoutEvent = orTermWithoutEvent;
        for (const auto& [eventType, variables] : map) {
            for (const auto& [id, texts] : variables) {
                AppendOnce(events.eventVariableIds, id);
                for (const std::string& text : texts) {
                    std::vector<int32_t>& logicNos = eventConditions[id][text];
                    // For a new number 7 the list can be {3, 7} but not {7, 9}, so a look at the
                    // last entry replaces a search through a long list. A number met before may
                    // stand anywhere and needs the full search.
                    if (logicNoMet)
                        AppendOnce(logicNos, logicNo);
                    else if (logicNos.empty() || logicNos.back() != logicNo)
                        logicNos.push_back(logicNo);
                }
            }
        }
        // The entry is made even when no event variable was found, with an empty id list. A second
        // statement with the same logic number does not replace it, though its condition texts
        // were added to eventConditions above.
        statementEvents.emplace(logicNo, std::move(events));
    }
}

void LanguageMakeFile::FindConditionEvents(ISyntaxTreeNode* node, EventMap& map,
                                           std::optional<TermWithoutEvent>* orTermWithoutEvent, bool top)
{
    const IToken& token = *node->GetToken();
    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
    // An and hands no place for notes to its operands, so terms below it are not reported one by
    // one.
    if (token.GetText() == OperatorSymbols::And && children.size() >= 2) {
        FindAndEvents(children[0], children[1], map);
    } else if (token.GetText() == OperatorSymbols::Or && children.size() >= 2) {
        // Each side gets a map of its own, so that it can be seen whether that side alone found
        // nothing.
        EventMap first;
        EventMap second;
        // The first term without one, from the left: a term that is an or
        // itself has noted its own.
        const auto note = [&](ISyntaxTreeNode* term, const EventMap& found) {
            // In (a or b) or c with no event variable in a and b, the inner or notes a. The outer
            // one finds its whole left side empty too, but the note is already taken.
            if (top && orTermWithoutEvent != nullptr && !*orTermWithoutEvent && found.empty())
                *orTermWithoutEvent = DescribeTerm(term);
        };
        FindConditionEvents(children[0], first, orTermWithoutEvent, top);
        note(children[0], first);
        FindConditionEvents(children[1], second, orTermWithoutEvent, top);
        note(children[1], second);
        MergeAll(map, first);
        MergeAll(map, second);
    } else if (ComparesOrAssigns(node, true)) {  // the walk stays in the condition
        // Both leaves are searched as single variables, and FindVariableEvent takes the text of
        // their parent, so each is filed under the whole comparison.
        if (children.size() >= 2 && children[0]->GetToken()->GetKind() == TokenNamedValue &&
            children[1]->GetToken()->GetKind() == TokenNamedValue) {
            FindAndEvents(children[0], children[1], map);
            return;
        }
        // Only direct operands count. In a + 1 > 2 the operands are an operator and a constant, so
        // the comparison yields no event variable.
        const auto variable = std::find_if(children.begin(), children.end(), [](ISyntaxTreeNode* child) {
            return child->GetToken()->GetKind() == TokenNamedValue;
        });
        if (variable != children.end())
            FindVariableEvent(*variable, map);
    } else if (token.GetKind() == TokenNamedValue) {
        // A variable that stands as a term by itself can trigger without a comparison.
        FindVariableEvent(node, map);
    }
}

TermWithoutEvent LanguageMakeFile::DescribeTerm(ISyntaxTreeNode* term) const
{
    const int32_t rowNo = term->GetToken()->GetRowNo();
    // The written text is used only when the row number equals the logic number, that is, when the
    // statement was not split off another one.
    const std::optional<WrittenText> written = rowNo == term->GetToken()->GetLogicNo() ? WrittenText::Of(store, rowNo)
                                                                                       : std::nullopt;
    std::vector<ISyntaxTreeNode*> conjuncts;
    // The terms are looked up one by one because the normal form can join distant pieces: a and (b
    // or c) becomes (a and b) or (a and c), and the text of a and c is nowhere in one piece.
    CollectConjuncts(term, conjuncts);
    TermWithoutEvent described{"", NoPlace};
    for (ISyntaxTreeNode* conjunct : conjuncts) {
        std::vector<const IToken*> tokens;
        for (ISyntaxTreeNode* node : visitor->GetPostOrderNodes(conjunct))
            tokens.push_back(node->GetToken());
        // One term without a written part discards the texts gathered so far, so the result never
        // mixes written and rebuilt words.
        const std::optional<WrittenText::Part> part = written ? written->ConditionPart(tokens) : std::nullopt;
        // A statement that a rewrite made whole (a further statement of a
        // macro) is named in its own words.
        if (!part)
            return {LexedInfix(term), NoPlace};
        described.text += (described.text.empty() ? "" : OperatorSymbols::And) + part->text;
        const auto pos = static_cast<int32_t>(part->pos);
        // The position is that of the leftmost part: parts at 20 and 5 give 5. The first part is
        // handled apart so that NoPlace does not enter the comparison.
        described.pos = described.pos == NoPlace ? pos : std::min(described.pos, pos);
    }
    return described;
}

void LanguageMakeFile::ReportNoEvent(int32_t logicNo, const StatementEvents* events, const std::string& missing) const
{
    // The message about one or-term needs another term that does have an event variable. A missing
    // entry, an empty id list or no noted term falls back to the text for the whole condition.
    if (events == nullptr || events->eventVariableIds.empty() || !events->orTermWithoutEvent) {
        StageLog(store).ReportAt(MessageRow::NoTriggerVariable, logicNo, NoPlace, missing);
        return;
    }
    const TermWithoutEvent& term = *events->orTermWithoutEvent;
    StageLog(store).ReportAt(MessageRow::NoTriggerVariable, logicNo, term.pos,
                             "条件中的逻辑或语句的一项{" + term.text + "}不存在触发事件的变量！",
                             {{"tokenValue", term.text}});
}

void LanguageMakeFile::FindAndEvents(ISyntaxTreeNode* first, ISyntaxTreeNode* second, EventMap& map)
{
    EventMap left;
    EventMap right;
    // The two searches use maps of their own, so what the caller's map already holds has no part
    // in choosing the lower event type.
    FindConditionEvents(first, left, nullptr, false);
    FindConditionEvents(second, right, nullptr, false);
    // With one side empty the other decides alone, again with its lowest event type only. With
    // both empty the map stays as it was.
    if (left.empty() || right.empty()) {
        EventMap& found = left.empty() ? right : left;
        if (!found.empty())
            MergeEntry(map, *found.begin());
        return;
    }
    // The map is ordered by event type, so its first entry is the lowest.
    auto& lowestLeft = *left.begin();
    auto& lowestRight = *right.begin();
    // Types 2 and 5 on the left against 3 on the right merge only type 2. With 2 on both sides
    // both tests hold and both entries are merged.
    if (lowestLeft.first <= lowestRight.first)
        MergeEntry(map, lowestLeft);
    if (lowestRight.first <= lowestLeft.first)
        MergeEntry(map, lowestRight);
}

void LanguageMakeFile::FindVariableEvent(ISyntaxTreeNode* node, EventMap& map)
{
    bool converted = false;
    const uint16_t id = GlobalTypeConvert->StringToUInt16(node->GetToken()->GetText(), &converted);
    // A text that is no id, an unknown id and a variable of another class all end as null here and
    // count as no event variable.
    const auto* variable = converted ? dynamic_cast<const MidVariable*>(store->GetVariableById(id)) : nullptr;
    if (variable == nullptr || variable->GetEventType() <= 0)
        return;
    ISyntaxTreeNode* parent = node->GetParent();
    // The text is the parent's, so a in a > 1 is filed under the whole comparison. A node without
    // a parent gives its own text.
    std::string text = visitor->ToTaggedString(parent != nullptr ? parent : node);
    // This must precede the filing, because the text is the key by which statements with the same
    // condition are grouped.
    GlobalCommonMethod->StripParentheses(text);
    AppendOnce(map[variable->GetEventType()][variable->GetId()], text);
}

std::vector<LanguageMakeFile::EventLimitExcess> LanguageMakeFile::FindEventLimitExcesses(uint32_t limit) const
{
    std::vector<EventLimitExcess> excesses;
    for (const auto& [variableId, conditions] : eventConditions) {
        for (const auto& [text, logicNos] : conditions) {
            // Counting from 0, the entry at the limit is the first one beyond it: limit 2 with the
            // statements 4, 7, 9 gives statement 9 and a count of 3. The strict comparison also
            // keeps that index inside the list.
            if (logicNos.size() > limit) {
                excesses.push_back({variableId, logicNos[limit], logicNos.size()});
                // One excess per variable is enough, so its remaining condition texts are not
                // looked at.
                break;
            }
        }
    }
    return excesses;
}

void LanguageMakeFile::ReportEventLimitExcess(const EventLimitExcess& excess, uint32_t limit) const
{
    const IMidVariable* variable = store->GetVariableById(excess.variableId);
    // An id the store does not know is reported by its number in place of a name.
    const std::string name = variable == nullptr ? std::to_string(excess.variableId) : variable->GetFullName();
    // The message is placed at the statement this one was made from, or at the statement itself if
    // no source was recorded.
    const auto source = sourceRows.find(excess.logicNo);
    StageLog(store).ReportAt(MessageRow::TooManyStatementsPerEvent,
                             source == sourceRows.end() ? excess.logicNo : source->second, NoPlace,
                             "事件变量{" + name + "}以同一条件触发的语句数{" + std::to_string(excess.count) +
                                 "}超出配置限制的触发语句上限{" + std::to_string(limit) + "}",
                             {{"variableId", std::to_string(excess.variableId)}, {"variableName", name}});
}

void LanguageMakeFile::AddToEventTable(const EventItem& item, const std::vector<int32_t>& variableIds)
{
    std::vector<EventData>& events = vmData.eventTable.rows.items;
    for (int32_t variableId : variableIds) {
        // The insertion is the test for duplicates too. The same condition number in another table
        // is a different item and is filed.
        if (!eventItemsFiled.emplace(variableId, item.tableNo, item.conditionNo).second)
            continue;
        // The index given to a new variable is the place its row is about to take: with 2 rows it
        // is 2. The row must therefore be appended at once, and existing rows must not be moved or
        // removed while items are still being added.
        const auto row = eventRows.emplace(variableId, events.size());
        if (row.second) {
            EventData event;
            event.variableId = variableId;
            events.push_back(std::move(event));
        }
        // The row is reached by index because a growing vector may move its elements, which would
        // break stored pointers.
        events[row.first->second].itemList.items.push_back(item);
    }
}

}  // namespace LanguageV3
