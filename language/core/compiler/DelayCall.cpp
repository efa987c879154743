#include "compiler/DelayCall.h"

#include "model/SharedConstants.h"

namespace {

constexpr std::size_t DelayArgumentCount = 5;

}  // namespace

bool IsDelayCall(ISyntaxTreeNode* node)
{
    return node != nullptr && node->GetToken() != nullptr && node->GetToken()->GetKind() == TokenFunction &&
           node->GetToken()->GetLexedText() == BuiltinFunctions::Delay &&
           node->GetChildren().size() == DelayArgumentCount;
}

std::string DelayScope(int32_t logicNo) { return std::to_string(logicNo); }

std::string DelayScope(const std::string& callScope, int callOrdinal)
{
    return callScope + "." + std::to_string(callOrdinal);
}

std::string DelayMapName(const std::string& scope, int ordinal, const std::string& condition,
                         const std::string& trueAction, const std::string& falseAction)
{
    return scope + "_" + std::to_string(ordinal) + "_" + condition + "," + trueAction + "," + falseAction;
}
