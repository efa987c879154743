/*
 * Judges whether a value word fits the value description of the variable it meets, and finds that
 * variable from the tree around the word. CheckValueInDescription lets the variable's field test
 * the value first and only then sorts a failure into an unknown word or a value outside the
 * description, each with its own message row. VariableNamingValue reads the tree and the store and
 * reports nothing.
 */
#include "compiler/ValueInDescription.h"

#include <vector>

#include "compiler/ISyntaxTreeNode.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/IToken.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "store/IData.h"
#include "store/MidVariable.h"
#include "store/StageLog.h"

std::string UnknownWordText(const std::string& word)
{
    return "语义检查器：不完整的业务处理，使得当前业务“" + word + "”无法被处理";
}

namespace {

// A word that no analyzer took and that no variable lists as a value name is
// an unknown word (a misspelt constant) when it meets a variable without
// value names; one with value names has its list named instead, which shows
// what to write.
bool IsUnknownWord(IData* store, const MidVariable& variable, const IToken& value)
{
    if (value.GetKind() != TokenUnknown || variable.HasValueNames())
        return false;
    // The search covers the whole store: a value name that belongs to another variable is a known
    // word in the wrong place, so it is reported as outside the description and not as unknown.
    for (const auto& entry : store->GetVariables()) {
        const auto* variable = dynamic_cast<const MidVariable*>(entry.second);
        if (variable != nullptr && variable->GetField().enumEntries.count(value.GetText()) != 0)
            return false;
    }
    return true;
}

// Needs a node with a token; VariableNamingValue checks the parent's token before it calls this.
bool IsResetVarCall(const ISyntaxTreeNode& node)
{
    const std::string& name = node.GetToken()->GetLexedText();
    return name == BuiltinFunctions::ResetVar || name == BuiltinFunctions::ResetVarChinese;
}

}  // namespace

const MidVariable* VariableNamingValue(IData* store, ISyntaxTreeNode& node)
{
    ISyntaxTreeNode* parent = node.GetParent();
    if (parent == nullptr || parent->GetToken() == nullptr)
        return nullptr;
    const std::vector<ISyntaxTreeNode*>& operands = parent->GetChildren();
    if (operands.size() != 2)
        return nullptr;
    const ISyntaxTreeNode* named = nullptr;
    // The word may stand on either side, so the other operand is told by node address: index 1
    // when the word is operand 0, otherwise index 0.
    if (parent->IsComparison() || parent->IsAssignment())
        named = operands[operands[0] == &node ? 1 : 0];
    else if (IsResetVarCall(*parent) && operands[1] == &node)
        named = operands[0];
    if (named == nullptr || named == &node || named->GetToken() == nullptr)
        return nullptr;
    const std::string& name = named->GetToken()->GetText();
    std::vector<IMidVariable*> variables;
    // A full name settles the variable; the short name is tried only when that fails, and it may
    // give several candidates.
    if (IMidVariable* variable = store->GetVariableByName(name))
        variables.push_back(variable);
    else
        store->GetVariablesByName(name, variables);
    // The first candidate that lists the word wins, so the value name itself narrows down an
    // ambiguous short name.
    for (const IMidVariable* candidate : variables) {
        const auto* variable = dynamic_cast<const MidVariable*>(candidate);
        if (variable != nullptr && variable->NamesValue(node.GetToken()->GetLexedText()))
            return variable;
    }
    return nullptr;
}

bool CheckValueInDescription(IData* store, const MidVariable& variable, IToken* value)
{
    if (!IsNumericDataType(variable.GetDataType()) || variable.GetValueDescription().empty())
        return true;
    // Comes before the fault is sorted because a listed value name is accepted here and becomes
    // its number in the token.
    if (variable.GetField().CheckValue(value))
        return true;
    const std::string& word = value->GetLexedText();
    if (IsUnknownWord(store, variable, *value)) {
        StageLog(store).ReportAt(MessageRow::UndeclaredIdentifier, *value, UnknownWordText(word),
                                 {{"tokenValue", word}});
        return false;
    }
    // Both fault texts begin with "}" because it closes the "{" that the report puts before the
    // word.
    const std::string& fullName = variable.GetFullName();
    // A value name or a number is written without quotes.
    const std::string fault = GlobalCommonMethod->IsQuotedString(value->GetText())
                                  ? "}是文本，不是变量{" + fullName + "}的值描述" + variable.GetValueDescription() +
                                        "中的值名称或数值"
                                  : "}的值不在变量{" + fullName + "}的值描述范围" + variable.GetValueDescription() +
                                        "内";
    StageLog(store).ReportAt(MessageRow::ValueOutOfDescription, *value, "语义检查：{" + word + fault,
                             {{"variableName", fullName}, {"tokenValue", word}});
    return false;
}
