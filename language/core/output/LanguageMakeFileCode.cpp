// The compiled code of the makers: token lists, and the Delay calls with
// their delayed statements folded in.

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>

#include "compiler/DelayCall.h"
#include "compiler/NodeQueries.h"
#include "compiler/StatementParts.h"
#include "compiler/SyntaxTreeNode.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/RowPacker.h"
#include "model/SharedConstants.h"
#include "output/LanguageMakeFile.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace LanguageV3 {

namespace {

constexpr const char* DelayFaultText = "延时（Delay）函数处理错误！";
// Differs from DelayFaultText only in its ASCII exclamation mark. This text goes with a token list
// that cannot be packed, the other with a recorded statement index that cannot be used.
constexpr const char* DelayPackFaultText = "延时（Delay）函数处理错误!";
constexpr const char* TokenListOperation = "LanguageMakeFile::MakeTokenVMList";

// Indexes of the arguments of a Delay call that hold the delayed statement.
constexpr std::size_t DelayConditionArgument = 2;
// A Delay call needs at least five arguments for these indexes to be valid; they count from 0.
constexpr std::size_t DelayTrueArgument = 3;
constexpr std::size_t DelayFalseArgument = 4;

// A delayed statement is an "@" statement, whose condition side is its
// condition, or an action alone.
std::optional<StatementParts> DelayedPartsOf(ISyntaxTreeNode* statement)
{
    // PartsOf may give no value for an "@" statement. FindDelayedStatement turns that into a fault
    // before the folding needs the parts.
    if (IsLexed(statement, OperatorSymbols::Condition))
        return PartsOf(statement);
    // An action alone fills trueAction and nothing else; FoldDelayCall writes an empty text for a
    // part that is null.
    StatementParts parts;
    parts.trueAction = statement;
    return parts;
}

void AppendEntry(std::vector<TokenVM>& tokens, int32_t tokenType, const BasicData& value)
{
    TokenVM& token = tokens.emplace_back();
    token.tokenType = tokenType;
    token.value = value;
}

}  // namespace

std::vector<TokenVM> LanguageMakeFile::MakeTokenVMList(ISyntaxTreeNode* subtree)
{
    // Post-order puts operands before their operator: the tree of a + 1 gives a, 1, +.
    const std::vector<ISyntaxTreeNode*> nodes = visitor->GetPostOrderNodes(subtree);
    // One entry per node and one more per function, reserved at once: the
    // lists are kept until the file is packed.
    std::size_t entries = nodes.size();
    // A function yields its argument count as an extra entry, so a call with two leaf arguments
    // has 3 nodes but 4 entries.
    for (ISyntaxTreeNode* node : nodes) {
        if (node->GetToken()->GetKind() == TokenFunction)
            ++entries;
    }
    std::vector<TokenVM> tokens;
    tokens.reserve(entries);
    // The condition's nodes come first in post-order, so one count separates the sides: with 3
    // condition nodes, positions 0 to 2 are in the condition and 3 onward are not.
    const std::size_t conditionNodes = CountConditionNodes(subtree, nodes);
    for (std::size_t at = 0; at < nodes.size(); ++at)
        AppendTokenEntries(nodes[at], at < conditionNodes, tokens);
    return tokens;
}

