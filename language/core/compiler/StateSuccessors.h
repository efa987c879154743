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

// The initial state of the table of that name, from its rows of states 0 and
// up; none when it has not exactly one.
std::optional<int32_t> InitialStateOf(const IData::LogicMap& logics, const std::string& tableName);
