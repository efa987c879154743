/*
 * Rewrites the text of a leaf of unknown kind that contains both parentheses, replacing the name
 * before the first one by the full name of a function from the store. The token changes only in
 * the last step, so a false result leaves its text alone.
 */
#include "compiler/FunctionSemanticAnalyzer.h"

#include "compiler/RelatedObjectChoice.h"
#include "model/GlobalServices.h"
#include "model/ICFunction.h"
#include "model/MessageCodeTable.h"
#include "store/Data.h"

namespace Language {

FunctionSemanticAnalyzer::FunctionSemanticAnalyzer(Data* store) : store(store) {}

bool FunctionSemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    if (node == nullptr || node->GetToken() == nullptr)
        return false;
    IToken* token = node->GetToken();
    const std::string text = token->GetText();
    if (token->GetKind() != TokenUnknown || text.find('(') == std::string::npos || text.find(')') == std::string::npos)
        return false;

    std::vector<std::string> pieces = GlobalCommonMethod->Split(text, "(", 2);
    for (std::string& piece : pieces)
        GlobalCommonMethod->Trim(piece);
    if (pieces.size() != 2)
        return false;
    // The overloads of one full name are one candidate: the call's arguments
    // choose among them later.
    ShortNameCandidates<ICFunction>* candidates = store->GetFunctionCandidates(pieces[0]);
    if (candidates == nullptr)
        return false;

    // A single candidate is taken without consulting the related object; a non-null result must
    // hold at least one item.
    std::size_t chosen = 0;
    if (candidates->items.size() > 1) {
        // The index is found in objects but used on items, so both lists must keep the same order.
        const int32_t index = ChooseRelatedCandidate(store, token, candidates->objects, MessageRow::AmbiguousFunction,
                                                     "成员函数");
        if (index < 0)
            return false;
        chosen = static_cast<std::size_t>(index);
    }
    // The split consumed the "(", so it is put back: "lamp1.dim" + "(" + "3)".
    token->SetText(candidates->items[chosen]->GetFullName() + "(" + pieces[1]);
    return true;
}

}  // namespace Language
