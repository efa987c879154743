#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/LanguageObject.h"

// One row of the operator table; the symbol is the object's name and the
// descriptor an empty-named LanguageField.
class COperator : public LanguageObject {
public:
    COperator(std::string symbol, std::vector<std::string> aliases, uint8_t code, uint8_t operandCount, int8_t priority,
              bool conditionFlag);

    const std::vector<std::string>& GetAliases() const;
    // 65 to 82; what the output side emits for the operator.
    uint8_t GetCode() const;
    uint8_t GetOperandCount() const;
    // Binding priority, a smaller one binding more loosely; -1 for the
    // brackets, the double quote and "!", which bind at no level.
    int8_t GetPriority() const;
    // Set for operators that belong in a statement's condition.
    bool GetConditionFlag() const;

private:
    std::vector<std::string> aliases;
    uint8_t code;
    uint8_t operandCount;
    int8_t priority;
    bool conditionFlag;
};
