#pragma once

#include "model/ICustomObject.h"
#include "model/LanguageObject.h"

class CustomObject : public LanguageObject, public ICustomObject {
public:
    // Takes the descriptor and every member.
    CustomObject(std::string name, ILanguageField* field, Members members);
    // Deletes the members first, then the descriptor.
    ~CustomObject() override;

    ILanguageField* GetField() const override;
    const std::string& GetName() const override;
    void SetName(const std::string& name) override;
    Members& GetMembers() override;

private:
    Members members;
};
