/*
 * Checks how Data picks an overload of a function, once from a plain list of argument type ids
 * (MatchFunctionOverload) and once from a call node in a syntax tree (CheckFunctionOverload).
 * OverloadStore turns short parameter lists into registered functions whose ids follow
 * registration order, so a table row can name its expected winner by index. Rows with -1 also give
 * the error expected in the store's log. The two lookups rank candidates differently, so the same
 * types can succeed in one and be ambiguous in the other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../compiler/TreeBuilder.h"
#include "Messages.h"
#include "model/CFunction.h"
#include "model/DataTypeFunctions.h"
#include "store/Data.h"

namespace {

// The description is the raw constraint text, such as "[10,20]" for a range or "[off=0,on=1]" for
// an enumeration; an empty one leaves the parameter limited by its type alone.
struct Parameter {
    int32_t type;
    std::string description;
};

class OverloadStore {
public:
    OverloadStore() { store.GetLanguageDebug()->SetOutputCallback(nullptr); }

    // Registers an overload of f; its id is its registration number.
    void Add(const std::vector<Parameter>& parameters)
    {
        std::vector<CField> fields;
        for (const Parameter& parameter : parameters) {
            CField field;
            field.dataTypeId = parameter.type;
            field.dataType = GetDataTypeName(parameter.type);
            field.valueDescription = parameter.description;
            // Takes no arguments and works on the field itself, so valueDescription has to be
            // filled in first.
            field.ParseValueDescription();
            fields.push_back(field);
        }
        // Indexing creates the "f" entry on the first Add. A store that never had an Add therefore
        // has no entry at all, which is a different case from an entry with an empty list.
        std::vector<ICFunction*>& overloads = store.GetFunctions()["f"];
        // The size is read before the push_back below, so the id equals the index: 0 for the first
        // overload, 1 for the second.
        auto* function = new CFunction("f", static_cast<int32_t>(overloads.size()), DataTypeVoid, fields);
        function->fullName = "f";
        overloads.push_back(function);
    }

    // The id of the chosen overload, -1 for none.
    static int32_t IdOf(const ICFunction* function) { return function == nullptr ? -1 : function->GetId(); }

    LanguageDebug& log() { return *store.GetLanguageDebug(); }

    Data store;
};

// Overloads and arguments are bare type ids here. The chosen value is an index into overloads, and
// message is read just for rows that expect -1.
struct MatchCase {
    const char* name;
    std::vector<std::vector<int32_t>> overloads;
    std::vector<int> arguments;
    int32_t chosen;  // -1: none, then the message
    ExpectedMessage message;
};

// Exact parameters beat widened ones: for arguments (3, 7), overload (7, 7) widens the first while
// (3, 7) widens none, so index 1 wins. On a tie the earlier registration wins. When nothing fits,
// the error names the nearest candidate: for (3, 3), overload (2, 2) accepts neither argument but
// (7, 2) accepts the first, so f(int32,bool) is reported.
TEST(MatchFunctionOverload, ChoosesTheCheapestOverloadOrReportsWhyThereIsNone)
{
    const MatchCase cases[] = {
        {"exact beats widening", {{7}, {3}}, {3}, 1, {}},
        {"first of equal widenings", {{5}, {7}}, {3}, 0, {}},
        {"fewer widenings win", {{7, 7}, {3, 7}}, {3, 7}, 1, {}},
        {"null fits a string", {{14}}, {16}, 0, {}},
        {"null fits a bool", {{2}}, {16}, 0, {}},
        {"bool only as bool",
         {{7}},
         {2},
         -1,
         {5420, "函数f(bool)与最匹配的函数重载f(int32)不兼容!", {{"functionFullName", "f(bool)"}}}},
        {"no narrowing",
         {{3}},
         {7},
         -1,
         {5420, "函数f(int32)与最匹配的函数重载f(int8)不兼容!", {{"functionFullName", "f(int32)"}}}},
        {"closest names the most accepted parameters",
         {{2, 2}, {7, 2}},
         {3, 3},
         -1,
         {5420, "函数f(int8,int8)与最匹配的函数重载f(int32,bool)不兼容!", {{"functionFullName", "f(int8,int8)"}}}},
        {"no overload of that arity",
         {{3}, {3, 3, 3}},
         {3, 3},
         -1,
         {5420, "函数f没有任何采取2个参数的重载!", {{"functionFullName", "f"}}}},
        {"no overloads at all", {}, {}, -1, {5420, "函数表中无法找到函数{f()}", {{"functionFullName", "f()"}}}},
    };
    for (const MatchCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A new store per row restarts the ids at 0 and keeps one row's messages out of the next
        // row's log.
        OverloadStore functions;
        for (const std::vector<int32_t>& types : test.overloads) {
            std::vector<Parameter> parameters;
            for (int32_t type : types)
                parameters.push_back({type, ""});
            functions.Add(parameters);
        }
        const int32_t chosen = OverloadStore::IdOf(functions.store.MatchFunctionOverload("f", test.arguments));
        EXPECT_EQ(chosen, test.chosen);
        // Branches on the expected value, not the result, so after a wrong choice the log is still
        // compared with what the row asked for.
        if (test.chosen < 0)
            ExpectOnlyError(functions.log(), test.message);
        else
            EXPECT_TRUE(MessagesAt(functions.log(), ErrorLevel).empty());
    }
}

TEST(MatchFunctionOverload, ReportsAnEntryWithoutOverloadsByItsArity)
{
    OverloadStore functions;
    // The bare index expression is there for its side effect: it inserts "f" with an empty list.
    // The lookup then finds the name and complains about the arity, whereas with no entry it
    // reports that the function is not in the table.
    functions.store.GetFunctions()["f"];
    EXPECT_EQ(functions.store.MatchFunctionOverload("f", {7}), nullptr);
    ExpectOnlyError(functions.log(), {5420, "函数f没有任何采取1个参数的重载!", {{"functionFullName", "f"}}});
}

// An argument node: its text, token kind and data type.
struct Argument {
    std::string text;
    int32_t kind;
    int32_t type;
    int32_t conversion = 0;  // explicit conversion's target type, 0 for none
};

// Builds the call to f with one child per argument, in order. Callers hand the returned root to
// tree::Owned.
ISyntaxTreeNode* MakeCall(const std::vector<Argument>& arguments)
{
    std::vector<ISyntaxTreeNode*> nodes;
    for (const Argument& argument : arguments) {
        ISyntaxTreeNode* node = tree::Node(argument.text, argument.kind);
        node->SetDataType(argument.type);
        // The node itself goes into the call whatever tree::Converted returns, so the conversion
        // has to be recorded on that node.
        if (argument.conversion != 0)
            tree::Converted(argument.conversion, node);
        nodes.push_back(node);
    }
    return tree::Call("f", nodes);
}

// Unlike MatchCase, parameters carry descriptions and arguments carry text, because a constant is
// judged by its value as well as its type.
struct CheckCase {
    const char* name;
    std::vector<std::vector<Parameter>> overloads;
    std::vector<Argument> arguments;
    int32_t chosen;
    ExpectedMessage message;
};

// Constants may fit a smaller type if their value does: 5 is accepted by int8 and by [1,20], but
// not by [10,20], and 300 exceeds int8's 127. Variables may only widen, and there is no first-wins
// rule: a variable of type 3 against overloads 5 and 7 gives error 5421, where
// MatchFunctionOverload picks index 0. An exact type settles it, and an explicit conversion counts
// as the argument's type.
TEST(CheckFunctionOverload, ChoosesTheOneCompatibleOverloadOrTheExactOne)
{
    const Argument five{"5", TokenConstant, 4};
    const CheckCase cases[] = {
        {"integer constant prefers int32", {{{12, ""}}, {{7, ""}}}, {five}, 1, {}},
        {"decimal constant prefers float", {{{12, ""}}, {{11, ""}}}, {{"1.5", TokenConstant, 11}}, 1, {}},
        {"constant converted to the parameter", {{{3, ""}}}, {five}, 0, {}},
        {"constant outside the range",
         {{{4, "[10,20]"}}},
         {five},
         -1,
         {5420, "函数{ f }没有任何与{  f( 5) }兼容的重载!", {{"functionFullName", "f"}}, 1, 0}},
        {"constant inside the range", {{{4, "[1,20]"}}}, {five}, 0, {}},
        {"constant that does not fit the type",
         {{{3, ""}}},
         {{"300", TokenConstant, 6}},
         -1,
         {5420, "函数{ f }没有任何与{  f( 300) }兼容的重载!", {{"functionFullName", "f"}}, 1, 0}},
        {"widening a variable is ambiguous",
         {{{5, ""}}, {{7, ""}}},
         {{"v", TokenNamedValue, 3}},
         -1,
         {5421, "有多个重载函数{ f }实例与函数{  f( v) }参数列表匹配", {{"functionFullName", "f"}}, 1, 0}},
        {"variable of an exact type", {{{5, ""}}, {{3, ""}}}, {{"v", TokenNamedValue, 3}}, 1, {}},
        {"explicit conversion decides", {{{9, ""}}, {{7, ""}}}, {{"v", TokenNamedValue, 5, 7}}, 1, {}},
        {"variable never narrows",
         {{{3, ""}}},
         {{"v", TokenNamedValue, 7}},
         -1,
         {5420, "函数{ f }没有任何与{  f( v) }兼容的重载!", {{"functionFullName", "f"}}, 1, 0}},
        {"bool from a constant text", {{{2, ""}}}, {{"1", TokenConstant, 4}}, 0, {}},
        {"bool not from a number variable",
         {{{2, ""}}},
         {{"v", TokenNamedValue, 4}},
         -1,
         {5420, "函数{ f }没有任何与{  f( v) }兼容的重载!", {{"functionFullName", "f"}}, 1, 0}},
        {"string only from a string", {{{14, ""}}}, {{"\"a\"", TokenConstant, 14}}, 0, {}},
        {"null fits anything",
         {{{14, ""}, {7, "[1,2]"}}},
         {{"null", TokenConstant, 16}, {"null", TokenConstant, 16}},
         0,
         {}},
    };
    for (const CheckCase& test : cases) {
        SCOPED_TRACE(test.name);
        OverloadStore functions;
        for (const std::vector<Parameter>& parameters : test.overloads)
            functions.Add(parameters);
        tree::Owned call(MakeCall(test.arguments));
        EXPECT_EQ(OverloadStore::IdOf(functions.store.CheckFunctionOverload("f", call.get())), test.chosen);
        if (test.chosen < 0)
            ExpectOnlyError(functions.log(), test.message);
        else
            EXPECT_TRUE(MessagesAt(functions.log(), ErrorLevel).empty());
    }
}

// A variable (or a call) of the parameter's own type is not measured against
// the parameter's description by its name: neither a range without 0 refuses
// it nor an enumeration rewrites it into a constant.
TEST(CheckFunctionOverload, NeverJudgesAVariableByTheTextOfItsName)
{
    OverloadStore ranged;
    ranged.Add({{4, "[1,10]"}});
    tree::Owned rangedCall(MakeCall({{"level", TokenNamedValue, 4}}));
    EXPECT_EQ(OverloadStore::IdOf(ranged.store.CheckFunctionOverload("f", rangedCall.get())), 0);

    OverloadStore enumerated;
    enumerated.Add({{4, "[off=0,on=1]"}});
    // The variable is deliberately named like an enumeration key; mapping it by text would turn
    // the token into the constant 1.
    tree::Owned variableCall(MakeCall({{"on", TokenNamedValue, 4}}));
    EXPECT_EQ(OverloadStore::IdOf(enumerated.store.CheckFunctionOverload("f", variableCall.get())), 0);
    // Read from the same tree after the check, so a token rewritten in place would show up here.
    const IToken* token = variableCall->GetChildren()[0]->GetToken();
    EXPECT_EQ(token->GetText(), "on");
    EXPECT_EQ(token->GetKind(), TokenNamedValue);

    // Reuses the store with the range [1,10], so the error check on that log below covers both the
    // variable and the nested call.
    tree::Owned nestedCall(MakeCall({{"g", TokenFunction, 4}}));
    EXPECT_EQ(OverloadStore::IdOf(ranged.store.CheckFunctionOverload("f", nestedCall.get())), 0);
    EXPECT_TRUE(MessagesAt(ranged.log(), ErrorLevel).empty());
    EXPECT_TRUE(MessagesAt(enumerated.log(), ErrorLevel).empty());
}

TEST(CheckFunctionOverload, MapsAnEnumeratedConstantAndReportsAnUnknownName)
{
    OverloadStore functions;
    functions.Add({{4, "[off=0,on=1]"}});
    // The argument is the enumeration's value 1, not its key "on", and is accepted as it stands.
    tree::Owned call(MakeCall({{"1", TokenConstant, 4}}));
    EXPECT_EQ(OverloadStore::IdOf(functions.store.CheckFunctionOverload("f", call.get())), 0);

    // No g is registered, so the lookup fails on the name itself. The store is shared with the
    // call above, whose success must have logged no error for the final expectation to hold.
    tree::Owned unknown(tree::Call("g", {tree::Const("1")}));
    EXPECT_EQ(functions.store.CheckFunctionOverload("g", unknown.get()), nullptr);
    ExpectOnlyError(functions.log(), {5420, "无法找到该函数 g( 1)", {{"functionFullName", "g"}}, 1, 0});
}

}  // namespace
