#pragma once

#include <string>

#include "model/ILanguageField.h"

// A named thing that statements refer to. The slot order is a contract with
// the separately built plug-in.
class ILanguageObject {
public:
    virtual ~ILanguageObject() = default;

    // The descriptor, owned by the object; may be null.
    virtual ILanguageField* GetField() const = 0;
    virtual const std::string& GetName() const = 0;
    virtual void SetName(const std::string& name) = 0;
};
