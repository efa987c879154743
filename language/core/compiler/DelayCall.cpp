#include "compiler/DelayCall.h"

#include "model/SharedConstants.h"

namespace {

constexpr std::size_t DelayArgumentCount = 5;

} // namespace

bool IsDelayCall(ISyntaxTreeNode* node)
{
    return node != nullptr && node->GetToken() != nullptr && node->GetToken()->GetKind() == TokenFunction &&
           node->GetToken()->GetLexedText() == BuiltinFunctions::Delay &&
           node->GetChildren().size() == DelayArgumentCount;
}

std::string DelayMapName(int32_t rowNo, int ordinal, const std::string& condition,
                         const std::string& trueAction, const std::string& falseAction)
{
    return std::to_string(rowNo) + "_" + std::to_string(ordinal) + "_" + condition + "," + trueAction + "," +
           falseAction;
}
