#pragma once

#include <string>

// A synthetic project (UTF-8 JSON) of `statements` statements over matching
// objects, variables and functions: one light (switch, level, a function
// dim with two overloads) and one sensor (motion) per ten statements, a
// global variable with an enumeration, every derived variable in the
// variable table. The statements cycle through a few forms testing a
// sensor, a light, the enumeration, weekdays and times of day, and acting
// on the light. It loads and compiles without messages.
std::string GenerateProject(int statements);
