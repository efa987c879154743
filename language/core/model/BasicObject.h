#pragma once

#include "model/IBasicObject.h"
#include "model/LanguageObject.h"

class BasicObject : public LanguageObject, public IBasicObject {
public:
    // Takes the descriptor and the value; variable id 0.
    BasicObject(std::string name, ILanguageField* field, IBasicData* value);
    ~BasicObject() override;

    ILanguageField* GetField() const override;
    const std::string& GetName() const override;
    void SetName(const std::string& name) override;
    int32_t GetVariableId() const override;
    IBasicData* GetValue() const override;

    void SetVariableId(int32_t variableId);

private:
    int32_t variableId = 0;
    IBasicData* value;
};
