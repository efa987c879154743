#include "compiler/FunctionSemanticAnalyzer.h"

#include <algorithm>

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
    std::vector<ICFunction*> overloads;
    store->GetFunctionsByName(pieces[0], overloads);
    // The overloads of one full name are one candidate: the call's arguments
    // choose among them later.
    std::vector<ICFunction*> candidates;
    for (ICFunction* overload : overloads) {
        const auto same = [overload](const ICFunction* candidate) {
            return candidate->GetFullName() == overload->GetFullName();
        };
        if (std::find_if(candidates.begin(), candidates.end(), same) == candidates.end())
            candidates.push_back(overload);
    }
    if (candidates.empty())
        return false;

    std::size_t chosen = 0;
    if (candidates.size() > 1) {
        std::vector<int32_t> objectIds;
        for (const ICFunction* candidate : candidates)
            objectIds.push_back(candidate->GetObjectId());
        const int32_t index = ChooseRelatedCandidate(store, token, objectIds, MessageRow::AmbiguousFunction,
                                                     "成员函数");
        if (index < 0)
            return false;
        chosen = static_cast<std::size_t>(index);
    }
    token->SetText(candidates[chosen]->GetFullName() + "(" + pieces[1]);
    return true;
}

}  // namespace Language
