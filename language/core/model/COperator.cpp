/*
 * Keeps an operator's attributes exactly as the constructor receives them: none is checked, and
 * the class adds no setter for them. The base gets the symbol as its name, plus a LanguageField
 * allocated for this operator alone.
 */
#include "model/COperator.h"

#include <utility>

#include "model/LanguageField.h"

COperator::COperator(std::string symbol, std::vector<std::string> aliases, uint8_t code, uint8_t operandCount,
                     int8_t priority, bool conditionFlag)
    : LanguageObject(std::move(symbol), new LanguageField(std::string())), aliases(std::move(aliases)), code(code),
      operandCount(operandCount), priority(priority), conditionFlag(conditionFlag)
{}

const std::vector<std::string>& COperator::GetAliases() const { return aliases; }

uint8_t COperator::GetCode() const { return code; }

uint8_t COperator::GetOperandCount() const { return operandCount; }

int8_t COperator::GetPriority() const { return priority; }

bool COperator::GetConditionFlag() const { return conditionFlag; }
