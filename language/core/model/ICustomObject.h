#pragma once

#include <map>
#include <string>

#include "model/ILanguageObject.h"

// A named object with named members. The slot order is a contract with the
// plug-in.
class ICustomObject : public ILanguageObject {
public:
    // Member name to member; each member is the IBasicObject part of a
    // BasicObject, owned by this object.
    using Members = std::map<std::string, ILanguageObject*>;

    virtual Members& GetMembers() = 0;
};
