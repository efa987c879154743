/*
 * Replaces a token's cancel-delay phrase with the machine's builtin name in place; no node is
 * added and the statement list is not used.
 */
#include "compiler/CancelDelaySemanticAnalyzer.h"

#include <string>

#include "compiler/DelayPatterns.h"
#include "model/GlobalServices.h"
#include "model/SharedConstants.h"

namespace LanguageV3 {

CancelDelaySemanticAnalyzer::CancelDelaySemanticAnalyzer(IData*) {}

bool CancelDelaySemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    if (node == nullptr || node->GetToken()->GetKind() == TokenConstant) {
        return false;
    }
    IToken* token = node->GetToken();
    const std::string& word = token->GetText();
    // A word without both parentheses is left alone. The call and its arguments are one token
    // here, so the arguments survive the text replacement.
    if (!GlobalCommonMethod->StartsWith(word, CancelDelayWord) || word.find('(') == std::string::npos ||
        word.find(')') == std::string::npos) {
        return false;
    }
    token->SetText(GlobalCommonMethod->ReplaceAll(word, CancelDelayWord, BuiltinFunctions::CancelDelay));
    return true;
}

}  // namespace LanguageV3
