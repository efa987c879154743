/*
 * Gives the operands of a list of statements their data types, then judges the operators between
 * them. Check runs two passes in a fixed order: CheckOperands puts named constants in place and
 * writes types onto the nodes, and CheckOperators reads those types, so it runs only when no error
 * is logged. Both walk each statement in post-order and use a node's position to tell the
 * condition from the result. Errors live in the store's log and not in this class, and the steps
 * consult it to stop at the first one.
 */
#include "compiler/SemanticChecker.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

#include "compiler/NamedConstant.h"
#include "compiler/NodeQueries.h"
#include "compiler/StatementOperandTypes.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeVistor.h"
#include "compiler/ValueInDescription.h"
#include "model/BasicObject.h"
#include "model/DataTypeFunctions.h"
#include "model/GlobalServices.h"
#include "model/ICFunction.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "store/IData.h"
#include "store/MidVariable.h"
#include "store/StageLog.h"

namespace {

// The symbols after which a constant is typed by what it is compared with or
// assigned to.
bool IsComparisonOrAssignment(const std::string& symbol)
{
    return symbol == OperatorSymbols::Assign || IsRelationalOperator(symbol);
}

// A word that a value description may judge: a constant other than null, or
// a word not yet classified (an enumeration name).
bool IsRangeOperand(const ISyntaxTreeNode* node)
{
    // Null carries the constant kind too, so it has to be ruled out by its text.
    const int32_t kind = KindOf(node);
    return (kind == TokenConstant && TextOf(node) != NullConstantText) || kind == TokenUnknown;
}

// A named value or a call, which has a data type of its own.
bool IsTypedOperand(const ISyntaxTreeNode* node)
{
    const int32_t kind = KindOf(node);
    return kind == TokenNamedValue || kind == TokenFunction;
}

// The first of the two operands that passes the test; null when neither does.
ISyntaxTreeNode* FirstOperand(ISyntaxTreeNode* parent, bool (*test)(const ISyntaxTreeNode*))
{
    // The left operand wins when both pass. The two bounds let a node with one child or none
    // through, and ignore a third.
    const std::vector<ISyntaxTreeNode*>& operands = parent->GetChildren();
    for (std::size_t i = 0; i < operands.size() && i < 2; ++i) {
        if (test(operands[i]))
            return operands[i];
    }
    return nullptr;
}

// A function whose calls the compiler writes in place of what the user wrote.
bool IsWrittenFunction(const std::string& name)
{
    const auto same = [&name](const char* written) { return name == written; };
    return std::any_of(std::begin(BuiltinFunctions::Written), std::end(BuiltinFunctions::Written), same);
}

// The function of a call "Name(...)" of such a function; empty for any other
// text.
std::string WrittenFunctionOf(const std::string& call)
{
    // The text "F (3)" is cut at the bracket and trimmed to "F", which is returned only if the
    // compiler writes calls of that function. Text without a bracket is no call.
    const std::size_t open = call.find('(');
    if (open == std::string::npos)
        return {};
    std::string name = call.substr(0, open);
    GlobalCommonMethod->Trim(name);
    return IsWrittenFunction(name) ? name : std::string();
}

}  // namespace

SemanticChecker::SemanticChecker(IData* store) : store(store), visitor(std::make_unique<SyntaxTreeVistor>(store)) {}

SemanticChecker::~SemanticChecker() = default;

bool SemanticChecker::HasError() const { return StageLog(store).HasError(); }

// The result is read from the log after the passes, which return nothing themselves. Null entries
// in the list are skipped by both.
bool SemanticChecker::Check(std::vector<ISyntaxTreeNode*> statements)
{
    StageLog(store).Guard("SemanticChecker::Check", [this, &statements] {
        CheckOperands(statements);
        if (!HasError())
            CheckOperators(statements);
    });
    return !HasError();
}

