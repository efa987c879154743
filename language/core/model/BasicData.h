#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Export.h"
#include "model/IBasicData.h"
#include "model/PackedBytes.h"
#include "rapidjsonhelper/JsonBase.h"

struct MsgPackWriter;

// The system's typed value. Type ids: 2 bool, 3 int8, 4 uint8, 5 int16,
// 6 uint16, 7 int32, 8 uint32, 9 int64, 10 uint64, 11 float, 12 double,
// 13 time32, 14 string, 15 array, 16 the constant null (text "null").
class BasicData : public ORLIX::RapidJsonHelper::JsonBase, public IBasicData {
public:
    BasicData() = default;
    explicit BasicData(const std::string& text);  // a valid string value
    // A value of the type that holds no data (valid false, all else empty).
    static BasicData Unset(int32_t type);
    BasicData(const BasicData& other) = default;
    BasicData& operator=(const BasicData& other) = default;
    ~BasicData() override = default;

    // One bare JSON value; null when the value is unset, of a type outside
    // 2 to 15, or a float or double that is not finite. A double that
    // FitsPackedReal is written as the 32-bit float its MessagePack form holds.
    void ToJson(ORLIX::RapidJsonHelper::GbkWriter& writer) const override;
    // Takes a bare JSON value: integers in the smallest of int8, uint8, int16,
    // uint16, int32, then int64 (uint64 above that); fractions as float when
    // their magnitude is in float's normal range, else double; strings;
    // arrays of byte values. null, booleans and objects change nothing.
    void FromJson(const ORLIX::RapidJsonHelper::GbkValue& value) override;
    // The MessagePack form (doubles as 32-bit floats, texts as UTF-8); no
    // bytes when the value is unset or of type 0, 1 or 16. Never null; the
    // caller frees it.
    PackedBytes* ToBytes() const;
    // The most bytes of that form; 0 exactly when the value has none.
    std::size_t PackedSizeBound() const;
    // Writes that form with the writer, which has room for PackedSizeBound()
    // more bytes; nothing when the value has none.
    void PackInto(MsgPackWriter& writer) const;

    bool IsValid() const override;
    int32_t GetType() const override;
    std::string ToString() const override;
    BasicData* Clone() const override;

    bool GetBool() const override;
    int8_t GetInt8() const override;
    uint8_t GetUInt8() const override;
    int16_t GetInt16() const override;
    uint16_t GetUInt16() const override;
    int32_t GetInt32() const override;
    uint32_t GetUInt32() const override;
    int64_t GetInt64() const override;
    uint64_t GetUInt64() const override;
    float GetFloat() const override;
    double GetDouble() const override;
    uint32_t GetTime32() const override;
    const std::string& GetString() const override;
    std::vector<unsigned char> GetArray() const override;

    void SetBool(bool value) override;
    void SetInt8(int8_t value) override;
    void SetUInt8(uint8_t value) override;
    void SetInt16(int16_t value) override;
    void SetUInt16(uint16_t value) override;
    void SetInt32(int32_t value) override;
    void SetUInt32(uint32_t value) override;
    void SetInt64(int64_t value) override;
    void SetUInt64(uint64_t value) override;
    void SetFloat(float value) override;
    void SetDouble(double value) override;
    void SetTime32(uint32_t value) override;
    void SetString(const std::string& text) override;
    void SetArray(const std::vector<unsigned char>& bytes) override;
    // The constant null: type 16, text "null", scalar 0, valid.
    void SetNull();

private:
    template <typename Scalar>
    Scalar ReadScalar() const;
    template <typename Scalar>
    void WriteScalar(Scalar value, int32_t type);

    bool m_valid = false;
    int32_t m_type = 0;
    unsigned char m_scalar[8] = {};
    std::string m_text;
    std::vector<unsigned char> m_bytes;
};

// A new unset value for hosts and the plug-in, released through its virtual
// destructor.
RULE_EXPORT IBasicData* newBasicData();
