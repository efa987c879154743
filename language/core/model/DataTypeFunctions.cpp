/*
 * Decides which data type a constant text has, converts texts to typed values and answers which
 * types may be assigned to which. ParseConstant first classifies the text through ConstantType,
 * then passes the id found to ConvertTextToBasicData, which can also be called directly with a
 * required type. Float and double share one range test, FitsPackedReal, in both classification and
 * conversion. Parsing relies on the global CommonMethod and TypeConvert services.
 */
#include "model/DataTypeFunctions.h"

#include "model/DataTypeNames.h"
#include "model/GlobalServices.h"

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <system_error>

namespace {

// Packs type ids into a mask in which bit n stands for id n: int8 (3) and uint8 (4) give 8 + 16 =
// 24. Ids must stay below 32, the width of the mask.
constexpr uint32_t Types(std::initializer_list<int32_t> types)
{
    uint32_t mask = 0;
    for (int32_t type : types) {
        mask |= uint32_t{1} << type;
    }
    return mask;
}

// Sets the bits of both ends and of everything between, so the result depends on the order of the
// ids in DataTypeId.
constexpr uint32_t TypeRange(int32_t first, int32_t last)
{
    uint32_t mask = 0;
    for (int32_t type = first; type <= last; ++type) {
        mask |= uint32_t{1} << type;
    }
    return mask;
}

// Sources each target accepts, by target id; null is accepted by bool to
// string. Unsigned targets take no signed source, and no number is a bool.
constexpr uint32_t NullSource = uint32_t{1} << DataTypeNull;
// For int32 the range covers ids 3 to 7, so int16 (5) and uint16 (6) are accepted while uint32 (8)
// is not. Each row's position is its target id, so a new id needs a row at the same place, and the
// ranges need checking again.
constexpr uint32_t AssignableSources[DataTypeNull + 1] = {
    0,  // unknow
    0,  // void
    NullSource | Types({DataTypeBool}),  // bool
    NullSource | Types({DataTypeInt8}),  // int8
    NullSource | Types({DataTypeUInt8}),  // uint8
    NullSource | TypeRange(DataTypeInt8, DataTypeInt16),  // int16
    NullSource | Types({DataTypeUInt8, DataTypeUInt16}),  // uint16
    NullSource | TypeRange(DataTypeInt8, DataTypeInt32),  // int32
    NullSource | Types({DataTypeUInt8, DataTypeUInt16, DataTypeUInt32}),  // uint32
    NullSource | TypeRange(DataTypeInt8, DataTypeInt64),  // int64
    NullSource | Types({DataTypeUInt8, DataTypeUInt16, DataTypeUInt32, DataTypeUInt64}),  // uint64
    NullSource | TypeRange(DataTypeInt8, DataTypeFloat),  // float
    NullSource | TypeRange(DataTypeInt8, DataTypeDouble),  // double
    NullSource | Types({DataTypeUInt8, DataTypeUInt16, DataTypeUInt32, DataTypeUInt64, DataTypeTime32}),  // time32
    NullSource | Types({DataTypeString}),  // string
    0,  // array
    0,  // null
};

bool IsKnownType(int32_t type) { return type >= DataTypeUnknow && type <= DataTypeNull; }

// The smallest type that holds an integer, unsigned before signed; a zero
// written with a minus sign is still unsigned.
int32_t IntegerType(bool negative, uint64_t magnitude)
{
    // 300 is above 255 and becomes uint16.
    if (!negative || magnitude == 0) {
        return magnitude <= UINT8_MAX    ? DataTypeUInt8
               : magnitude <= UINT16_MAX ? DataTypeUInt16
               : magnitude <= UINT32_MAX ? DataTypeUInt32
                                         : DataTypeUInt64;
    }
    // A negative magnitude may reach the power of two itself: -128 has magnitude 128 and is int8,
    // -129 is int16. Beyond 2^63 no signed type is left.
    return magnitude <= uint64_t{1} << 7    ? DataTypeInt8
           : magnitude <= uint64_t{1} << 15 ? DataTypeInt16
           : magnitude <= uint64_t{1} << 31 ? DataTypeInt32
           : magnitude <= uint64_t{1} << 63 ? DataTypeInt64
                                            : DataTypeUnknow;
}

// The type of an integer text whose digits of the given base start at `at`,
// or 0 when its magnitude needs more than 64 bits.
int32_t ReadIntegerType(const std::string& text, std::size_t at, int base)
{
    // The sign is taken from the text because parsing starts after it; from_chars reads an
    // unsigned magnitude here and accepts neither a sign nor a "0x" prefix.
    const bool negative = text[0] == '-';
    uint64_t magnitude = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + at, end, magnitude, base);
    // Digits must run to the end of the text. 18446744073709551616, one past the uint64 maximum,
    // is reported as out of range and gives DataTypeUnknow.
    return error == std::errc() && stop == end ? IntegerType(negative, magnitude) : DataTypeUnknow;
}

// The order of the tests decides the type. Integers are tried before decimals so that a whole
// number gets an integer type, and one too large returns DataTypeUnknow at once instead of being
// tried as float. Text that passes no test is a string.
int32_t ConstantType(const std::string& text)
{
    const ICommonMethod& common = *GlobalCommonMethod;
    if (std::string_view(text) == NullConstantText) {
        return DataTypeNull;
    }
    if (common.IsInteger(text)) {
        const bool hasSign = text[0] == '+' || text[0] == '-';
        return ReadIntegerType(text, hasSign ? 1 : 0, 10);
    }
    if (common.IsPrefixedHex(text)) {
        return ReadIntegerType(text, 2, 16);
    }
    if (common.IsDecimal(text)) {
        bool ok = false;
        const double value = GlobalTypeConvert->StringToDouble(text, &ok);
        // A decimal constant is typed float, never double.
        return ok && FitsPackedReal(value) ? DataTypeFloat : DataTypeUnknow;
    }
    return common.IsBoolText(text) ? DataTypeBool : DataTypeString;
}

}  // namespace

