#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/IData.h"

class ILogic;

// State to its distinct next states, in the order met.
using StateSuccessors = std::map<int32_t, std::vector<int32_t>>;

// Notes the next states of a row of a state (0 and up): its true next state,
// and its false next state when it has one.
void AddRowSuccessors(StateSuccessors& successors, const ILogic& row);

// The states that no other state leads to, ascending; a table has one
// initial state.
std::vector<int32_t> InitialStates(const StateSuccessors& successors);

// The initial state of each table by name; none for a table that has not
// exactly one.
using TableInitialStates = std::map<std::string, std::optional<int32_t>>;

// The initial state of every table, from its rows of states 0 and up.
TableInitialStates InitialStatesByTable(const IData::LogicMap& logics);