// | token kind        | entries                                               |
// |-------------------|-------------------------------------------------------|
// | 1 named value     | kind 1: the variable id, uint16                       |
// | 2 constant        | kind 2: the text as the node's type, else as string   |
// | 3 operator        | kind 3: the operator's code, uint8                    |
// | 4 function        | kind 2: argument count, int8; kind 4: the id, uint16  |
// | any other         | that kind: the text as string                         |
void LanguageMakeFile::AppendTokenEntries(ISyntaxTreeNode* node, bool inCondition, std::vector<TokenVM>& tokens)
{
    // A reference into the tree, so the SetText calls below also change what later steps read from
    // the node.
    IToken& token = *node->GetToken();
    const int32_t kind = token.GetKind();
    BasicData value;
    switch (kind) {
    case TokenNamedValue: {
        uint16_t id = 0;
        // Returning here leaves the node without an entry. The error in the log is what tells
        // callers that the list is incomplete.
        if (!ReadTokenId(token, "变量", id))
            return;
        value.SetUInt16(id);
        break;
    }
    case TokenConstant: {
        // The quotes must go before the conversion below, which reads the token's text again.
        if (node->GetDataType() == DataTypeString) {
            std::string text = token.GetText();
            GlobalCommonMethod->Unquote(text);
            token.SetText(text);
        }
        bool converted = false;
        value = ConvertTextToBasicData(token.GetText(), node->GetDataType(), &converted);
        // A text that does not convert to the node's type is no error; it is stored as a string
        // instead.
        if (!converted)
            value = BasicData(token.GetText());
        break;
    }
    case TokenOperator: {
        // This must come before the operator lookup, so that the entry gets the code of "==".
        // Outside the condition "=" keeps its own code as an assignment.
        if (inCondition && token.GetText() == OperatorSymbols::Assign)
            token.SetText(OperatorSymbols::Equal);
        const COperator* row = FindOperator(token.GetText());
        if (row == nullptr) {
            StageLog(store).InternalAt(token, TokenListOperation, "运算符{" + token.GetText() + "}不在运算符表中");
            return;
        }
        value.SetUInt8(row->GetCode());
        break;
    }
    case TokenFunction: {
        uint16_t id = 0;
        const std::size_t arguments = node->GetChildren().size();
        // The count is stored as int8, so 127 is the highest that fits; 128 would turn into a
        // negative count. The test comes before anything is appended, so a refused call leaves no
        // entry at all.
        if (arguments > static_cast<std::size_t>(std::numeric_limits<int8_t>::max())) {
            StageLog(store).InternalAt(token, TokenListOperation,
                                       "函数{" + token.GetLexedText() + "}的参数个数{" + std::to_string(arguments) +
                                           "}超过127");
            return;
        }
        // The id is read before the count is appended. Otherwise a bad id would leave a count
        // entry with no function entry behind it.
        if (!ReadTokenId(token, "函数", id))
            return;
        BasicData count;
        count.SetInt8(static_cast<int8_t>(arguments));
        // The count stands directly before the function entry: a call with two leaf arguments
        // gives the two arguments, the constant 2, then the function id.
        AppendEntry(tokens, TokenConstant, count);
        value.SetUInt16(id);
        break;
    }
    default:
        value = BasicData(token.GetText());
        break;
    }
    // The token kind serves as the entry's type unchanged, so the kind numbers are part of the
    // packed format.
    AppendEntry(tokens, kind, value);
}

bool LanguageMakeFile::ReadTokenId(const IToken& token, const char* what, uint16_t& id)
{
    bool converted = false;
    // The id is assigned even when the conversion fails, so a caller may use it only after a true
    // result.
    id = GlobalTypeConvert->StringToUInt16(token.GetText(), &converted);
    if (!converted) {
        StageLog(store).InternalAt(token, TokenListOperation,
                                   what + ("{" + token.GetLexedText() + "}的编号{") + token.GetText() +
                                       "}不是16位无符号整数");
    }
    return converted;
}

// | field  | encoding                                            |
// |--------|-----------------------------------------------------|
// | count  | array header, the number of tokens                  |
// | tokens | each token's packed bytes (TokenVM::Pack), in order |
std::string LanguageMakeFile::PackTokenListText(ISyntaxTreeNode* subtree)
{
    const std::vector<TokenVM> tokens = MakeTokenVMList(subtree);
    // This looks at the whole log, so an error from an earlier step also gives an empty text, even
    // if this subtree had none.
    if (Log()->HasError())
        return "";
    // The packed size has to be known before the packer is made. Two tokens of 3 bytes each give 5
    // + 3 + 3 = 11.
    std::size_t size = 5;
    for (const TokenVM& token : tokens)
        size += token.GetPackedSize();
    RowPacker packer(Log(), size, 0);
    // The number of tokens must be written before the tokens themselves, as the table above lays
    // out.
    packer.ArraySize(nullptr, tokens.size());
    packer.InsertEach(tokens);
    const OwnedPackedBytes packed(packer.Finish(MessageRow::InternalError, DelayPackFaultText));
    if (packed == nullptr)
        return "";
    // The packed bytes are binary, while the result is stored as a token's text; Base64 turns them
    // into plain characters.
    return GlobalCommonMethod->Base64Encode(packed->data, packed->size);
}

// What a walk over the Delay calls knows of the list: whether any delayed
// statement is recorded, the statements as they stood, those taken as delayed
// statements, and the statements it is in.
struct LanguageMakeFile::DelayWalk {
    // False for the walk that only checks, true for the one that moves statements into
    // delayedStatements.
    bool detach;
    bool recorded;
    // A copy of the list's pointers, so a recorded index still finds its statement after that
    // statement was taken.
    std::vector<ISyntaxTreeNode*> listed;
    // Set in the checking walk too, so both walks skip the same statements and visit the same
    // calls.
    std::vector<bool> taken;
    // Indexes from the list statement down to the delayed statement being walked; an index met
    // again here means a cycle.
    std::vector<std::size_t> path;
};

