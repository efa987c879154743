#pragma once

#include <optional>

#include "compiler/ISyntaxTreeNode.h"

// The parts of a compiled statement. Its root is an "@" of the condition
// side and the action side. The condition side is a "," of the condition and
// the state condition; an execution sequence of a state machine holds its
// exit value there instead, and a delayed statement its condition alone. The
// action side is a ":" of the true and the false action when the statement
// has a false action, else the true action itself.
struct StatementParts {
    ISyntaxTreeNode* conditions = nullptr;
    ISyntaxTreeNode* actions = nullptr;
    // Null when the condition side has not two children.
    ISyntaxTreeNode* condition = nullptr;
    ISyntaxTreeNode* stateCondition = nullptr;
    ISyntaxTreeNode* trueAction = nullptr;
    // Null when the statement has no false action.
    ISyntaxTreeNode* falseAction = nullptr;
};

// The root's parts; none when the root is no "@" of two sides or its action
// side is a ":" without two children.
std::optional<StatementParts> PartsOf(ISyntaxTreeNode* root);
