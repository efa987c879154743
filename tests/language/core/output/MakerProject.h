#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "compiler/SyntaxTreeNode.h"
#include "driver/BackEnd.h"
#include "model/ICFunction.h"
#include "store/Data.h"
#include "store/IMidVariable.h"

// Projects for the file makers: an event-execution project (file type 2)
// with two lamps and a sensor, compiled through the back end.
namespace maker {

// Event types: lamp1.on 1, sensor.motion 1, sensor.temp 2; the others 0.
// "vm" is a variable of the virtual machine, "MAX" a named constant.
inline std::vector<project::Json> Variables(bool withVmVariable)
{
    using namespace project;
    const auto event = [](Json row, int type) { return row.Set("eventType", type); };
    std::vector<Json> rows = {event(VariableRow(0, "lamp1.on", "10", "bool", "false"), 1),
                              VariableRow(0, "lamp1.level", "11", "uint8"),
                              VariableRow(1, "lamp2.on", "12", "bool", "false"),
                              VariableRow(1, "lamp2.level", "13", "uint8"),
                              event(VariableRow(2, "sensor.motion", "14", "bool", "false"), 1),
                              event(VariableRow(2, "sensor.temp", "15", "int16"), 2),
                              VariableRow(-1, "counter", "16"),
                              VariableRow(-3, "MAX", "18", "int32", "100")};
    if (withVmVariable)
        rows.push_back(VariableRow(-2, "vm", "17"));
    return rows;
}

inline project::ProjectBuilder Builder(const std::string& vmFileType = "2")
{
    using namespace project;
    const std::vector<Json> delayParams = {ParamRow("int32"), ParamRow("uint32"), ParamRow("string"),
                                           ParamRow("string"), ParamRow("string")};
    ProjectBuilder builder;
    builder
        .Classes({ClassRow(0, "Lamp", "", {FieldRow("on", "bool"), FieldRow("level", "uint8")}),
                  ClassRow(1, "Sensor", "", {FieldRow("motion", "bool"), FieldRow("temp", "int16")})})
        .Objects({ObjectRow(0, "lamp1", "Lamp"), ObjectRow(1, "lamp2", "Lamp"), ObjectRow(2, "sensor", "Sensor")})
        .Variables(Variables(true))
        .Functions({FunctionRow(0, "Lamp", "lamp1.dim", "20", "void", {ParamRow("uint8")}),
                    FunctionRow(1, "Lamp", "lamp2.dim", "21", "void", {ParamRow("uint8")}),
                    FunctionRow(-1, "-1", "notify", "22", "void", {ParamRow("string")}),
                    FunctionRow(-1, "-1", "notify", "23", "void", {ParamRow("string"), ParamRow("uint8")}),
                    FunctionRow(-2, "-2", "Beep", "1", "void"),
                    FunctionRow(-2, "-2", "Delay", "108", "void", delayParams)})
        .Statements()
        .Configure(BasicConfiguration(vmFileType))
        .Configure("SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer,"
                                       "DelaySemanticAnalyzer");
    return builder;
}

// The project as a micro-kernel file (type 4) admits it: no variable of the
// virtual machine, and only the generators of constants, functions and
// variables.
inline project::ProjectBuilder MiniCoreBuilder()
{
    project::ProjectBuilder builder = Builder("4");
    builder.Variables(Variables(false))
        .Configure("SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer");
    return builder;
}

// The phrase that delays the statement by that many seconds, as it stands in
// a project's JSON text: its quotes escaped once, or twice for a phrase that
// itself stands in a delayed statement (`inner`).
inline std::string DelayPhrase(int seconds, const std::string& statement, bool inner = false)
{
    const std::string quote = inner ? "\\\\\\\"" : "\\\"";
    return "延时" + std::to_string(seconds) + "秒后(1," + quote + statement + quote + ")";
}

// The builder with these statements, numbered from 1.
inline project::ProjectBuilder WithStatements(const std::vector<std::string>& texts,
                                              project::ProjectBuilder builder = Builder())
{
    int no = 0;
    for (const std::string& text : texts)
        builder.Statement(++no, text);
    return builder;
}

// A project loaded and compiled through the back end, with its compiled
// statements, which it deletes.
class Compiled {
public:
    explicit Compiled(const project::ProjectBuilder& builder) : store(std::make_unique<Data>(builder.Text()))
    {
        store->GetLanguageDebug()->SetOutputCallback(nullptr);
        EXPECT_EQ(ErrorSummary(*store->GetLanguageDebug()), "");
        trees = RunBackEnd(store.get());
        EXPECT_EQ(ErrorSummary(*store->GetLanguageDebug()), "");
    }

    LanguageDebug& Log() const { return *store->GetLanguageDebug(); }

    int32_t VariableId(const std::string& name) const { return store->GetVariableByName(name)->GetId(); }

    // The id of the overload of that full name with that many parameters.
    int32_t FunctionId(const std::string& fullName, std::size_t params) const
    {
        for (ICFunction* overload : store->GetFunctions().at(fullName)) {
            if (overload->GetParamTypes().size() == params)
                return overload->GetId();
        }
        ADD_FAILURE() << "no overload of " << fullName;
        return -1;
    }

    std::unique_ptr<Data> store;
    StatementList trees;
};

}  // namespace maker
