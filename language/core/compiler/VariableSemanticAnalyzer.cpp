/*
 * Resolves a bare word through the store's candidates for that short name, leaving the choice
 * among several to ChooseRelatedCandidate. Generate itself changes the token and the node only
 * once a single variable is settled.
 */
#include "compiler/VariableSemanticAnalyzer.h"

#include "compiler/RelatedObjectChoice.h"
#include "model/MessageCodeTable.h"
#include "store/Data.h"
#include "store/IMidVariable.h"

namespace Language {

VariableSemanticAnalyzer::VariableSemanticAnalyzer(Data* store) : store(store) {}

bool VariableSemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    if (node == nullptr || node->GetToken() == nullptr)
        return false;
    IToken* token = node->GetToken();
    const std::string text = token->GetText();
    // Only a word that no analyzer has taken is looked up; the kind set at the end therefore keeps
    // it from being resolved a second time.
    if (token->GetKind() != TokenUnknown || text.find_first_of("()") != std::string::npos)
        return false;

    ShortNameCandidates<IMidVariable>* candidates = store->GetVariableCandidates(text);
    if (candidates == nullptr)
        return false;

    std::size_t chosen = 0;
    if (candidates->items.size() > 1) {
        const int32_t index = ChooseRelatedCandidate(store, token, candidates->objects, MessageRow::AmbiguousVariable,
                                                     "变量");
        if (index < 0)
            return false;
        // The index was chosen among `objects` but is used on `items`, so both lists must keep the
        // same order.
        chosen = static_cast<std::size_t>(index);
    }
    const IMidVariable* variable = candidates->items[chosen];
    token->SetText(variable->GetFullName());
    token->SetKind(TokenNamedValue);
    node->SetDataType(variable->GetDataType());
    return true;
}

}  // namespace Language
