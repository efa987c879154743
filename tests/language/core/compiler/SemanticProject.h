#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "TreeBuilder.h"
#include "compiler/Lexer.h"
#include "compiler/Parser.h"
#include "model/ILogic.h"
#include "store/Data.h"
#include "store/IMidVariable.h"

// A state-machine project (file type 0) for the semantic analysis: two lamps
// that share their member names, a sensor, a named constant, the built-in
// functions the analysis checks, a planar table, and statements related to
// their objects. Table "T1" holds the ordinary statements 1 to 4, table "T2"
// the execution sequence statement 5 (state -1). A test configures or
// restates the builder before loading it.
namespace semantic {

inline project::ProjectBuilder Builder()
{
    using namespace project;
    const auto state = [](int no, int tableNo, int status) {
        return StateRow(no, tableNo, status, 0, -1).Set("trueSequence", "").Set("falseSequence", "");
    };
    const std::vector<Json> cellArguments = {ParamRow("string"), ParamRow("int32"), ParamRow("int32")};
    ProjectBuilder builder;
    builder
        .Classes({ClassRow(0, "Lamp", "", {FieldRow("on", "bool"), FieldRow("level", "uint8")}),
                  ClassRow(1, "Sensor", "", {FieldRow("motion", "bool")})})
        .Objects({ObjectRow(0, "lamp1", "Lamp"), ObjectRow(1, "lamp2", "Lamp"), ObjectRow(2, "sensor", "Sensor")})
        .Variables({VariableRow(0, "lamp1.on", "10", "bool", "false"), VariableRow(0, "lamp1.level", "11", "uint8"),
                    VariableRow(1, "lamp2.on", "12", "bool", "false"), VariableRow(1, "lamp2.level", "13", "uint8"),
                    VariableRow(2, "sensor.motion", "14", "bool", "false").Set("eventType", 1),
                    VariableRow(-1, "counter", "15"), VariableRow(-3, "MAX", "16", "int32", "100")})
        .Functions({FunctionRow(0, "Lamp", "lamp1.dim", "20", "void", {ParamRow("uint8")}),
                    FunctionRow(1, "Lamp", "lamp2.dim", "21", "void", {ParamRow("uint8")}),
                    FunctionRow(-1, "-1", "notify", "22", "void", {ParamRow("string")}),
                    FunctionRow(-1, "-1", "notify", "23", "void", {ParamRow("string"), ParamRow("uint8")}),
                    FunctionRow(-2, "-2", "ResetVar", "1", "void", {ParamRow("uint16"), ParamRow("string")}),
                    FunctionRow(-2, "-2", "GetTableCell", "2", "string", cellArguments),
                    FunctionRow(-2, "-2", "Go", "3", "void", cellArguments)})
        .StateTable("T1", {state(1, 0, 0), state(2, 0, 0), state(3, 0, 0), state(4, 0, 0)})
        .StateTable("T2", {state(5, 1, -1)})
        .Statements({{1, "sensor.motion==1@lamp1.on=1"},
                     {2, "sensor.motion==1@lamp2.on=1"},
                     {3, "sensor.motion==0@lamp1.on=0"},
                     {4, "counter==1@counter=2"},
                     {5, "3@counter=3"}})
        .PlanarTables({PlanarTableRow("grid", {{{"a", "1"}, {"b", "2"}}, {{"a", "3"}, {"b", "4"}}})})
        .Configure(BasicConfiguration("0"))
        .Relate(1, {"lamp1", "sensor"})
        .Relate(2, {"lamp2"})
        .Relate(4, {"lamp1", "lamp1"})
        .Relate(5, {"sensor"})
        .Relate(6, {"lamp2", "sensor", "lamp1"})
        .Group("appParameterDataLc", Json::EmptyObject().Set("name", "x"));
    return builder;
}

// The project loaded into a store, with a lexer and parser on it for
// statement texts.
class Project {
public:
    explicit Project(const project::ProjectBuilder& builder = Builder())
        : store(std::make_unique<Data>(builder.Text())), lexer(store.get()), parser(store.get())
    {
        lexer.logTokens = false;
        store->GetLanguageDebug()->SetOutputCallback(nullptr);
    }

    const std::vector<CompileMessageInfo>& Errors() const { return MessagesAt(*store->GetLanguageDebug(), ErrorLevel); }

    // The tree of a statement text lexed as statement `rowNo`; null after a
    // reported error.
    ISyntaxTreeNode* Parse(const std::string& text, int32_t rowNo = 1)
    {
        TokenList tokens;
        lexer.LexStatement(text, rowNo, rowNo, std::nullopt, tokens, nullptr);
        ISyntaxTreeNode* root = parser.Parse(tokens);
        for (IToken* token : tokens)
            delete token;
        return root;
    }

    // A lone word as a leaf under a call node, the way an argument reaches
    // a generator; statement `rowNo`.
    tree::Owned Argument(const std::string& word, int32_t rowNo = 1, int32_t kind = TokenUnknown)
    {
        ISyntaxTreeNode* call = newSyntaxTreeNode(new Token("notify", 0, rowNo, rowNo, TokenFunction), nullptr);
        call->AddChild(newSyntaxTreeNode(new Token(word, 0, rowNo, rowNo, kind), nullptr));
        return tree::Owned(call);
    }

    std::unique_ptr<Data> store;
    Lexer lexer;
    Parser parser;
};

}  // namespace semantic
