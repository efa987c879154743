#pragma once

#include "ProjectBuilder.h"

// An event-execution project (file type 2) for the semantic check and the
// target code: global variables of several types, one with a value range
// and one with an enumeration, a fixed value, and functions that return
// nothing, a bool, a text and a number, two of them overloaded. Statement 1
// is there for the logic map.
namespace check {

inline project::ProjectBuilder Builder()
{
    using namespace project;
    ProjectBuilder builder;
    builder
        .Variables({VariableRow(-1, "x", "1", "int8").Set("valueDescription", "[0,2]"),
                    VariableRow(-1, "mode", "2", "int32").Set("valueDescription", "[home=0,away=1]"),
                    VariableRow(-1, "name", "3", "string", "none"),
                    VariableRow(-1, "flag", "4", "bool", "false").Set("eventType", 1), VariableRow(-1, "counter", "5"),
                    VariableRow(-1, "level", "6", "uint8"), VariableRow(-3, "LIMIT", "7", "int32", "100")})
        .Functions({FunctionRow(-1, "-1", "ping", "f1"), FunctionRow(-1, "-1", "ready", "f2", "bool"),
                    FunctionRow(-1, "-1", "title", "f3", "string"),
                    FunctionRow(-1, "-1", "dim", "f4", "void", {ParamRow("uint8")}),
                    FunctionRow(-1, "-1", "dim", "f5", "void", {ParamRow("uint8"), ParamRow("uint16")}),
                    FunctionRow(-1, "-1", "scale", "f6", "int32", {ParamRow("int32")}),
                    FunctionRow(-1, "-1", "pick", "f7", "void", {ParamRow("uint8")}),
                    FunctionRow(-1, "-1", "pick", "f8", "void", {ParamRow("int32")})})
        .Statements({{1, "flag==1@counter=1"}})
        .Configure(BasicConfiguration("2"));
    return builder;
}

}  // namespace check
