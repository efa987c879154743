#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One overload of a project function as the store, the generators and the
// file makers hold it. Released through the virtual destructor. The slot order
// is shared with the separately built plug-in.
class ICFunction {
public:
    virtual ~ICFunction() = default;

    virtual int32_t GetId() const = 0;
    virtual int32_t GetObjectId() const = 0;
    virtual int32_t GetClassId() const = 0;
    virtual int32_t GetReturnType() const = 0;
    // The data-type id of each parameter, in order.
    virtual std::vector<int32_t> GetParamTypes() const = 0;
    virtual const std::string& GetName() const = 0;
    virtual const std::string& GetFullName() const = 0;
    virtual const std::string& GetClassName() const = 0;
    virtual const std::string& GetKey() const = 0;
};
