#pragma once

// Names of the data types, indexed by type id. Id 16 (the constant null) has
// no name. Self-contained: the plug-in compiles its own copy of this table.
inline constexpr const char* DataTypeNames[17] = {
    "unknow", "void",   "bool",  "int8",   "uint8",  "int16",  "uint16", "int32", "uint32",
    "int64",  "uint64", "float", "double", "time32", "string", "array",  "",
};

// The text of the constant null.
inline constexpr const char* NullConstantText = "null";
