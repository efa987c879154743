#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A typed value: a validity flag, a data-type id and the value (a 64-bit
// scalar, a text or a byte array). Getters read their own width of the scalar
// whatever the type; setters write their width, mark the value valid and set
// the type.
class IBasicData {
public:
    virtual ~IBasicData() = default;

    virtual bool IsValid() const = 0;
    virtual int32_t GetType() const = 0;
    virtual std::string ToString() const = 0;
    virtual IBasicData* Clone() const = 0;

    virtual bool GetBool() const = 0;
    virtual int8_t GetInt8() const = 0;
    virtual uint8_t GetUInt8() const = 0;
    virtual int16_t GetInt16() const = 0;
    virtual uint16_t GetUInt16() const = 0;
    virtual int32_t GetInt32() const = 0;
    virtual uint32_t GetUInt32() const = 0;
    virtual int64_t GetInt64() const = 0;
    virtual uint64_t GetUInt64() const = 0;
    virtual float GetFloat() const = 0;
    virtual double GetDouble() const = 0;
    virtual uint32_t GetTime32() const = 0;
    virtual const std::string& GetString() const = 0;
    virtual std::vector<unsigned char> GetArray() const = 0;

    virtual void SetBool(bool value) = 0;
    virtual void SetInt8(int8_t value) = 0;
    virtual void SetUInt8(uint8_t value) = 0;
    virtual void SetInt16(int16_t value) = 0;
    virtual void SetUInt16(uint16_t value) = 0;
    virtual void SetInt32(int32_t value) = 0;
    virtual void SetUInt32(uint32_t value) = 0;
    virtual void SetInt64(int64_t value) = 0;
    virtual void SetUInt64(uint64_t value) = 0;
    virtual void SetFloat(float value) = 0;
    virtual void SetDouble(double value) = 0;
    virtual void SetTime32(uint32_t value) = 0;
    virtual void SetString(const std::string& text) = 0;
    virtual void SetArray(const std::vector<unsigned char>& bytes) = 0;
};
