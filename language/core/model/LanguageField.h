#pragma once

#include "model/ILanguageField.h"

class LanguageField : public ILanguageField {
public:
    // Descriptor of a named object (kind 0).
    explicit LanguageField(std::string name);
    // Descriptor of a value of the given data type (kind 1, empty name).
    explicit LanguageField(int32_t dataType);

    uint8_t GetKind() const override;
    const std::string& GetName() const override;
    int32_t GetDataType() const override;
    uint8_t GetFirstFlag() const override;
    uint8_t GetSecondFlag() const override;

    void SetDataType(int32_t dataType);
    void SetSecondFlag(uint8_t secondFlag);

private:
    uint8_t kind;
    std::string name;
    int32_t dataType = 0;
    uint8_t firstFlag = 0;
    uint8_t secondFlag = 0;
};