void LanguageMakeFile::DetachDelayedStatements()
{
    // The first walk only checks, so that a fault takes nothing; the second
    // takes.
    const auto names = store->GetCustomObjects().find(DelayCustomMapKey);
    // A missing entry and an empty one count alike: no delayed statement was recorded for the
    // whole project.
    const bool recorded = names != store->GetCustomObjects().end() && !names->second.empty();
    for (const bool detach : {false, true}) {
        // Each pass starts with a fresh walk. The first has taken nothing from the list, so the
        // second sees the same statements at the same indexes.
        DelayWalk walk{detach, recorded, statements->Get(), std::vector<bool>(statements->size(), false), {}};
        for (std::size_t index = 0; index < walk.listed.size(); ++index) {
            // A statement already reached through a Delay call was walked there, under the scope
            // of that call.
            if (walk.taken[index])
                continue;
            // For the statement at index 4 the path starts as {4}, so a call in it that is
            // recorded as 4 is refused.
            walk.path.assign(1, index);
            if (!WalkDelayCalls(walk.listed[index], nullptr, walk))
                return;
        }
    }
    // The gaps are closed only after the walk, because Take goes by index and the recorded indexes
    // count the original positions.
    statements->EraseTaken();
}

bool LanguageMakeFile::WalkDelayCalls(ISyntaxTreeNode* statement, const std::string* scope, DelayWalk& walk)
{
    // Counts the statement's Delay calls from 1 in post-order. The number is part of the name the
    // record is looked up by, so a change to the visiting order or to what counts as a call would
    // miss the records.
    int ordinal = 0;
    for (ISyntaxTreeNode* call : visitor->GetPostOrderNodes(statement)) {
        if (!IsDelayCall(call))
            continue;
        ++ordinal;
        // The calls of a list statement take their scope from the logic number; those of a delayed
        // statement share the scope handed down.
        const std::string callScope = scope != nullptr ? *scope : DelayScope(call->GetToken()->GetLogicNo());
        std::size_t index = 0;
        bool recorded = false;
        if (!FindDelayedStatement(call, callScope, ordinal, walk, index, recorded))
            return false;
        // A call without a record stays as it is, but it has used up its ordinal.
        if (!recorded)
            continue;
        ISyntaxTreeNode* delayed = walk.listed[index];
        if (walk.detach) {
            // Equal calls of statements copied from one name one statement:
            // each call gets its own, for the steps that rewrite it.
            std::unique_ptr<ISyntaxTreeNode>& owned = delayedStatements[call];
            // The first call to name the statement takes it, and later ones get a copy. This reads
            // the taken flag, so the flag may be set only afterwards. The pointer in listed stays
            // usable because the first call's entry in delayedStatements now owns the statement.
            owned = walk.taken[index] ? std::unique_ptr<ISyntaxTreeNode>(delayed->DeepCopy()) : statements->Take(index);
            // The walk goes on in this call's own tree. With a copy, the Delay calls inside are
            // new nodes and need entries of their own.
            delayed = owned.get();
        }
        walk.taken[index] = true;
        walk.path.push_back(index);
        // The nested scope joins the call's scope with its ordinal, which keeps apart the delayed
        // statements of two calls in one statement.
        const std::string delayedScope = DelayScope(callScope, ordinal);
        if (!WalkDelayCalls(delayed, &delayedScope, walk))
            return false;
        walk.path.pop_back();
    }
    return true;
}

bool LanguageMakeFile::FindDelayedStatement(ISyntaxTreeNode* call, const std::string& scope, int ordinal,
                                            const DelayWalk& walk, std::size_t& index, bool& recorded)
{
    const IToken& token = *call->GetToken();
    const std::vector<ISyntaxTreeNode*>& arguments = call->GetChildren();
    // Copies of the three texts, so nothing done in this lookup changes the call's tokens.
    std::string condition = arguments[DelayConditionArgument]->GetToken()->GetText();
    std::string trueAction = arguments[DelayTrueArgument]->GetToken()->GetText();
    std::string falseAction = arguments[DelayFalseArgument]->GetToken()->GetText();
    std::string expression;
    std::string error;
    // The texts are checked before the lookup, so a call that fails here is reported whether or
    // not it has a record.
    if (!GlobalCommonMethod->BuildDelayExpression(condition, trueAction, falseAction, expression, error)) {
        StageLog(store).ReportAt(MessageRow::EmptyDelayActions, token.GetLogicNo(), token.GetPos(), error);
        return false;
    }
    const auto fault = [&]() {
        StageLog(store).ReportAt(MessageRow::InternalError, token.GetLogicNo(), token.GetPos(), DelayFaultText);
        return false;
    };
    // This concerns the whole project: without any record each Delay call that gets here is an
    // error. One call lacking its record among others is accepted further down.
    if (!walk.recorded) {
        // A call the project wrote itself, with no delay step to make its
        // delayed statement: its texts are no code.
        StageLog(store).ReportAt(MessageRow::BadDelay, token.GetLogicNo(), token.GetPos(),
                                 "延时函数{" + token.GetLexedText() + "}的延时语句未经延时分析，须配置" +
                                     GeneratorNames::Delay + "！");
        return false;
    }
    // The three texts are part of the name, so the lookup must run before FoldDelayCall replaces
    // them with packed code.
    const IBasicData* value = store->GetObjectMemberValue(
        DelayCustomMapKey, DelayMapName(scope, ordinal, condition, trueAction, falseAction));
    recorded = value != nullptr;
    // True with recorded false means that the call has no delayed statement, which is not a fault.
    if (!recorded)
        return true;
    index = value->GetUInt32();
    // A statement cannot be delayed in itself.
    if (index >= walk.listed.size() || std::find(walk.path.begin(), walk.path.end(), index) != walk.path.end())
        return fault();
    // Checking here lets FoldDelayCall rely on the parts being there.
    if (!DelayedPartsOf(walk.listed[index]))
        return fault();
    return true;
}