void SemanticChecker::CheckOperands(const std::vector<ISyntaxTreeNode*>& statements)
{
    for (ISyntaxTreeNode* statement : statements) {
        if (statement == nullptr)
            continue;
        // Post-order brings the arguments of a call before the call itself, so CheckFunctionCall
        // normally finds them typed, and a left operand before the right one.
        const std::vector<ISyntaxTreeNode*> nodes = visitor->GetPostOrderNodes(statement);
        const std::size_t conditionNodes = CountConditionNodes(statement, nodes);
        for (std::size_t at = 0; at < nodes.size(); ++at) {
            // Asked before each node, this also catches an error left by the last node of the
            // previous statement.
            if (HasError())
                return;
            ISyntaxTreeNode* node = nodes[at];
            // The kind is read only when the node's turn comes, because an earlier node may have
            // changed this token: CheckNamedValue hands the word beside a variable to the value
            // description check.
            switch (KindOf(node)) {
            case TokenNamedValue:
                CheckNamedValue(node, at < conditionNodes);
                break;
            case TokenConstant:
                CheckConstant(node, at < conditionNodes);
                break;
            case TokenFunction:
                CheckFunctionCall(node);
                break;
            case TokenUnknown:
                ReportUnknownWord(node);
                return;
            default:
                break;
            }
        }
    }
}

void SemanticChecker::ReportUnknownWord(ISyntaxTreeNode* node)
{
    // The lexed word picks one of three messages. A word that is a whole call, such as "F(3)" with
    // F a function the compiler writes, means that the function table lacks F, so the function is
    // named instead of calling the text an unknown word.
    const std::string& word = LexedTextOf(node);
    const std::string function = WrittenFunctionOf(word);
    if (!function.empty()) {
        ReportMissingFunction(node, function, word);
        return;
    }
    // The variable that the compiler writes a time's comparison with.
    if (word == BuiltinVariables::TimeValue) {
        StageLog(store).ReportAt(MessageRow::UndeclaredIdentifier, *node->GetToken(),
                                 "语义检查器：变量表中没有变量{" + word + "}，无法处理时间与它的比较",
                                 {{"tokenValue", word}, {"variableName", word}});
        return;
    }
    StageLog(store).ReportAt(MessageRow::UndeclaredIdentifier, *node->GetToken(), UnknownWordText(word),
                             {{"tokenValue", word}});
}

void SemanticChecker::ReportMissingFunction(ISyntaxTreeNode* node, const std::string& name, const std::string& call)
{
    StageLog(store).ReportAt(MessageRow::UndeclaredIdentifier, *node->GetToken(),
                             "语义检查器：函数表中没有函数{" + name + "}，无法处理内置函数的调用“" + call + "”",
                             {{"tokenValue", call}, {"functionName", name}});
}

// Returns whether the word names an object, not whether the node changed. An object without a
// field still gives true, which keeps CheckNamedValue from reporting an undeclared variable. A
// constant puts its value in the node; a variable gives only its type, and only when typeVariable
// is set.
bool SemanticChecker::SubstituteNamedValue(ISyntaxTreeNode* node, bool typeVariable)
{
    const IData::NamedObjectMap& named = store->GetNamedObjects();
    const auto entry = named.find(TextOf(node));
    if (entry == named.end())
        return false;
    const BasicObject* object = entry->second;
    const ILanguageField* field = object == nullptr ? nullptr : object->GetField();
    if (field == nullptr)
        return true;
    if (IsNamedConstant(object)) {
        PutConstantInPlace(node, *object);
    } else if (typeVariable) {
        node->SetDataType(field->GetDataType());
    }
    return true;
}

