/*
 * Recognises Delay calls, builds the names that tie a call to its delayed statement's index among
 * the store's custom objects, and reads the recorded indexes back as a set.
 */
#include "compiler/DelayCall.h"

#include "model/IBasicData.h"
#include "model/ICustomObject.h"
#include "model/SharedConstants.h"
#include "store/IData.h"

namespace {

constexpr std::size_t DelayArgumentCount = 5;

}  // namespace

bool IsDelayCall(ISyntaxTreeNode* node)
{
    // The null tests stand first because the later ones go through the token; a Delay with any
    // other number of arguments is no match.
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
    // Scope "12", ordinal 1, condition "a>1", true action "b=2" and an empty false action give
    // "12_1_a>1,b=2,".
    return scope + "_" + std::to_string(ordinal) + "_" + condition + "," + trueAction + "," + falseAction;
}

std::set<std::size_t> DelayedStatementIndexes(IData& store)
{
    std::set<std::size_t> indexes;
    const auto recorded = store.GetCustomObjects().find(DelayCustomMapKey);
    if (recorded == store.GetCustomObjects().end())
        return indexes;
    for (ICustomObject* object : recorded->second) {
        const IBasicData* index = store.GetObjectMemberValue(DelayCustomMapKey, object->GetName());
        // An entry without a valid value is skipped, and an index recorded twice counts once.
        if (index != nullptr && index->IsValid())
            indexes.insert(index->GetUInt32());
    }
    return indexes;
}
