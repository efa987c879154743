#pragma once

#include <cstdint>
#include <string>

// Descriptor of a language object: kind 0 a named object, kind 1 a value.
// The slot order is a contract with the separately built plug-in.
class ILanguageField {
public:
    virtual ~ILanguageField() = default;

    virtual uint8_t GetKind() const = 0;
    // The object's name for kind 0; empty for kind 1.
    virtual const std::string& GetName() const = 0;
    // Data-type id of a value.
    virtual int32_t GetDataType() const = 0;
    virtual uint8_t GetFirstFlag() const = 0;
    // Set for the value object of a fixed value (a variable with object id
    // -3); such a word is never lexed as a named value.
    virtual uint8_t GetSecondFlag() const = 0;
};
