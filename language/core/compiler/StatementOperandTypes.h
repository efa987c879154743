#pragma once

#include <cstdint>

class IData;
class ISyntaxTreeNode;

// The data type of a constant whose parent is an operator, decided by what it
// meets there: the variable it is assigned to in an action, or the bool
// variable or function it is compared with in a condition; otherwise its own
// text's type. Reports, as errors in the store's log, a target that is no
// variable, and a constant whose text does not convert to the type it meets.
// Changes nothing in the tree. inCondition is the constant's side (see
// ISyntaxTreeNode::IsInCondition).
int32_t CheckStatementOperandTypes(ISyntaxTreeNode* constant, bool inCondition, IData* store);

// Whether the target of an assignment is a variable of the store; reports at
// the target a word that is none (a constant, a named constant, a call, a
// text) or a variable that the store lacks.
bool CheckAssignmentTarget(const ISyntaxTreeNode* target, IData* store);
