/*
 * Finds an overload by exact signature, with no type conversions, which lets AddFunction recognise
 * a repeated declaration.
 */
#include "store/FindFunctionOverload.h"

CFunction* FindFunctionOverload(const IData::FunctionMap& functions, const std::string& name,
                                const std::vector<CField>& params, const std::string& className)
{
    const auto entry = functions.find(name);
    if (entry == functions.end())
        return nullptr;
    for (ICFunction* overload : entry->second) {
        CFunction* function = dynamic_cast<CFunction*>(overload);
        // The sizes must agree before the loop below indexes both lists. Two empty lists skip that
        // loop and count as equal.
        if (function == nullptr || function->params.size() != params.size() || function->className != className)
            continue;
        bool sameTypes = true;
        for (std::size_t i = 0; i < params.size() && sameTypes; ++i)
            sameTypes = function->params[i].dataTypeId == params[i].dataTypeId;
        if (sameTypes)
            return function;
    }
    return nullptr;
}
