#pragma once

#include <cstdint>
#include <string>

#include "model/BasicData.h"

// Data-type ids; the names are DataTypeNames.
enum DataTypeId : int32_t {
    DataTypeUnknow = 0,
    DataTypeVoid = 1,
    DataTypeBool = 2,
    DataTypeInt8 = 3,
    DataTypeUInt8 = 4,
    DataTypeInt16 = 5,
    DataTypeUInt16 = 6,
    DataTypeInt32 = 7,
    DataTypeUInt32 = 8,
    DataTypeInt64 = 9,
    DataTypeUInt64 = 10,
    DataTypeFloat = 11,
    DataTypeDouble = 12,
    DataTypeTime32 = 13,
    DataTypeString = 14,
    DataTypeArray = 15,
    DataTypeNull = 16,
};

// Id of a type name of ids 1 to 15, compared exactly; 0 for any other text.
int32_t GetDataTypeByName(const std::string& name);

// Name of ids 1 to 15; "unknow" for every other id.
std::string GetDataTypeName(int32_t type);

// int8 to double.
bool IsNumericDataType(int32_t type);

// Whether a value of the source type may be stored where the target type is
// required.
bool IsDataTypeAssignable(int32_t target, int32_t source);

// Every float and double is packed as a 4-byte float. It holds 0 and the
// magnitudes from its smallest normal value to its largest; a value beyond
// them would be packed as infinity, as 0 or without its low digits.
bool FitsPackedReal(double value);

// The values FitsPackedReal takes, as the messages name them.
const std::string& PackedRealRangeText();

// The range a value of the type must lie in, as the messages name it: that of
// the type's name, or PackedRealRangeText for float and double.
std::string TypeRangeText(int32_t type);

// The text is a number, with or without a point, whose value FitsPackedReal
// refuses.
bool IsBeyondPackedReal(const std::string& text);

// The id that ParseConstant gives the text.
int32_t GetConstantDataType(const std::string& text);

// The typed value of a constant text of a statement and its id: "null", a
// boolean word, an integer in the smallest type that holds it (unsigned first),
// a decimal as float, a hexadecimal number ("0x...") as the integer of its
// value, any other text as string. A number that no type holds (a decimal
// that FitsPackedReal refuses) gives an unset value and id 0.
BasicData ParseConstant(const std::string& text, int32_t& type);

// The text as a value of the required type, which the result always carries;
// valid, and ok set, only when the text converts. Integer types also take "0x" hexadecimal; float and double
// take only values that FitsPackedReal; type 16 takes only "null"; types 0, 1, 15 and unknown ids take
// nothing. ok may be null.
BasicData ConvertTextToBasicData(const std::string& text, int32_t type, bool* ok = nullptr);
