/*
 * Owns the members of a named object and answers the name and descriptor calls through
 * LanguageObject.
 */
#include "model/CustomObject.h"

#include <utility>

CustomObject::CustomObject(std::string name, ILanguageField* field, Members members)
    : LanguageObject(std::move(name), field), members(std::move(members))
{}

CustomObject::~CustomObject()
{
    // Whoever removes a member from the map through GetMembers takes over deleting it, since only
    // pointers still in the map are freed here.
    for (auto& member : members) {
        delete member.second;
    }
}

// The qualified name selects the base version; without it the override would call itself
// endlessly.
ILanguageField* CustomObject::GetField() const { return LanguageObject::GetField(); }

const std::string& CustomObject::GetName() const { return LanguageObject::GetName(); }

void CustomObject::SetName(const std::string& name) { LanguageObject::SetName(name); }

CustomObject::Members& CustomObject::GetMembers() { return members; }
