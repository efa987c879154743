/*
 * Holds an object's descriptor, whose kind is settled by the constructor used and has no setter.
 */
#include "model/LanguageField.h"

#include <utility>

// Inside the initialiser's parentheses, name is the parameter, not the member.
LanguageField::LanguageField(std::string name) : kind(0), name(std::move(name)) {}

LanguageField::LanguageField(int32_t dataType) : kind(1), dataType(dataType) {}

uint8_t LanguageField::GetKind() const { return kind; }

const std::string& LanguageField::GetName() const { return name; }

int32_t LanguageField::GetDataType() const { return dataType; }

uint8_t LanguageField::GetFirstFlag() const { return firstFlag; }

uint8_t LanguageField::GetSecondFlag() const { return secondFlag; }

// Leaves the kind alone, even on a named object's descriptor.
void LanguageField::SetDataType(int32_t dataType) { this->dataType = dataType; }

void LanguageField::SetSecondFlag(uint8_t secondFlag) { this->secondFlag = secondFlag; }
