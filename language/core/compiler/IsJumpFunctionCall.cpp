/*
 * Tells a jump call from other nodes by token kind, argument count and name.
 */
#include "compiler/IsJumpFunctionCall.h"

#include <string>

#include "model/SharedConstants.h"

bool IsJumpFunctionCall(ISyntaxTreeNode* node)
{
    if (node == nullptr || node->GetToken() == nullptr)
        return false;
    const IToken* token = node->GetToken();
    // Three children make JumpStateArgument (1) and JumpRowArgument (2) valid child indexes after
    // true.
    if (token->GetKind() != TokenFunction || node->GetChildren().size() != 3)
        return false;
    const std::string& text = token->GetLexedText();
    using namespace BuiltinFunctions;
    return text == Go || text == AsynGo || text == GoChinese || text == AsynGoChinese;
}