// The lookup comes first so that the node has its type before anything beside it is judged. A node
// without a parent has no value beside it and ends here.
void SemanticChecker::CheckNamedValue(ISyntaxTreeNode* node, bool inCondition)
{
    const bool found = SubstituteNamedValue(node, true);
    ISyntaxTreeNode* parent = node->GetParent();
    if (parent == nullptr)
        return;
    // A sign has one operand and compares nothing, hence the count. The flag inCondition describes
    // this node, so the parent's side is worked out separately: the node at the top of the
    // condition has the @ operator above it, which lies outside the condition.
    if (IsOperatorNode(parent) && parent->GetChildren().size() == 2 &&
        ComparesOrAssigns(parent, IsParentInCondition(parent, inCondition))) {
        // For Mode compared with Auto, the token of Auto is judged against the description of
        // Mode. The word may stand on either side of the operator.
        if (ISyntaxTreeNode* value = FirstOperand(parent, IsRangeOperand))
            CheckValueRange(value->GetToken(), node->GetToken());
    }
    if (!found) {
        StageLog(store).ReportAt(MessageRow::UndeclaredVariable, *node->GetToken(),
                                 "语义检查器：变量表中找不到变量{" + LexedTextOf(node) + "}");
    }
}

// Strings and null need no numeric type, and any other constant passes when its text fits some
// type. Only DataTypeUnknow leads to an error, and true then tells CheckConstant to stop.
bool SemanticChecker::ReportUntypedConstant(ISyntaxTreeNode* node, int32_t textType)
{
    const int32_t type = node->GetDataType();
    if (type == DataTypeString || type == DataTypeNull || textType != DataTypeUnknow)
        return false;
    const std::string& word = LexedTextOf(node);
    // A number beyond the packed real range is answered with that range; other text is answered
    // with the ranges of all types.
    const std::string range = IsBeyondPackedReal(TextOf(node)) ? PackedRealRangeText() : "所有数据类型的取值范围";
    StageLog(store).ReportAt(MessageRow::ConversionFailed, *node->GetToken(),
                             "语义检查器：常量{" + word + "}超出了" + range, {{"tokenValue", word}});
    return true;
}

// Types a constant by its surroundings: by its own text inside a call, and elsewhere by
// CheckStatementOperandTypes, which is given the node and its side of the statement.
void SemanticChecker::CheckConstant(ISyntaxTreeNode* node, bool inCondition)
{
    // This must come first, since the text and type read below may be those of a named constant
    // just put in place. Passing false keeps a variable's type from being written onto this node.
    SubstituteNamedValue(node, false);
    // A string keeps its type; any other constant is typed by its text.
    const bool typedString = node->GetDataType() == DataTypeString;
    const int32_t textType = typedString ? DataTypeString : GetConstantDataType(TextOf(node));
    // Never passed on as its text: no type of the machine could hold it.
    if (ReportUntypedConstant(node, textType))
        return;
    ISyntaxTreeNode* parent = node->GetParent();
    if (parent == nullptr)
        return;
    if (KindOf(parent) == TokenFunction) {
        // This type serves the search for an overload. CheckFunctionCall later replaces it with
        // the type of the parameter.
        if (!typedString)
            node->SetDataType(textType);
        return;
    }
    if (IsOperatorNode(parent) && IsComparisonOrAssignment(TextOf(parent)) && inCondition) {
        // In "3 < Speed" the walk reaches 3 while Speed is still DataTypeUnknow. Speed is
        // therefore checked ahead of its turn, so that 3 can be typed by it. The walk visits Speed
        // again afterwards, so these checks must bear being run twice on one node.
        ISyntaxTreeNode* partner = FirstOperand(parent, IsTypedOperand);
        if (partner != nullptr && partner->GetDataType() == DataTypeUnknow) {
            if (KindOf(partner) == TokenNamedValue)
                CheckNamedValue(partner, IsChildInCondition(parent, IsParentInCondition(parent, inCondition), partner));
            else
                CheckFunctionCall(partner);
        }
    }
    // A string keeps its type whatever stands beside it; a mismatch is left for CheckOperators to
    // report.
    if (node->GetDataType() != DataTypeString)
        node->SetDataType(CheckStatementOperandTypes(node, inCondition, store));
}

