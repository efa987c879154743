#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "compiler/ISyntaxTreeNode.h"

class IData;

// A call of "Delay" (by the token's lexed text, token kind function name)
// with its five arguments: the first argument, the delay in seconds, and the
// delayed statement's condition, true action and false action as quoted
// texts.
bool IsDelayCall(ISyntaxTreeNode* node);

// The scope of the Delay calls of a statement of the list: its logic number,
// which no other statement of the list holds (the statements a macro makes
// of its values share the row of the calling statement, not its number).
std::string DelayScope(int32_t logicNo);

// The scope of the Delay calls of a delayed statement: the scope of the call
// it is delayed by, ".", and that call's ordinal.
std::string DelayScope(const std::string& callScope, int callOrdinal);

// The name under which the index of a Delay call's delayed statement is
// recorded among the custom objects of "DelayCustomMapKey": the call's scope,
// "_", its ordinal among the Delay calls of its statement (in post-order,
// from 1), "_", and the call's condition, true action and false action,
// unquoted, joined by ",". Two equal calls of one statement thus keep an
// entry each, and so do a call and an equal one delayed by a call of the
// same statement (a scope holds no "_").
std::string DelayMapName(const std::string& scope, int ordinal, const std::string& condition,
                         const std::string& trueAction, const std::string& falseAction);

// The indexes in the statement list of the delayed statements recorded so far.
std::set<std::size_t> DelayedStatementIndexes(IData& store);
