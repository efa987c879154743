/*
 * Holds one typed value and turns it into JSON, MessagePack bytes or plain text. m_type says which
 * storage counts: numbers, booleans and times share the raw bytes of m_scalar, strings use m_text
 * in GBK and arrays use m_bytes. The setters fill the storage and set m_valid and m_type with it;
 * the writers then switch on m_type to choose the getter. The getters do not check the type, so a
 * caller must ask for the one that m_type names.
 */
#include "model/BasicData.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "model/DataTypeFunctions.h"
#include "model/DataTypeNames.h"
#include "model/GlobalServices.h"
#include "model/MsgPackWriter.h"

using ORLIX::RapidJsonHelper::GbkValue;
using ORLIX::RapidJsonHelper::GbkWriter;

namespace {

// The bound of float's range that JSON numbers are held to; a little below
// the largest float.
constexpr double FloatLimit = 3.4028234e38;

// The value rounded to single precision, infinite beyond float's range.
float ToSingle(double value)
{
    // Casting a finite double beyond float's range is undefined, so the infinity is chosen by
    // hand: 1e39 gives infinity and -1e39 minus infinity. An infinity or NaN already in the value
    // goes through the cast below.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        return value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(value);
}

// JSON has no number for infinity or NaN; such a value becomes null, which keeps the output
// parseable.
void WriteReal(GbkWriter& writer, double value)
{
    if (std::isfinite(value))
        writer.Double(value);
    else
        writer.Null();
}

template <typename Number>
std::string StreamText(Number value)
{
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

BasicData::BasicData(const std::string& text) : m_valid(true), m_type(DataTypeString), m_text(text) {}

// Carries a type without a value: no storage is filled, and m_valid stays as the default
// constructor leaves it.
BasicData BasicData::Unset(int32_t type)
{
    BasicData value;
    value.m_type = type;
    return value;
}

// Copies the bytes out, since reading through a cast pointer would break the aliasing rules and
// could be misaligned. Nothing is converted: a getter of another width or kind reinterprets the
// same bytes.
template <typename Scalar>
Scalar BasicData::ReadScalar() const
{
    Scalar value;
    std::memcpy(&value, m_scalar, sizeof value);
    return value;
}

// Only sizeof(Scalar) bytes of m_scalar change; the rest keep what an earlier, wider value left.
// After SetInt32(258) and SetInt8(1), GetInt32 would read 257 on a little-endian machine. m_text
// and m_bytes are not touched.
template <typename Scalar>
void BasicData::WriteScalar(Scalar value, int32_t type)
{
    std::memcpy(m_scalar, &value, sizeof value);
    m_valid = true;
    m_type = type;
}

void BasicData::ToJson(GbkWriter& writer) const
{
    if (!m_valid) {
        writer.Null();
        return;
    }
    switch (m_type) {
    case DataTypeBool:
        writer.Int(GetBool() ? 1 : 0);
        break;
    case DataTypeInt8:
        writer.Int(GetInt8());
        break;
    case DataTypeInt16:
        writer.Int(GetInt16());
        break;
    case DataTypeInt32:
        writer.Int(GetInt32());
        break;
    case DataTypeUInt8:
        writer.Uint(GetUInt8());
        break;
    case DataTypeUInt16:
        writer.Uint(GetUInt16());
        break;
    case DataTypeUInt32:
        writer.Uint(GetUInt32());
        break;
    case DataTypeTime32:
        writer.Uint(GetTime32());
        break;
    case DataTypeInt64:
        writer.Int64(GetInt64());
        break;
    case DataTypeUInt64:
        writer.Uint64(GetUInt64());
        break;
    case DataTypeFloat:
        WriteReal(writer, GetFloat());
        break;
    case DataTypeDouble:
        // A double that FitsPackedReal accepts is shown rounded to single precision, the form in
        // which PackInto packs it; another one keeps its full precision.
        WriteReal(writer, FitsPackedReal(GetDouble()) ? ToSingle(GetDouble()) : GetDouble());
        break;
    case DataTypeString:
        writer.String(m_text.c_str());
        break;
    case DataTypeArray:
        writer.StartArray();
        for (unsigned char byte : m_bytes)
            writer.Uint(byte);
        writer.EndArray();
        break;
    default:
        writer.Null();
        break;
    }
}

// Integers up to 16 bits get the narrowest type that holds them, signed tried before unsigned: 100
// becomes Int8, 200 UInt8, 300 Int16, 40000 UInt16, and 70000 falls through to Int32. A bool, null
// or object matches no branch and leaves the value as it was.
void BasicData::FromJson(const GbkValue& value)
{
    if (value.IsInt()) {
        const int32_t number = value.GetInt();
        if (number >= -128 && number <= 127)
            SetInt8(static_cast<int8_t>(number));
        else if (number >= 128 && number <= 255)
            SetUInt8(static_cast<uint8_t>(number));
        else if (number >= -32768 && number <= 32767)
            SetInt16(static_cast<int16_t>(number));
        else if (number >= 32768 && number <= 65535)
            SetUInt16(static_cast<uint16_t>(number));
        else
            SetInt32(number);
    } else if (value.IsDouble()) {
        const double number = value.GetDouble();
        const double magnitude = std::fabs(number);
        // The range is tested before the cast, which would be undefined for a larger double. The
        // 0.0f is then a mere placeholder: the condition below turns it down and the double is
        // kept.
        const float single = magnitude <= FloatLimit ? static_cast<float>(number) : 0.0f;
        const float singleMagnitude = std::fabs(single);
        // Float is taken for zero and for numbers that stay a normal float, such as 0.1. As a
        // float, 1e-40 would be subnormal and lose further digits, and 1e39 is out of range, so
        // both stay Double.
        if (number == 0.0 || (magnitude <= FloatLimit && singleMagnitude >= std::numeric_limits<float>::min() &&
                              singleMagnitude <= std::numeric_limits<float>::max()))
            SetFloat(single);
        else
            SetDouble(number);
    } else if (value.IsInt64()) {
        // Reached by integers outside int32's range. 3000000000 becomes Int64 although UInt32
        // could hold it; UInt64 is left for values above 9223372036854775807.
        SetInt64(value.GetInt64());
    } else if (value.IsUint64()) {
        SetUInt64(value.GetUint64());
    } else if (value.IsString()) {
        SetString(value.GetString());
    } else if (value.IsArray()) {
        m_valid = true;
        m_type = DataTypeArray;
        for (const GbkValue& element : value.GetArray()) {
            // Elements that are not int are left out, so fewer bytes may be stored than the JSON
            // array has elements.
            if (element.IsInt())
                m_bytes.push_back(static_cast<unsigned char>(element.GetInt()));
        }
    }
}

// An upper limit on what PackInto writes, from which ToBytes sizes its buffer. The two switches
// must cover the same types: one packed there but counted as 0 here would get no room.
std::size_t BasicData::PackedSizeBound() const
{
    if (!m_valid)
        return 0;
    switch (m_type) {
    case DataTypeBool:
    case DataTypeInt8:
    case DataTypeInt16:
    case DataTypeInt32:
    case DataTypeInt64:
    case DataTypeUInt8:
    case DataTypeUInt16:
    case DataTypeUInt32:
    case DataTypeUInt64:
    case DataTypeTime32:
    case DataTypeFloat:
    case DataTypeDouble:
        // One MessagePack marker byte and the eight bytes of a 64-bit number.
        return 9;  // the largest scalar
    case DataTypeString:
        // Measured on the UTF-8 text, because that is what PackInto writes: the character 中 takes
        // two bytes in GBK but three in UTF-8.
        return MsgPackWriter::StringSize(static_cast<uint32_t>(GlobalCodeConvert->AnsiToUtf8(m_text).size()), false);
    case DataTypeArray: {
        std::size_t size = MsgPackWriter::ArraySizeSize(static_cast<uint32_t>(m_bytes.size()));
        for (unsigned char byte : m_bytes)
            size += MsgPackWriter::UnsignedSize(byte);
        return size;
    }
    default:
        return 0;
    }
}

// Integers are handed over by signedness alone, so the width in m_type is not passed on, and a
// Bool goes out as the integer 1 or 0. An invalid value or a Null adds no bytes, not even a
// MessagePack nil.
void BasicData::PackInto(MsgPackWriter& writer) const
{
    if (!m_valid)
        return;
    switch (m_type) {
    case DataTypeBool:
        writer.PackSigned(GetBool() ? 1 : 0);
        break;
    case DataTypeInt8:
        writer.PackSigned(GetInt8());
        break;
    case DataTypeInt16:
        writer.PackSigned(GetInt16());
        break;
    case DataTypeInt32:
        writer.PackSigned(GetInt32());
        break;
    case DataTypeInt64:
        writer.PackSigned(GetInt64());
        break;
    case DataTypeUInt8:
        writer.PackUnsigned(GetUInt8());
        break;
    case DataTypeUInt16:
        writer.PackUnsigned(GetUInt16());
        break;
    case DataTypeUInt32:
        writer.PackUnsigned(GetUInt32());
        break;
    case DataTypeUInt64:
        writer.PackUnsigned(GetUInt64());
        break;
    case DataTypeTime32:
        writer.PackUnsigned(GetTime32());
        break;
    case DataTypeFloat:
        writer.PackFloat(GetFloat());
        break;
    case DataTypeDouble:
        // Doubles are packed in single precision: 0.1 loses digits, and 1e39 is handed over as
        // infinity.
        writer.PackFloat(ToSingle(GetDouble()));
        break;
    case DataTypeString: {
        const std::string utf8 = GlobalCodeConvert->AnsiToUtf8(m_text);
        writer.PackString(utf8.data(), static_cast<uint32_t>(utf8.size()));
        break;
    }
    case DataTypeArray:
        writer.PackArraySize(static_cast<uint32_t>(m_bytes.size()));
        for (unsigned char byte : m_bytes)
            writer.PackUnsigned(byte);
        break;
    default:
        break;
    }
}

PackedBytes* BasicData::ToBytes() const
{
    std::vector<unsigned char> buffer(PackedSizeBound());
    MsgPackWriter writer = MsgPackWriter::Over(buffer.data(), buffer.size());
    PackInto(writer);
    // A value cut short is no value: the packers refuse a value without bytes.
    return NewPackedBytes(buffer.data(), writer.returnCode == 0 ? writer.Written() : 0);
}

bool BasicData::IsValid() const { return m_valid; }

int32_t BasicData::GetType() const { return m_type; }

// Goes by m_type alone, without asking m_valid. Strings have no case of their own: the default
// branch returns m_text for them.
std::string BasicData::ToString() const
{
    switch (m_type) {
    case DataTypeBool:
        return GetBool() ? "1" : "0";
    // Eight-bit numbers go through %d because a stream prints them as characters: 65 would come
    // out as A.
    case DataTypeInt8:
        return GlobalCommonMethod->Format("%d", GetInt8());
    case DataTypeUInt8:
        return GlobalCommonMethod->Format("%d", GetUInt8());
    case DataTypeInt16:
        return StreamText(GetInt16());
    case DataTypeUInt16:
        return StreamText(GetUInt16());
    case DataTypeInt32:
        return StreamText(GetInt32());
    case DataTypeUInt32:
        return StreamText(GetUInt32());
    case DataTypeInt64:
        return StreamText(GetInt64());
    case DataTypeUInt64:
        return StreamText(GetUInt64());
    case DataTypeFloat:
        return GlobalTypeConvert->DoubleToString(GetFloat());
    case DataTypeDouble:
        return GlobalTypeConvert->DoubleToString(GetDouble());
    // A double holds every uint32 exactly, so the widening loses nothing.
    case DataTypeTime32:
        return GlobalTypeConvert->DoubleToString(GetTime32());
    case DataTypeArray:
        return ToJsonString();
    case DataTypeNull:
        return NullConstantText;
    default:
        return m_text;
    }
}

// The caller owns the new object.
BasicData* BasicData::Clone() const { return new BasicData(*this); }

// Tests the single byte that SetBool stores as uint8_t, so the size of bool does not matter.
bool BasicData::GetBool() const { return m_scalar[0] != 0; }
int8_t BasicData::GetInt8() const { return ReadScalar<int8_t>(); }
uint8_t BasicData::GetUInt8() const { return ReadScalar<uint8_t>(); }
int16_t BasicData::GetInt16() const { return ReadScalar<int16_t>(); }
uint16_t BasicData::GetUInt16() const { return ReadScalar<uint16_t>(); }
int32_t BasicData::GetInt32() const { return ReadScalar<int32_t>(); }
uint32_t BasicData::GetUInt32() const { return ReadScalar<uint32_t>(); }
int64_t BasicData::GetInt64() const { return ReadScalar<int64_t>(); }
uint64_t BasicData::GetUInt64() const { return ReadScalar<uint64_t>(); }
float BasicData::GetFloat() const { return ReadScalar<float>(); }
double BasicData::GetDouble() const { return ReadScalar<double>(); }
uint32_t BasicData::GetTime32() const { return ReadScalar<uint32_t>(); }
const std::string& BasicData::GetString() const { return m_text; }
// Hands out a copy, unlike GetString, whose reference shows later changes to this object.
std::vector<unsigned char> BasicData::GetArray() const { return m_bytes; }

void BasicData::SetBool(bool value) { WriteScalar<uint8_t>(value ? 1 : 0, DataTypeBool); }
void BasicData::SetInt8(int8_t value) { WriteScalar(value, DataTypeInt8); }
void BasicData::SetUInt8(uint8_t value) { WriteScalar(value, DataTypeUInt8); }
void BasicData::SetInt16(int16_t value) { WriteScalar(value, DataTypeInt16); }
void BasicData::SetUInt16(uint16_t value) { WriteScalar(value, DataTypeUInt16); }
void BasicData::SetInt32(int32_t value) { WriteScalar(value, DataTypeInt32); }
void BasicData::SetUInt32(uint32_t value) { WriteScalar(value, DataTypeUInt32); }
void BasicData::SetInt64(int64_t value) { WriteScalar(value, DataTypeInt64); }
void BasicData::SetUInt64(uint64_t value) { WriteScalar(value, DataTypeUInt64); }
void BasicData::SetFloat(float value) { WriteScalar(value, DataTypeFloat); }
void BasicData::SetDouble(double value) { WriteScalar(value, DataTypeDouble); }
void BasicData::SetTime32(uint32_t value) { WriteScalar(value, DataTypeTime32); }

void BasicData::SetString(const std::string& text)
{
    m_text = text;
    m_valid = true;
    m_type = DataTypeString;
}

void BasicData::SetArray(const std::vector<unsigned char>& bytes)
{
    m_bytes = bytes;
    m_valid = true;
    m_type = DataTypeArray;
}

// Null is a valid value with a type of its own: ToJson writes null for it and ToString gives
// NullConstantText. The scalar bytes are zeroed so that a numeric getter reads 0 and not the
// former value; m_bytes is left alone.
void BasicData::SetNull()
{
    m_text = NullConstantText;
    std::memset(m_scalar, 0, sizeof m_scalar);
    m_valid = true;
    m_type = DataTypeNull;
}

IBasicData* newBasicData() { return new BasicData(); }
