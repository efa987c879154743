#pragma once

#include <cstdint>

#include "model/IBasicData.h"
#include "model/ILanguageObject.h"

// A named value: the value object of a variable, or one parameter value of a
// configuration group. The slot order is a contract with the plug-in.
class IBasicObject : public ILanguageObject {
public:
    // Id of the variable this value object stands for.
    virtual int32_t GetVariableId() const = 0;
    // The value, still owned by the object.
    virtual IBasicData* GetValue() const = 0;
};
