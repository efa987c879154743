/*
 * Resolves a function call to one overload out of m_functions, the table that lists the overloads
 * under each full name. MatchFunctionOverload knows only the argument types: it adds up a cost per
 * parameter and takes the cheapest overload. CheckFunctionOverload has the call's syntax tree, so
 * it can judge constants by their text; it keeps the overloads that accept the arguments and, when
 * several remain, asks for an exact match. Both report through StageLog and return null when no
 * overload is chosen.
 */
#include <cstdint>
#include <limits>

#include "compiler/ISyntaxTreeNode.h"
#include "compiler/ISyntaxTreeVistor.h"
#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "model/MessageCodeTable.h"
#include "store/Data.h"
#include "store/StageLog.h"
#include "store/TypeNameList.h"

namespace {

constexpr int32_t Rejected = -1;

// Depends on the order of the type numbers: a type added between DataTypeInt8 and DataTypeTime32
// counts as scalar at once.
bool IsScalarType(int32_t type) { return type >= DataTypeInt8 && type <= DataTypeTime32; }

// What one parameter costs an argument of the given type: 0 as it is, 1 with
// a widening, Rejected when the argument does not fit.
int32_t ScoreArgument(int32_t argument, int32_t parameter)
{
    // Null costs nothing for any parameter, so the other arguments decide between the overloads.
    if (argument == DataTypeNull)
        return 0;
    if (parameter == DataTypeBool || parameter == DataTypeString)
        return argument == parameter ? 0 : Rejected;
    if (!IsScalarType(parameter) || !IsScalarType(argument))
        return Rejected;
    if (argument == parameter)
        return 0;
    // The target type comes first and the source type second; swapping them would accept
    // narrowings instead.
    return IsDataTypeAssignable(parameter, argument) ? 1 : Rejected;
}

// The total stays Rejected unless all parameters accept their argument; the accepted count is used
// only to name the closest overload in a message.
struct OverloadScore {
    int32_t total = Rejected;
    std::size_t accepted = 0;  // parameters accepted before the first rejection
};

OverloadScore ScoreOverload(const std::vector<int32_t>& parameters, const std::vector<int>& arguments)
{
    OverloadScore score;
    // A wrong arity leaves accepted at 0, just like a rejected first argument, so the caller
    // compares the sizes itself.
    if (parameters.size() != arguments.size())
        return score;
    int32_t total = 0;
    // One exact and one widened argument give total 1. If the second is rejected instead, total
    // stays Rejected and accepted is 1.
    for (; score.accepted < parameters.size(); ++score.accepted) {
        const int32_t cost = ScoreArgument(arguments[score.accepted], parameters[score.accepted]);
        if (cost == Rejected)
            return score;
        total += cost;
    }
    score.total = total;
    return score;
}

bool IsConstant(ISyntaxTreeNode* node) { return node->GetToken()->GetKind() == TokenConstant; }

// Only the success flag matters here; the converted value is dropped.
bool ConvertsTo(const std::string& text, int32_t type)
{
    bool ok = false;
    ConvertTextToBasicData(text, type, &ok);
    return ok;
}

// Whether the argument node fits the parameter. Only a constant is measured
// against the parameter's value description: a variable or a call of the
// parameter's type is never judged by its name.
bool AcceptsArgument(ISyntaxTreeNode* argument, int32_t parameterType, const CField* parameter)
{
    const int32_t type = argument->GetDataType();
    if (type == DataTypeNull)
        return true;
    if (parameterType == DataTypeString)
        return type == DataTypeString;
    IToken* token = argument->GetToken();
    // A constant is judged by its text whatever its own type is, while a variable or call must
    // already be bool.
    if (parameterType == DataTypeBool)
        return IsConstant(argument) ? ConvertsTo(token->GetText(), DataTypeBool) : type == DataTypeBool;
    if (!IsScalarType(parameterType) || !IsScalarType(type))
        return false;
    const bool constant = IsConstant(argument);
    // A null parameter means there is no value description to hold the constant against, so the
    // type alone decides.
    const auto passesDescription = [&] { return parameter == nullptr || parameter->CheckValue(token); };
    if (type == parameterType)
        return !constant || passesDescription();
    // Variables, calls and constants flagged with a type conversion go by type alone, so their
    // text is not read.
    if (!constant || argument->GetTypeConvFlag()->GetFlag())
        return IsDataTypeAssignable(parameterType, type);
    // A plain constant of another type fits when its text converts, even if its own type would not
    // be assignable to the parameter.
    return ConvertsTo(token->GetText(), parameterType) && passesDescription();
}

// The type an argument stands for when several overloads fit.
int32_t EffectiveType(ISyntaxTreeNode* argument)
{
    const IStrongTypeConvFlag* conversion = argument->GetTypeConvFlag();
    if (conversion->GetFlag())
        return conversion->GetDataType();
    const int32_t type = argument->GetDataType();
    // The width a number constant was given is ignored: integers count as Int32, and Float and
    // Double both count as Float. Of f(Int8) and f(Int32), an unflagged integer constant therefore
    // picks the second.
    if (IsConstant(argument) && type >= DataTypeInt8 && type <= DataTypeDouble)
        return type == DataTypeFloat || type == DataTypeDouble ? DataTypeFloat : DataTypeInt32;
    return type;
}

bool IsCompatible(ICFunction* overload, const std::vector<ISyntaxTreeNode*>& arguments)
{
    const std::vector<int32_t> parameters = overload->GetParamTypes();
    if (parameters.size() != arguments.size())
        return false;
    // Only a CFunction offers its parameter descriptions. Its params must run parallel to
    // GetParamTypes, since the index is checked against the latter alone.
    const auto* function = dynamic_cast<const CFunction*>(overload);
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const CField* parameter = function == nullptr ? nullptr : &function->params[i];
        if (!AcceptsArgument(arguments[i], parameters[i], parameter))
            return false;
    }
    return true;
}

