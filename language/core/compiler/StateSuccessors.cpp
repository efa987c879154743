/*
 * Builds a graph of state transitions from table rows and finds where each table starts. Rows are
 * first grouped by table name, because state numbers are compared only within one table; each
 * group's graph is then searched for states that nothing else enters.
 */
#include "compiler/StateSuccessors.h"

#include <algorithm>

#include "model/ILogic.h"
#include "model/SharedConstants.h"

void AddRowSuccessors(StateSuccessors& successors, const ILogic& row)
{
    const int32_t trueNext = row.GetTrueNextStatus();
    const int32_t falseNext = row.GetFalseNextStatus();
    std::vector<int32_t>& nextStates = successors[row.GetStatus()];
    // Several rows of one state may share a next state; it is kept once, at its first place.
    const auto note = [&nextStates](int32_t next) {
        if (std::find(nextStates.begin(), nextStates.end(), next) == nextStates.end())
            nextStates.push_back(next);
    };
    note(trueNext);
    if (falseNext != NoStatus && falseNext != trueNext)
        note(falseNext);
}

std::vector<int32_t> InitialStates(const StateSuccessors& successors)
{
    std::vector<int32_t> states;
    for (const auto& [state, nextStates] : successors) {
        const int32_t candidate = state;
        // A state's loop to itself does not count as entering it: with 0 to 0, 0 to 1 and 1 to 1,
        // state 0 is still initial. With 0 to 1 and 1 to 0, neither is.
        const bool entered = std::any_of(successors.begin(), successors.end(), [candidate](const auto& other) {
            return other.first != candidate &&
                   std::find(other.second.begin(), other.second.end(), candidate) != other.second.end();
        });
        if (!entered)
            states.push_back(state);
    }
    return states;
}

TableInitialStates InitialStatesByTable(const IData::LogicMap& logics)
{
    std::map<std::string, StateSuccessors> tables;
    for (const auto& [logicNo, row] : logics) {
        if (row->GetStatus() != NoStatus)
            AddRowSuccessors(tables[row->GetTableName()], *row);
    }
    TableInitialStates initialStates;
    for (const auto& [tableName, successors] : tables) {
        const std::vector<int32_t> states = InitialStates(successors);
        initialStates.emplace(tableName, states.size() == 1 ? std::optional<int32_t>(states.front()) : std::nullopt);
    }
    return initialStates;
}
