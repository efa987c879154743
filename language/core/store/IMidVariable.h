#pragma once

#include <cstdint>
#include <string>

// One project variable as the stages, the file makers and the plug-in read
// it. Released through the virtual destructor. The slot order is a contract
// with the separately built plug-in.
class IMidVariable {
public:
    virtual ~IMidVariable() = default;

    virtual int32_t GetId() const = 0;
    // -1, -2 or -3 for the variables without object.
    virtual int32_t GetObjectId() const = 0;
    virtual int32_t GetClassId() const = 0;
    virtual const std::string& GetName() const = 0;
    virtual const std::string& GetFullName() const = 0;
    virtual const std::string& GetKey() const = 0;
    virtual int32_t GetDataType() const = 0;
    virtual const std::string& GetValueDescription() const = 0;
};
