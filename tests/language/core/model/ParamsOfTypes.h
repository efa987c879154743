#pragma once

#include <cstdint>
#include <vector>

#include "model/CField.h"
#include "model/DataTypeFunctions.h"

// Parameters of the given data types, each typed by its name only.
inline std::vector<CField> Params(const std::vector<int32_t>& types)
{
    std::vector<CField> params;
    for (int32_t type : types) {
        CField param;
        param.dataTypeId = type;
        param.dataType = GetDataTypeName(type);
        params.push_back(param);
    }
    return params;
}