void LanguageMakeFile::FoldDelayCalls()
{
    Log()->Print("======== 延时（Delay）函数处理 ==========", 0);
    for (ISyntaxTreeNode* root : *statements) {
        // Folding changes token texts but not the shape of the tree, so the collected nodes stay
        // valid throughout the loop.
        for (ISyntaxTreeNode* call : visitor->GetPostOrderNodes(root)) {
            ISyntaxTreeNode* delayed = DelayedStatementOf(call);
            if (delayed != nullptr && !FoldDelayCall(call, delayed))
                return;
        }
    }
    // From here on DelayedStatementOf gives null for each node, so steps that need the delayed
    // nodes through NodesWithDelayed must run before the folding.
    delayedStatements.clear();
}

bool LanguageMakeFile::FoldDelayCall(ISyntaxTreeNode* call, ISyntaxTreeNode* delayed)
{
    // The inner calls go first because packing this statement reads their argument texts. In the
    // other order the raw texts would be packed instead of the code.
    for (ISyntaxTreeNode* inner : visitor->GetPostOrderNodes(delayed)) {
        ISyntaxTreeNode* innerDelayed = DelayedStatementOf(inner);
        if (innerDelayed != nullptr && !FoldDelayCall(inner, innerDelayed))
            return false;
    }
    const std::optional<StatementParts> parts = DelayedPartsOf(delayed);
    assert(parts);
    const auto pack = [this](ISyntaxTreeNode* part) { return part == nullptr ? "" : PackTokenListText(part); };
    const std::vector<ISyntaxTreeNode*>& arguments = call->GetChildren();
    // The packed text takes the place of the argument's source text, so the token list made later
    // for the enclosing statement carries the delayed code inside the call.
    arguments[DelayConditionArgument]->GetToken()->SetText(pack(parts->conditions));
    arguments[DelayTrueArgument]->GetToken()->SetText(pack(parts->trueAction));
    arguments[DelayFalseArgument]->GetToken()->SetText(pack(parts->falseAction));
    // One test after all three parts is enough, since a pack that follows an error gives an empty
    // text.
    if (Log()->HasError())
        return false;
    Log()->Print(visitor->ToInfixString(call), 0);
    return true;
}

ISyntaxTreeNode* LanguageMakeFile::DelayedStatementOf(ISyntaxTreeNode* call) const
{
    // The key is the node's address, so a copy of a call has no delayed statement until it is
    // given its own entry.
    const auto found = delayedStatements.find(call);
    return found == delayedStatements.end() ? nullptr : found->second.get();
}

std::vector<ISyntaxTreeNode*> LanguageMakeFile::NodesWithDelayed(ISyntaxTreeNode* subtree) const
{
    // For the nodes x, call, = and a delayed statement with the nodes y, z the result is x, call,
    // y, z, =. The recursion ends because WalkDelayCalls refuses a statement that is delayed
    // within itself.
    std::vector<ISyntaxTreeNode*> nodes;
    for (ISyntaxTreeNode* node : visitor->GetPostOrderNodes(subtree)) {
        nodes.push_back(node);
        if (ISyntaxTreeNode* delayed = DelayedStatementOf(node)) {
            const std::vector<ISyntaxTreeNode*> inner = NodesWithDelayed(delayed);
            nodes.insert(nodes.end(), inner.begin(), inner.end());
        }
    }
    return nodes;
}

}  // namespace LanguageV3