// Compares no sizes, so it may only be given overloads that IsCompatible has accepted.
bool MatchesExactly(ICFunction* overload, const std::vector<ISyntaxTreeNode*>& arguments)
{
    const std::vector<int32_t> parameters = overload->GetParamTypes();
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (parameters[i] != EffectiveType(arguments[i]))
            return false;
    }
    return true;
}

}  // namespace

ICFunction* Data::MatchFunctionOverload(std::string fullName, std::vector<int> argTypes)
{
    const std::string signature = fullName + "(" +
                                  JoinTypeNames(std::vector<int32_t>(argTypes.begin(), argTypes.end())) + ")";
    const auto entry = m_functions.find(fullName);
    if (entry == m_functions.end()) {
        StageLog(this).Report(MessageRow::IncompatibleFunction, "函数表中无法找到函数{" + signature + "}",
                              {{"functionFullName", signature}});
        return nullptr;
    }

    ICFunction* best = nullptr;
    uint32_t bestTotal = std::numeric_limits<uint32_t>::max();
    ICFunction* closest = nullptr;  // of the right arity, accepting the most parameters
    std::size_t closestAccepted = 0;
    for (ICFunction* overload : entry->second) {
        const std::vector<int32_t> parameters = overload->GetParamTypes();
        const OverloadScore score = ScoreOverload(parameters, argTypes);
        // The strict comparison lets the overload filed first win a tie. If two overloads each
        // cost 1, the earlier is returned and no ambiguity is reported, unlike in
        // CheckFunctionOverload.
        if (score.total != Rejected && static_cast<uint32_t>(score.total) < bestTotal) {
            best = overload;
            bestTotal = static_cast<uint32_t>(score.total);
        }
        // The null test lets an overload of the right arity become closest even when it rejects
        // the first argument.
        if (parameters.size() == argTypes.size() && (closest == nullptr || score.accepted > closestAccepted)) {
            closest = overload;
            closestAccepted = score.accepted;
        }
    }
    if (best != nullptr)
        return best;

    // No closest overload means none has this number of parameters, so the message gives the count
    // instead of a signature to compare with.
    if (closest == nullptr) {
        StageLog(this).Report(MessageRow::IncompatibleFunction,
                              "函数" + fullName + "没有任何采取" + std::to_string(argTypes.size()) + "个参数的重载!",
                              {{"functionFullName", fullName}});
    } else {
        StageLog(this).Report(MessageRow::IncompatibleFunction,
                              "函数" + signature + "与最匹配的函数重载" + fullName + "(" +
                                  JoinTypeNames(closest->GetParamTypes()) + ")" + "不兼容!",
                              {{"functionFullName", signature}});
    }
    return nullptr;
}

ICFunction* Data::CheckFunctionOverload(std::string fullName, ISyntaxTreeNode* call)
{
    const IToken* token = call->GetToken();
    const std::string callText = m_visitor->ToInfixString(call);
    const ILanguageDebug::KeywordMap keywords = {{"functionFullName", fullName}};
    const auto report = [&](int index, const std::string& text) {
        StageLog(this).ReportAt(index, *token, text, keywords);
    };

    const auto entry = m_functions.find(fullName);
    if (entry == m_functions.end()) {
        report(MessageRow::IncompatibleFunction, "无法找到该函数" + callText);
        return nullptr;
    }
    const std::vector<ISyntaxTreeNode*>& arguments = call->GetChildren();
    std::vector<ICFunction*> compatible;
    for (ICFunction* overload : entry->second) {
        if (IsCompatible(overload, arguments))
            compatible.push_back(overload);
    }
    if (compatible.empty()) {
        report(MessageRow::IncompatibleFunction, "函数{ " + fullName + " }没有任何与{ " + callText + " }兼容的重载!");
        return nullptr;
    }
    // A sole candidate is taken even when its arguments need widening; exactness matters only
    // between several.
    if (compatible.size() == 1)
        return compatible.front();
    // Returns the first exact match in table order. If each candidate needs a conversion for some
    // argument, none is preferred and the call is reported as ambiguous.
    for (ICFunction* overload : compatible) {
        if (MatchesExactly(overload, arguments))
            return overload;
    }
    report(MessageRow::AmbiguousFunction,
           "有多个重载函数{ " + fullName + " }实例与函数{ " + callText + " }参数列表匹配");
    return nullptr;
}