int32_t GetDataTypeByName(const std::string& name)
{
    // The search stops before DataTypeNull, so no name can yield that id.
    for (int32_t type = DataTypeVoid; type <= DataTypeArray; ++type) {
        if (name == DataTypeNames[type]) {
            return type;
        }
    }
    return DataTypeUnknow;
}

std::string GetDataTypeName(int32_t type)
{
    const bool named = type >= DataTypeVoid && type <= DataTypeArray;
    return DataTypeNames[named ? type : DataTypeUnknow];
}

bool FitsPackedReal(double value)
{
    const double magnitude = std::fabs(value);
    // Zero needs its own test because it lies below the smallest normal float. Infinity fails the
    // upper bound and NaN fails every comparison, so both are refused.
    return magnitude == 0.0 ||
           (magnitude >= std::numeric_limits<float>::min() && magnitude <= std::numeric_limits<float>::max());
}

// The text is static so that the returned reference stays valid after the call.
const std::string& PackedRealRangeText()
{
    static const std::string text = "4字节浮点数的范围{0或绝对值1.1754943508222875e-38~3.4028234663852886e+38}";
    return text;
}

std::string TypeRangeText(int32_t type)
{
    if (type == DataTypeFloat || type == DataTypeDouble) {
        return PackedRealRangeText();
    }
    return "数据类型{" + GetDataTypeName(type) + "}的范围";
}

bool IsBeyondPackedReal(const std::string& text)
{
    if (!GlobalCommonMethod->IsDecimal(text)) {
        return false;
    }
    bool ok = false;
    const double value = GlobalTypeConvert->StringToDouble(text, &ok);
    // A number that StringToDouble cannot convert counts as beyond the range too.
    return !ok || !FitsPackedReal(value);
}

bool IsNumericDataType(int32_t type) { return type >= DataTypeInt8 && type <= DataTypeDouble; }

bool IsDataTypeAssignable(int32_t target, int32_t source)
{
    // Both ids are checked first because one indexes the table and the other is a shift count.
    return IsKnownType(target) && IsKnownType(source) && (AssignableSources[target] & (uint32_t{1} << source)) != 0;
}

int32_t GetConstantDataType(const std::string& text) { return ConstantType(text); }

BasicData ParseConstant(const std::string& text, int32_t& type)
{
    type = ConstantType(text);
    // Conversion uses the id just found, so the value and the type agree: "300" is classified as
    // uint16 and stored with SetUInt16.
    return type == DataTypeUnknow ? BasicData() : ConvertTextToBasicData(text, type);
}

BasicData ConvertTextToBasicData(const std::string& text, int32_t type, bool* ok)
{
    const ITypeConvert& convert = *GlobalTypeConvert;
    if (ok != nullptr) {
        *ok = false;
    }

    std::string digits = text;
    int base = 10;
    // Only integer targets strip the prefix: "0x1F" becomes "1F" in base 16, which is 31. The
    // other cases read the untouched text.
    if (type >= DataTypeInt8 && type <= DataTypeUInt64 && GlobalCommonMethod->IsPrefixedHex(text)) {
        digits = text.substr(2);
        base = 16;
    }

    BasicData value;
    // Stays false for a type without a case, which leads to the unset value at the end.
    bool converted = false;
    switch (type) {
    case DataTypeBool:
        value.SetBool(convert.StringToBool(text, &converted));
        break;
    case DataTypeInt8:
        value.SetInt8(convert.StringToInt8(digits, &converted, base));
        break;
    case DataTypeUInt8:
        value.SetUInt8(convert.StringToUInt8(digits, &converted, base));
        break;
    case DataTypeInt16:
        value.SetInt16(convert.StringToInt16(digits, &converted, base));
        break;
    case DataTypeUInt16:
        value.SetUInt16(convert.StringToUInt16(digits, &converted, base));
        break;
    case DataTypeInt32:
        value.SetInt32(convert.StringToInt32(digits, &converted, base));
        break;
    case DataTypeUInt32:
        value.SetUInt32(convert.StringToUInt32(digits, &converted, base));
        break;
    case DataTypeInt64:
        value.SetInt64(convert.StringToInt64(digits, &converted, base));
        break;
    case DataTypeUInt64:
        value.SetUInt64(convert.StringToUInt64(digits, &converted, base));
        break;
    case DataTypeFloat:
        value.SetFloat(convert.StringToFloat(text, &converted));
        // The range is tested on a fresh double, because a tiny value such as 1e-50 narrows to 0
        // as a float, and FitsPackedReal accepts 0.
        converted = converted && FitsPackedReal(convert.StringToDouble(text));
        break;
    case DataTypeDouble:
        value.SetDouble(convert.StringToDouble(text, &converted));
        converted = converted && FitsPackedReal(value.GetDouble());
        break;
    case DataTypeTime32:
        value.SetTime32(convert.StringToUInt32(text, &converted, 10));
        break;
    case DataTypeString:
        value.SetString(text);
        converted = true;
        break;
    case DataTypeNull:
        if (text == NullConstantText) {
            value.SetNull();
            converted = true;
        }
        break;
    default:
        break;
    }

    if (ok != nullptr) {
        *ok = converted;
    }
    // A text that does not convert gives no value of the type, never a valid 0.
    return converted ? value : BasicData::Unset(type);
}