// Finds the overload that accepts the arguments and gives the call its return type, which the
// operators above it are judged by. A failure logs one error and returns before the type is set.
void SemanticChecker::CheckFunctionCall(ISyntaxTreeNode* node)
{
    const StageLog log(store);
    // Only the compiler makes a call of a function that the table lacks (a
    // "," between actions, a state's timer).
    if (IsWrittenFunction(TextOf(node))) {
        std::vector<ICFunction*> overloads;
        store->GetFunctionsByName(TextOf(node), overloads);
        if (overloads.empty()) {
            std::string call = visitor->ToInfixString(node);
            GlobalCommonMethod->Trim(call);
            ReportMissingFunction(node, TextOf(node), call);
            return;
        }
    }
    // Null is exempt from conversion and goes into the search with its own type.
    const auto converted = [](ISyntaxTreeNode* argument) {
        return argument->GetTypeConvFlag()->GetFlag() && argument->GetDataType() != DataTypeNull;
    };
    // The query sees the converted argument types; the call keeps its own, so
    // a call with a conversion on an argument is queried as a copy.
    const std::vector<ISyntaxTreeNode*>& written = node->GetChildren();
    std::unique_ptr<ISyntaxTreeNode> copy;
    if (std::any_of(written.begin(), written.end(), converted))
        copy.reset(node->DeepCopy());
    // The pointer borrows the copy, which lives until the function returns. Without a conversion
    // the call itself is queried and nothing is copied.
    ISyntaxTreeNode* const query = copy ? copy.get() : node;
    for (ISyntaxTreeNode* argument : query->GetChildren()) {
        if (!converted(argument))
            continue;
        const IStrongTypeConvFlag* conversion = argument->GetTypeConvFlag();
        const int32_t target = conversion->GetDataType();
        // Starting from false refuses an argument of a kind the switch does not name, such as an
        // operation. A constant is tried by converting its text, a variable or call by asking
        // whether the target type can take its type.
        bool convertible = false;
        std::string described;
        switch (KindOf(argument)) {
        case TokenConstant:
            ConvertTextToBasicData(TextOf(argument), target, &convertible);
            described = "常量{" + TextOf(argument);
            break;
        case TokenNamedValue:
            convertible = IsDataTypeAssignable(target, argument->GetDataType());
            described = "变量{" + TextOf(argument);
            break;
        case TokenFunction:
            convertible = IsDataTypeAssignable(target, argument->GetDataType());
            described = "函数{" + visitor->ToInfixString(argument);
            break;
        default:
            break;
        }
        if (!convertible) {
            const std::string typeName = GetDataTypeName(target);
            log.ReportAt(MessageRow::ConversionFailed, *argument->GetToken(),
                         described + "}类型转换为{" + typeName + "}失败！",
                         {{"tokenValue", TextOf(argument)}, {"desDataType", typeName}});
            return;
        }
        // This writes to the copy and never to the call, because a converted argument is what
        // causes the copy to be made.
        argument->SetDataType(target);
    }

    // A DataTypeInt32 variable converted to DataTypeUInt16 is matched here as DataTypeUInt16,
    // while the call's own argument still says DataTypeInt32.
    const ICFunction* overload = store->CheckFunctionOverload(TextOf(query), query);
    const std::string& name = TextOf(node);
    if (overload == nullptr) {
        log.ReportAt(MessageRow::IncompatibleFunction, *node->GetToken(),
                     GlobalCommonMethod->Format("语义检查：该函数{%s}不存在，或当前参数列表无法兼容任一已存在的重载",
                                                name.c_str()),
                     {{"functionName", name}});
        return;
    }
    // Storing DataTypeUnknow would make the call look unchecked, as CheckConstant tests for
    // exactly that value.
    if (overload->GetReturnType() == DataTypeUnknow) {
        log.ReportAt(MessageRow::WrongReturnType, *node->GetToken(), "语义检查：该函数返回类型不正确",
                     {{"functionName", name}});
        return;
    }
    node->SetDataType(overload->GetReturnType());
    const std::vector<int32_t> parameters = overload->GetParamTypes();
    const std::vector<ISyntaxTreeNode*>& arguments = node->GetChildren();
    // A constant takes the type that the overload declares: 3 becomes DataTypeInt32 when its
    // parameter is one, whatever its text suggested. Variables and calls keep their types, null
    // stays null, and the loop ends with the shorter list.
    for (std::size_t i = 0; i < arguments.size() && i < parameters.size(); ++i) {
        if (KindOf(arguments[i]) == TokenConstant && arguments[i]->GetDataType() != DataTypeNull)
            arguments[i]->SetDataType(parameters[i]);
    }
}

