#pragma once

#include <string>
#include <utility>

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
    // A constant's value as a statement writes it, put in place of its name;
    // empty for any other object.
    const std::string& GetLiteral() const { return literal; }
    void SetLiteral(std::string literal) { this->literal = std::move(literal); }

private:
    int32_t variableId = 0;
    std::string literal;
    IBasicData* value;
};
