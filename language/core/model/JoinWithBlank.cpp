/*
 * Joins two texts around one blank, reserving the exact final length first.
 */
#include "model/JoinWithBlank.h"

std::string JoinWithBlank(const std::string& name, const std::string& value)
{
    std::string text;
    text.reserve(name.size() + 1 + value.size());
    text.append(name).append(1, ' ').append(value);
    return text;
}