void SemanticChecker::CheckValueRange(IToken* value, const IToken* variable)
{
    // The cast gives null for an unknown name or for an object that is no MidVariable, and then
    // there is no description to judge by. CheckNamedValue reports the unknown name itself.
    const auto* found = dynamic_cast<const MidVariable*>(store->GetVariableByName(variable->GetText()));
    if (found == nullptr)
        return;
    // The name of a constant or variable that no analyzer took (one missing
    // from the configuration) is an unknown word (5570), not a value outside
    // the description.
    if (value->GetKind() == TokenUnknown && !found->NamesValue(value->GetText()) &&
        store->GetNamedObjects().count(value->GetText()) != 0)
        return;
    CheckValueInDescription(store, *found, value);
}

void SemanticChecker::CheckOperators(const std::vector<ISyntaxTreeNode*>& statements)
{
    for (ISyntaxTreeNode* statement : statements) {
        if (statement == nullptr)
            continue;
        // The root must be the operator that parts condition and result, since the positions used
        // below have no meaning without it. The message carries the row and no place within it,
        // because it concerns the whole statement.
        if (TextOf(statement) != OperatorSymbols::Condition) {
            StageLog(store).ReportAt(MessageRow::NoConditionOperator, statement->GetToken()->GetRowNo(), NoPlace,
                                     "语义检查器：语句不存在@操作符");
            return;
        }
        const std::vector<ISyntaxTreeNode*> nodes = visitor->GetPostOrderNodes(statement);
        const std::size_t conditionNodes = CountConditionNodes(statement, nodes);
        for (std::size_t at = 0; at < nodes.size(); ++at) {
            if (!IsOperatorNode(nodes[at]))
                continue;
            // The root comes last in post-order, so it counts as part of the result, where
            // CheckOperator lets it pass by its symbol.
            CheckOperator(nodes[at], at < conditionNodes);
            if (HasError())
                return;
        }
        // The operators must have passed first: CheckActions accepts an operator it cannot split,
        // and relies on CheckResultOperator having refused those that do not belong in a result.
        CheckActions(statement);
        if (HasError())
            return;
    }
}

