/*
 * Decides which type a constant takes from its parent operator and its side of the statement. An
 * assignment in an action takes the target variable's type, a comparison in a condition may take
 * bool, and the rest fall back to the constant's own type. A failed conversion is reported but
 * still yields the type expected there, so callers learn of the error from the log, not from the
 * result.
 */
#include "compiler/StatementOperandTypes.h"

#include <string>

#include "compiler/ISyntaxTreeNode.h"
#include "compiler/NodeQueries.h"
#include "model/BasicObject.h"
#include "model/DataTypeFunctions.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "store/IData.h"
#include "store/StageLog.h"

namespace {

bool IsBoolOperand(ISyntaxTreeNode* node)
{
    const int32_t kind = KindOf(node);
    return (kind == TokenNamedValue || kind == TokenFunction) && node->GetDataType() == DataTypeBool;
}

// Only the success flag matters here; the converted value is dropped.
bool ConvertsTo(const std::string& text, int32_t type)
{
    bool ok = false;
    ConvertTextToBasicData(text, type, &ok);
    return ok;
}

int32_t CheckAssignment(ISyntaxTreeNode* constant, ISyntaxTreeNode* assignment, IData* store)
{
    // The target is the left child. When the constant itself stands there, the target check sees a
    // constant, reports it and the type is unknown.
    ISyntaxTreeNode* target = assignment->GetChildren().front();
    if (!CheckAssignmentTarget(target, store))
        return DataTypeUnknow;
    // The lookup and the field need no test of their own: CheckAssignmentTarget returned true only
    // after finding this name with a non-null field.
    const BasicObject* named = store->GetNamedObjects().at(TextOf(target));
    const ILanguageField* field = named->GetField();
    const int32_t type = field->GetDataType();
    if (!ConvertsTo(TextOf(constant), type)) {
        const std::string& variableName = named->GetName();
        StageLog(store).ReportAt(MessageRow::IncompatibleAssignment, *constant->GetToken(),
                                 "常量{" + TextOf(constant) + "}不能转换为变量{" + variableName + "}对应的类型{" +
                                     GetDataTypeName(type) + "}",
                                 {{"tokenValueLeft", variableName}, {"tokenValueRight", TextOf(constant)}});
    }
    return type;
}

// Null when the comparison is not one of a bool variable or function with a
// constant; else the side the constant is compared with.
ISyntaxTreeNode* BoolSideOf(ISyntaxTreeNode* comparison)
{
    const std::vector<ISyntaxTreeNode*>& sides = comparison->GetChildren();
    if (sides.size() < 2)
        return nullptr;
    ISyntaxTreeNode* left = sides[0];
    ISyntaxTreeNode* right = sides[1];
    if (IsBoolOperand(left) && KindOf(right) == TokenConstant)
        return left;
    if (KindOf(left) == TokenConstant && IsBoolOperand(right))
        return right;
    return nullptr;
}

int32_t CheckComparison(ISyntaxTreeNode* constant, ISyntaxTreeNode* comparison, IData* store)
{
    ISyntaxTreeNode* other = BoolSideOf(comparison);
    // Without a bool variable or function opposite, no conversion is demanded and the text alone
    // decides.
    if (other == nullptr)
        return GetConstantDataType(TextOf(constant));
    const std::vector<ISyntaxTreeNode*>& sides = comparison->GetChildren();
    // BoolSideOf accepts the constant on either side, so the side to convert is the one it did not
    // return.
    ISyntaxTreeNode* compared = other == sides[0] ? sides[1] : sides[0];
    if (!ConvertsTo(TextOf(compared), DataTypeBool)) {
        StageLog(store).ReportAt(MessageRow::Incomparable, *constant->GetToken(),
                                 "条件中常量{" + TextOf(compared) + "}不能转换为变量/函数{" + LexedTextOf(other) +
                                     "}对应的类型{bool}",
                                 {{"operator", TextOf(comparison)},
                                  {"tokenValueLeft", TextOf(sides[0])},
                                  {"tokenValueRight", TextOf(sides[1])}});
    }
    return DataTypeBool;
}

}  // namespace

bool CheckAssignmentTarget(const ISyntaxTreeNode* target, IData* store)
{
    const std::string& word = LexedTextOf(target);
    if (KindOf(target) == TokenNamedValue) {
        const IData::NamedObjectMap& namedObjects = store->GetNamedObjects();
        // The lookup uses the node's current text, while the messages show the word as lexed,
        // since the two can differ after a rewrite.
        const auto named = namedObjects.find(TextOf(target));
        if (named == namedObjects.end()) {
            StageLog(store).ReportAt(MessageRow::UndeclaredVariable, *target->GetToken(),
                                     "变量表中未能找到变量{" + word + "}！", {{"tokenValue", word}});
            return false;
        }
        const ILanguageField* field = named->second->GetField();
        // A name that exists but has no field, or whose second flag is not 0, falls through to the
        // non-variable report below, which also serves every kind other than a named value.
        if (field != nullptr && field->GetSecondFlag() == 0)
            return true;
    }
    StageLog(store).ReportAt(MessageRow::AssignToNonVariable, *target->GetToken(),
                             "语义检查器：赋值运算符左侧为非变量词素{" + word + "}", {{"tokenValue", word}});
    return false;
}

int32_t CheckStatementOperandTypes(ISyntaxTreeNode* constant, bool inCondition, IData* store)
{
    // Null is settled before the operator is looked at, so it is never tested for conversion to a
    // variable's type or to bool.
    if (constant->GetDataType() == DataTypeNull)
        return DataTypeNull;
    ISyntaxTreeNode* parent = constant->GetParent();
    const bool isOperator = parent != nullptr && KindOf(parent) == TokenOperator;
    // Stays empty under a parent that is no operator, such as a function call, and both operator
    // branches are then skipped.
    const std::string symbol = isOperator ? TextOf(parent) : std::string();
    if (isOperator && symbol == OperatorSymbols::Assign && !inCondition)
        return CheckAssignment(constant, parent, store);
    // The assignment symbol counts as a comparison on the condition side; inCondition alone tells
    // the two uses apart.
    if (isOperator && inCondition && (symbol == OperatorSymbols::Assign || IsRelationalOperator(symbol)))
        return CheckComparison(constant, parent, store);
    // Reached only when no assignment or comparison has decided. A constant already typed string
    // keeps that type, whatever its text looks like.
    if (constant->GetDataType() == DataTypeString)
        return DataTypeString;
    return GetConstantDataType(TextOf(constant));
}
