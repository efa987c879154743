/*
 * Decides by object id and dotted name prefix whether a variable row belongs to an object:
 * "lamp1.x" fits "lamp1", "lamp1." alone does not.
 */
#include "store/ObjectMembership.h"

#include "model/ObjectData.h"

bool IsObjectMember(const std::string& variableName, int32_t objectId, const ObjectData& object)
{
    const std::string& prefix = object.objectName;
    return objectId == object.objectId && variableName.size() > prefix.size() + 1 &&
           variableName.compare(0, prefix.size(), prefix) == 0 && variableName[prefix.size()] == '.';
}
