/*
 * Ties a named object to a variable id and a value. The object owns the value: the constructor
 * takes the pointer and the destructor deletes it, so what GetValue returns must not be used after
 * the object is gone.
 */
#include "model/BasicObject.h"

#include <utility>

BasicObject::BasicObject(std::string name, ILanguageField* field, IBasicData* value)
    : LanguageObject(std::move(name), field), value(value)
{}

BasicObject::~BasicObject() { delete value; }

ILanguageField* BasicObject::GetField() const { return LanguageObject::GetField(); }

const std::string& BasicObject::GetName() const { return LanguageObject::GetName(); }

void BasicObject::SetName(const std::string& name) { LanguageObject::SetName(name); }

int32_t BasicObject::GetVariableId() const { return variableId; }

IBasicData* BasicObject::GetValue() const { return value; }

void BasicObject::SetVariableId(int32_t variableId) { this->variableId = variableId; }
