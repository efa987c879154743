#pragma once

#include <string>

// name, one blank, value: the plain form of a labelled debug line.
std::string JoinWithBlank(const std::string& name, const std::string& value);
