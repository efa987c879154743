#pragma once

#include <string>

// The operator table as hosts reach it. Process-wide and never freed, so it
// has no virtual destructor and cannot be deleted through this interface.
class IOperatorData {
public:
    // The alternation of all operator symbols in table order, each with its
    // regular-expression metacharacter escaped.
    virtual const std::string& GetPattern() = 0;

protected:
    IOperatorData() = default;
    IOperatorData(const IOperatorData&) = default;
    IOperatorData& operator=(const IOperatorData&) = default;
    ~IOperatorData() = default;
};
