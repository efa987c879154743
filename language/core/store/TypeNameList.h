#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The names of the data types, joined by ",".
std::string JoinTypeNames(const std::vector<int32_t>& types);
