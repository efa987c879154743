#pragma once

#include "model/ILanguageObject.h"

// Objects are owned by one registry each and never copied.
class LanguageObject : public ILanguageObject {
public:
    // Takes the descriptor, which may be null.
    LanguageObject(std::string name, ILanguageField* field);
    ~LanguageObject() override;

    LanguageObject(const LanguageObject&) = delete;
    LanguageObject& operator=(const LanguageObject&) = delete;

    ILanguageField* GetField() const override;
    const std::string& GetName() const override;
    void SetName(const std::string& name) override;

private:
    std::string name;
    ILanguageField* field;
};
