#pragma once

#include <cstdint>

// An explicit type conversion written on an argument ("[int8]5"): whether one
// was written and its target data type. The slot order is a contract with the
// separately built plug-in.
class IStrongTypeConvFlag {
public:
    virtual ~IStrongTypeConvFlag() = default;

    virtual bool GetFlag() const = 0;
    virtual int32_t GetDataType() const = 0;
    virtual void SetFlag(bool flag) = 0;
    virtual void SetDataType(int32_t dataType) = 0;
};
