/*
 * Pairs a name with a descriptor that the object owns.
 */
#include "model/LanguageObject.h"

#include <utility>

LanguageObject::LanguageObject(std::string name, ILanguageField* field) : name(std::move(name)), field(field) {}

// Deleting null does nothing; pointers obtained from GetField end here.
LanguageObject::~LanguageObject() { delete field; }

ILanguageField* LanguageObject::GetField() const { return field; }

const std::string& LanguageObject::GetName() const { return name; }

void LanguageObject::SetName(const std::string& name) { this->name = name; }