// Splits the result part at its joining operators and reports the first piece that is neither an
// operation nor a call, such as a bare variable. It uses its own stack instead of recursion. A
// statement with fewer than two parts has no result to look at.
void SemanticChecker::CheckActions(ISyntaxTreeNode* statement)
{
    const std::vector<ISyntaxTreeNode*>& parts = statement->GetChildren();
    if (parts.size() < 2)
        return;
    const auto joinsActions = [](const ISyntaxTreeNode* node) {
        return IsOperatorNode(node) &&
               (IsLexed(node, OperatorSymbols::Simultaneous) || IsLexed(node, OperatorSymbols::And) ||
                IsLexed(node, OperatorSymbols::Otherwise));
    };
    // A literal 1 before Otherwise stands for having no actions on that side. The lexed word is
    // compared, so a named constant whose value is 1 does not qualify.
    const auto noTrueActions = [](ISyntaxTreeNode* node) {
        return KindOf(node) == TokenConstant && node->GetChildren().empty() && LexedTextOf(node) == "1";
    };
    // Depth first, in written order.
    std::vector<ISyntaxTreeNode*> pending{parts[1]};
    while (!pending.empty()) {
        ISyntaxTreeNode* action = pending.back();
        pending.pop_back();
        if (joinsActions(action)) {
            const std::vector<ISyntaxTreeNode*>& joined = action->GetChildren();
            // Pushing from right to left makes the leftmost action come off the stack first: of a
            // and b, b is pushed, then a, and a is handled next. The form i-- > 0 ends correctly
            // for an unsigned index, also when there are no children.
            for (std::size_t i = joined.size(); i-- > 0;) {
                // Only the first operand of Otherwise may be the placeholder; a 1 in another
                // position is pushed and then reported as doing nothing.
                if (!(i == 0 && IsLexed(action, OperatorSymbols::Otherwise) && noTrueActions(joined[0])))
                    pending.push_back(joined[i]);
            }
            continue;
        }
        if (IsOperatorNode(action) || KindOf(action) == TokenFunction)
            continue;
        const std::string& word = LexedTextOf(action);
        StageLog(store).ReportAt(MessageRow::SyntaxError, *action->GetToken(),
                                 "语义检查器：结果中的{" + word + "}既不是赋值也不是函数调用，不执行任何动作",
                                 {{"tokenValue", word}});
        return;
    }
}

void SemanticChecker::CheckOperator(ISyntaxTreeNode* node, bool inCondition)
{
    if (inCondition)
        CheckConditionOperator(node);
    else if (TextOf(node) != OperatorSymbols::Condition)
        CheckResultOperator(node);
}

// Splits by what the operands must satisfy: And and Or need values with a truth, relations need
// two types that compare. An operator of neither sort is logged as an internal error.
void SemanticChecker::CheckConditionOperator(ISyntaxTreeNode* node)
{
    const std::string& symbol = TextOf(node);
    if (symbol == OperatorSymbols::And || symbol == OperatorSymbols::Or) {
        CheckLogicalOperands(node);
    } else if (IsRelationalOperator(symbol)) {
        CheckRelationalOperands(node);
    } else {
        StageLog(store).ReportAt(MessageRow::InternalError, *node->GetToken(),
                                 "语义检查器：未知错误，出现了非法的运算符{" + LexedTextOf(node) + "}");
    }
}

void SemanticChecker::CheckLogicalOperands(ISyntaxTreeNode* node)
{
    const std::vector<ISyntaxTreeNode*>& operands = node->GetChildren();
    if (operands.size() < 2)
        return;
    const int32_t a = operands[0]->GetDataType();
    const int32_t b = operands[1]->GetDataType();
    // Only strings and void are refused. An untyped operand passes, which matters for nested
    // comparisons, since this class gives types to variables, constants and calls but not to
    // operators.
    const auto unfit = [](int32_t type) { return type == DataTypeString || type == DataTypeVoid; };
    if (!unfit(a) && !unfit(b))
        return;
    const std::string& named = LexedTextOf(unfit(a) ? operands[0] : operands[1]);
    const std::string wording = a == DataTypeString || b == DataTypeString ? "语义检查器：字符串型数据（或函数）：{"
                                                                           : "语义检查器：空型数据（或函数）：{";
    StageLog(store).ReportAt(MessageRow::StringInLogic, *node->GetToken(), wording + named + "}" + "参与了逻辑运算",
                             {{"tokenValue", named}});
}

