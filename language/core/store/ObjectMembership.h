#pragma once

#include <cstdint>
#include <string>

class ObjectData;

// Whether a variable row of the given name and object id belongs to the
// object: the ids agree and the name is the object's name, a ".", and more.
// A plain prefix would file "lamp10.x" under "lamp1".
bool IsObjectMember(const std::string& variableName, int32_t objectId, const ObjectData& object);
