#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/CFunction.h"
#include "store/MidVariable.h"

// What the classes and objects say every object must have: its variables by
// full name and its functions by full name, in the order of derivation. The
// variable and function tables are accepted against them; they never reach
// the store.
struct DerivedTables {
    using VariableMap = std::map<std::string, std::unique_ptr<MidVariable>>;
    using FunctionMap = std::map<std::string, std::vector<std::unique_ptr<CFunction>>>;

    VariableMap variables;
    FunctionMap functions;
};
