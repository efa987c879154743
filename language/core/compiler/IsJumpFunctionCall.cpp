#include "compiler/IsJumpFunctionCall.h"

#include <string>

bool IsJumpFunctionCall(ISyntaxTreeNode* node)
{
    if (node == nullptr || node->GetToken() == nullptr)
        return false;
    const IToken* token = node->GetToken();
    if (token->GetKind() != TokenFunction || node->GetChildren().size() != 3)
        return false;
    const std::string& text = token->GetLexedText();
    return text == "Go" || text == "AsynGo" || text == "跳转" || text == "异步跳转";
}