// The order of the tests decides the outcome: void is refused first, even against null, then null
// passes beside the remaining types, and only after that are the two types compared.
void SemanticChecker::CheckRelationalOperands(ISyntaxTreeNode* node)
{
    const std::vector<ISyntaxTreeNode*>& operands = node->GetChildren();
    if (operands.size() < 2)
        return;
    const int32_t a = operands[0]->GetDataType();
    const int32_t b = operands[1]->GetDataType();
    const std::string& left = LexedTextOf(operands[0]);
    const std::string& right = LexedTextOf(operands[1]);
    const StageLog log(store);
    if (a == DataTypeVoid || b == DataTypeVoid) {
        const std::string& named = a == DataTypeVoid ? left : right;
        log.ReportAt(MessageRow::VoidInRelation, *node->GetToken(),
                     "语义检查器：空型数据（或函数）：{" + named + "}参与了关系运算", {{"tokenValue", named}});
        return;
    }
    if (a == DataTypeNull || b == DataTypeNull)
        return;
    const ILanguageDebug::KeywordMap keywords = {
        {"operator", LexedTextOf(node)}, {"tokenValueLeft", left}, {"tokenValueRight", right}};
    if (a != b) {
        // This is asked for unequal types only. DataTypeInt32 against DataTypeUInt16 passes, while
        // DataTypeInt32 against DataTypeBool or DataTypeString is reported.
        const auto comparable = [](int32_t type) {
            return type != DataTypeUnknow && type != DataTypeString && type != DataTypeBool;
        };
        // Numbers and times of different types compare.
        if (comparable(a) && comparable(b))
            return;
        log.ReportAt(MessageRow::Incomparable, *node->GetToken(),
                     "语义检查器：关系运算符左右的数据（或函数）：“" + left + "(" + GetDataTypeName(a) + ")”，“" +
                         right + "(" + GetDataTypeName(b) + ")”无法进行比较",
                     keywords);
        return;
    }
    const std::string& symbol = TextOf(node);
    // Equal types are enough except for strings, which can be tested for equality but not ordered.
    // Assign is accepted beside Equal, as either sign means equality in a condition.
    if (a == DataTypeString && symbol != OperatorSymbols::Equal && symbol != OperatorSymbols::Assign &&
        symbol != OperatorSymbols::NotEqual) {
        const std::string typeName = GetDataTypeName(DataTypeString);
        log.ReportAt(MessageRow::Incomparable, *node->GetToken(),
                     "语义检查器：“" + left + "{" + typeName + "}”，“" + right + "{" + typeName +
                         "}”不支持关系运算符{" + symbol + "}”",
                     keywords);
    }
}

// An assignment has its types checked, the three joining operators pass, and any other symbol,
// such as a comparison, is refused.
void SemanticChecker::CheckResultOperator(ISyntaxTreeNode* node)
{
    const std::string& symbol = TextOf(node);
    if (symbol == OperatorSymbols::Assign) {
        CheckAssignment(node);
    } else if (symbol != OperatorSymbols::Simultaneous && symbol != OperatorSymbols::Otherwise &&
               symbol != OperatorSymbols::And) {
        StageLog(store).ReportAt(MessageRow::OperatorInResult, *node->GetToken(),
                                 "语义检查器：运算符{" + LexedTextOf(node) + "}不应出现在结果中",
                                 {{"tokenValue", symbol}});
    }
}

void SemanticChecker::CheckAssignment(ISyntaxTreeNode* node)
{
    const std::vector<ISyntaxTreeNode*>& operands = node->GetChildren();
    if (operands.size() < 2)
        return;
    const ISyntaxTreeNode* target = operands[0];
    const ISyntaxTreeNode* source = operands[1];
    // The target's type goes first and the source's second, the same order CheckFunctionCall uses
    // for a conversion. A target that fails its own check ends here, so its type is not compared
    // as well.
    if (!CheckAssignmentTarget(target, store) || IsDataTypeAssignable(target->GetDataType(), source->GetDataType()))
        return;
    StageLog(store).ReportAt(MessageRow::IncompatibleAssignment, *node->GetToken(),
                             "语义检查器：" + GetDataTypeName(target->GetDataType()) + "型数据无法被{" +
                                 GetDataTypeName(source->GetDataType()) + "}型数据赋值",
                             {{"tokenValueLeft", LexedTextOf(target)}, {"tokenValueRight", LexedTextOf(source)}});
}
