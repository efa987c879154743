/*
 * Joins in the given order and keeps duplicates; an empty vector gives an empty string.
 */
#include "store/TypeNameList.h"

#include "model/DataTypeFunctions.h"

std::string JoinTypeNames(const std::vector<int32_t>& types)
{
    std::string names;
    for (std::size_t i = 0; i < types.size(); ++i)
        names += (i == 0 ? "" : ",") + GetDataTypeName(types[i]);
    return names;
}
