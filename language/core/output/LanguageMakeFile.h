#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "compiler/ISyntaxTreeNode.h"
#include "compiler/SyntaxTreeTranslater.h"
#include "compiler/SyntaxTreeVistor.h"
#include "output/IMakeFile.h"
#include "output/TokenVM.h"
#include "output/VMData.h"

class Data;
class IData;
class LanguageDebug;

namespace LanguageV3 {

// Appends the item unless the list holds it.
template <typename T>
void AppendOnce(std::vector<T>& list, const T& item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

// An or-term of a condition (in its disjunctive normal form) that names no
// event variable: the term as written, and its position (NoPlace when it
// does not stand in the statement as written).
struct TermWithoutEvent {
    std::string text;
    int32_t pos;
};

// What the event search found for one statement.
struct StatementEvents {
    // The first or-term of the condition that names no event variable.
    std::optional<TermWithoutEvent> orTermWithoutEvent;
    // The event variables that trigger the statement, each once, by event
    // type, then by variable id.
    std::vector<int32_t> eventVariableIds;
};

// The base of the makers that fill the virtual machine's tables from the
// compiled statements and pack them. It owns the tables and carries the
// steps the makers share; a maker puts its own sequence of steps in
// PrepareTables, and MakeFile packs what they filled.
//
// The statements it receives are compiled statements (StatementParts).
class LanguageMakeFile : public IMakeFile {
public:
    using Statements = StatementList;
    // Event type to variable id to the condition texts in which the variable
    // triggers, each once, in the order found.
    using EventMap = std::map<int32_t, std::map<int32_t, std::vector<std::string>>>;
    // Event variable id to condition text to the logic numbers of the
    // statements with that condition, each once, in the order found.
    using EventConditions = std::map<int32_t, std::map<std::string, std::vector<int32_t>>>;

    // The store is a Data.
    explicit LanguageMakeFile(IData* data);
    ~LanguageMakeFile() override;
    LanguageMakeFile(const LanguageMakeFile&) = delete;
    LanguageMakeFile& operator=(const LanguageMakeFile&) = delete;

    // Runs PrepareTables, then packs the tables into `out` in the binary
    // flavour (VM file types 0 and 2) or the JSON flavour, unless the log
    // holds an error.
    void MakeFile(Statements* statements, std::vector<unsigned char>& out) override;

protected:
    // The steps of the maker's file; here the token limit, the delayed
    // statements taken from the list, the variable and the function table,
    // each only while the log holds no error. A maker folds the Delay calls
    // (FoldDelayCalls) before it makes the code.
    virtual void PrepareTables();

    // Message 5602 for the first statement with more variable leaves than
    // "TokensPerSublogic" (0 for no limit); the statements after it are not
    // examined.
    void CheckTokensPerSublogic();
    // Takes the delayed statement of each Delay call out of the list and
    // keeps it beside its call (DelayedStatementOf), so that the steps over
    // the list see the statements of their own alone, and the steps that
    // read calls find the delayed ones through the calls. A delayed
    // statement that two calls name (equal calls of statements copied from
    // one) is copied for the second. Ends at the first fault (messages 5821,
    // 10000), taking nothing.
    void DetachDelayedStatements();
    // Folds each Delay call's delayed statement into the call, innermost
    // first: the packed token lists of its condition, true and false action
    // in place of the call's three texts. The delayed statements are
    // deleted then. Ends at the first fault.
    void FoldDelayCalls();
    // The delayed statement of a Delay call; null for any other node and for
    // a call whose statement was not recorded.
    ISyntaxTreeNode* DelayedStatementOf(ISyntaxTreeNode* call) const;
    // The subtree's nodes in post-order, each Delay call followed by the
    // nodes of its delayed statement, taken the same way.
    std::vector<ISyntaxTreeNode*> NodesWithDelayed(ISyntaxTreeNode* subtree) const;
    // The Base64 text of the subtree's token list packed as one array; ""
    // after an error.
    std::string PackTokenListText(ISyntaxTreeNode* subtree);
    // The store's variables that "VMFileVariableRule" admits: bit 0 those of
    // the virtual machine (class id -2), bit 1 all others.
    void MakeVariableTable();
    // Every overload of every function, by full name.
    void MakeFunctionTable();
    // The subtree's tokens in execution order (post-order). A "=" in the
    // condition becomes "==" and a string constant loses its quotes, in the
    // tree too. An operator the table does not know, or an id that is no
    // unsigned 16-bit number, is an internal error naming the token, and
    // yields no entry.
    std::vector<TokenVM> MakeTokenVMList(ISyntaxTreeNode* subtree);
    // The event variables of each statement's condition (in its disjunctive
    // normal form) into statementEvents and eventConditions.
    void CollectStatementEvents();
    // Adds the event variables that trigger the node, a node of a condition,
    // into `map`. An and keeps only the side of the lower event type (both on
    // a tie); an or keeps both, and notes the first of its terms that has
    // none when it is on top. A comparison of two variables counts as their
    // and.
    void FindConditionEvents(ISyntaxTreeNode* node, EventMap& map, std::optional<TermWithoutEvent>* orTermWithoutEvent,
                             bool top);
    // The or-term as the user wrote it in the statement it was cut from.
    TermWithoutEvent DescribeTerm(ISyntaxTreeNode* term) const;
    // Message 5640 for a statement without an event variable in its
    // condition or in one of its or-terms; `missing` the flavour's text for
    // a condition without one.
    void ReportNoEvent(int32_t logicNo, const StatementEvents* events, const std::string& missing) const;
    // The debug listing of every statement (ListingLine), for a verbose log.
    void BeforeMakeFile();
    // The statement's line of that listing.
    std::string BeforeMakeFileLine(ISyntaxTreeNode* root) const;

    // An event variable that triggers more statements of one condition
    // text than "LogicAmountPerEvent" allows, with the first statement
    // beyond the limit.
    struct EventLimitExcess {
        int32_t variableId;
        int32_t logicNo;
        std::size_t count;  // of the statements of that condition text
    };
    // Every such variable once, in ascending id, with the first of its
    // condition texts (in text order) that passes the limit.
    std::vector<EventLimitExcess> FindEventLimitExcesses(uint32_t limit) const;
    // Message 5600 at the statement past the limit, naming the variable and
    // the count found beside the limit.
    void ReportEventLimitExcess(const EventLimitExcess& excess, uint32_t limit) const;
    // Appends the item to the event row of each variable, made when new,
    // unless the row holds an item of the same table and condition. Every
    // row of the event table is made here.
    void AddToEventTable(const EventItem& item, const std::vector<int32_t>& variableIds);

    LanguageDebug* Log() const;

    std::map<int32_t, StatementEvents> statementEvents;
    EventConditions eventConditions;
    // The statement that each statement (by "no") was made from: itself, or
    // the one that a macro or the plug-in split it off.
    std::map<int32_t, int32_t> sourceRows;
    Data* store;
    std::unique_ptr<SyntaxTreeTranslater> translater;
    std::unique_ptr<SyntaxTreeVistor> visitor;
    // The store's "VMFileType".
    uint32_t vmFileType;
    // The list given to MakeFile; read and edited, not owned (a maker may
    // take out the statements it has done with).
    Statements* statements = nullptr;
    VMData vmData;

private:
    // What AddToEventTable filed: the event table's row of each variable,
    // and each (variable id, table number, condition number) it holds.
    std::unordered_map<int32_t, std::size_t> eventRows;
    std::set<std::tuple<int32_t, int32_t, int32_t>> eventItemsFiled;

    // The delayed statement of each Delay call, by its call.
    std::unordered_map<ISyntaxTreeNode*, std::unique_ptr<ISyntaxTreeNode>> delayedStatements;

    struct DelayWalk;
    // Finds the delayed statement of each Delay call of the statement, and
    // of theirs in turn, and takes it when the walk detaches. `scope` is
    // that of the calls of a delayed statement, null for a statement of the
    // list. False after a fault (its message).
    bool WalkDelayCalls(ISyntaxTreeNode* statement, const std::string* scope, DelayWalk& walk);
    // The index of the statement recorded for the call, `recorded` false
    // when there is none; false after a fault (its message).
    bool FindDelayedStatement(ISyntaxTreeNode* call, const std::string& scope, int ordinal, const DelayWalk& walk,
                              std::size_t& index, bool& recorded);
    // The Delay call's delayed statement, its own folded first, folded into
    // the call's three texts; false after a fault.
    bool FoldDelayCall(ISyntaxTreeNode* call, ISyntaxTreeNode* delayed);
    // The entries of one node of a token list; inCondition is the node's side
    // (see ISyntaxTreeNode::IsInCondition).
    void AppendTokenEntries(ISyntaxTreeNode* node, bool inCondition, std::vector<TokenVM>& tokens);
    // The token's text as an unsigned 16-bit id; false after the internal
    // error naming it.
    bool ReadTokenId(const IToken& token, const char* what, uint16_t& id);
    // A variable leaf of a condition: its entry when it is an event variable.
    void FindVariableEvent(ISyntaxTreeNode* node, EventMap& map);
    // The two operands searched on their own, the entry of the lower event
    // type merged (both on a tie).
    void FindAndEvents(ISyntaxTreeNode* first, ISyntaxTreeNode* second, EventMap& map);
};

}  // namespace LanguageV3
