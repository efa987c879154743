/*
 * Splits a statement tree into pointers to its own nodes, copying nothing. The root is tested
 * first, then the condition side, then the action side.
 */
#include "compiler/StatementParts.h"

#include "compiler/NodeQueries.h"
#include "model/SharedConstants.h"

std::optional<StatementParts> PartsOf(ISyntaxTreeNode* root)
{
    const std::vector<ISyntaxTreeNode*>& sides = root->GetChildren();
    if (!IsLexed(root, OperatorSymbols::Condition) || sides.size() != 2)
        return std::nullopt;
    StatementParts parts;
    parts.conditions = sides[0];
    parts.actions = sides[1];
    const std::vector<ISyntaxTreeNode*>& conditions = parts.conditions->GetChildren();
    // Any other number of children leaves both condition pointers null without failing, so callers
    // must test them. A ":" with a wrong count, in contrast, fails the whole split below.
    if (conditions.size() == 2) {
        parts.condition = conditions[0];
        parts.stateCondition = conditions[1];
    }
    if (!IsLexed(parts.actions, OperatorSymbols::Otherwise)) {
        parts.trueAction = parts.actions;
        return parts;
    }
    const std::vector<ISyntaxTreeNode*>& actions = parts.actions->GetChildren();
    if (actions.size() != 2)
        return std::nullopt;
    parts.trueAction = actions[0];
    parts.falseAction = actions[1];
    return parts;
}
