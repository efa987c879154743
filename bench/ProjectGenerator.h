#pragma once

#include <string>

// A synthetic project (UTF-8 JSON) of `statements` statements over matching
// objects, variables and functions: one light (switch, level, a function
// dim with two overloads) and one sensor (motion) per ten statements, every
// derived variable in the variable table, each statement testing a sensor
// and a light and acting on the light. It loads without messages.
std::string GenerateProject(int statements);
