#pragma once

#include <string>
#include <vector>

#include "model/CFunction.h"
#include "store/IData.h"

// The first overload filed under `name` (exactly) that has the parameters'
// data types in order and the class name `className` (exactly); null when
// there is none.
CFunction* FindFunctionOverload(const IData::FunctionMap& functions, const std::string& name,
                                const std::vector<CField>& params, const std::string& className);
