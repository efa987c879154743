#pragma once

#include <cstdint>
#include <vector>

namespace LanguageV3 {

// The file makers each hold a data-type object; it keeps no state. Never
// deleted through the base, which therefore has no virtual destructor.
class LanguageDataTypeCommon {
public:
    virtual std::vector<int32_t> GetTypeList() const = 0;

protected:
    LanguageDataTypeCommon() = default;
    LanguageDataTypeCommon(const LanguageDataTypeCommon&) = default;
    LanguageDataTypeCommon& operator=(const LanguageDataTypeCommon&) = default;
    ~LanguageDataTypeCommon() = default;
};

class LanguageDataType final : public LanguageDataTypeCommon {
public:
    // Always empty.
    std::vector<int32_t> GetTypeList() const override;
};

}  // namespace LanguageV3
