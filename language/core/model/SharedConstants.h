#pragma once

#include <cstdint>

#include "DataTypeNames.h"

// Words that several modules must spell identically. All are constant-
// initialised, so they are usable from any initialiser of any file.

// Message levels, indexed by level.
inline constexpr const char* LogLevelNames[4] = {"debug", "message", "warning", "error"};

// Logic types of the virtual machine's logic records, indexed by type.
inline constexpr const char* LogicTypeNames[5] = {
    "", "状态逻辑类型", "动作逻辑类型", "条件逻辑类型", "序列逻辑类型",
};
namespace LogicTypes {
inline constexpr int32_t State = 1;
inline constexpr int32_t Action = 2;
inline constexpr int32_t Condition = 3;
inline constexpr int32_t Sequence = 4;
}  // namespace LogicTypes

// Built-in AES key used when "EncryptionType" is 1: 16 bytes as hex digits.
inline constexpr const char* DefaultEncryptionKey = "a41d7e0c93f2b85e6d1c0f47a9e23b58";

inline constexpr const char* CoreVersion = "3.0.3.27";

// The "CompilerSysFileVersion" whose statements are optimised instead of
// compiled, and whose delayed statements are made of the quoted arguments of
// their Delay calls.
inline constexpr const char* OptimizedFileVersion = "2.0";

// Names of the project's tables as messages show them.
namespace TableNames {
inline constexpr const char* Class = "类表";
inline constexpr const char* Object = "对象表";
inline constexpr const char* Variable = "变量表";
inline constexpr const char* Function = "函数表";
inline constexpr const char* StatusMachine = "状态机数据表";
inline constexpr const char* LogicObjectRelated = "语句对象关联表";
inline constexpr const char* Macro = "宏数据表";
// Also the table name of the statements loaded without state machine.
inline constexpr const char* Logic = "逻辑语句表";
}  // namespace TableNames

// The member of the project that holds the state-machine tables by name.
inline constexpr const char* StateMachineTablesKey = "statusMachineObject";

// Parameter groups of the project input and the tables inside them.
namespace ParameterKeys {
// The member of the project that holds the groups.
inline constexpr const char* ParameterData = "parameterData";
inline constexpr const char* AppParameterDataVm = "appParameterDataVm";
inline constexpr const char* AppParameterDataLc = "appParameterDataLc";
inline constexpr const char* SystemParameterDataVm = "systemParameterDataVm";
inline constexpr const char* SystemParameterDataLc = "systemParameterDataLc";
inline constexpr const char* CompileConfigure = "compileConfigure";
inline constexpr const char* LogicObjectRelated = "logicObjectRelated";
inline constexpr const char* MacroData = "macroData";
inline constexpr const char* PlanarTables = "planarTables";
// Name under which the bytes of a parameter group given as an array are filed.
inline constexpr const char* BinBytes = "binBytes";
}  // namespace ParameterKeys

// Object ids of the variables and functions that belong to no object of the
// project, which are also their class ids; the "className" of a global
// function row spells its id as text.
namespace ObjectIds {
inline constexpr int32_t None = -1;
inline constexpr int32_t VirtualMachine = -2;
inline constexpr int32_t Constant = -3;
inline constexpr const char* NoneText = "-1";
inline constexpr const char* VirtualMachineText = "-2";
}  // namespace ObjectIds

// A function's id in a micro-kernel file, made from its key: the key itself
// for the virtual machine's functions, the key + 256 for the application's,
// which are numbered after the virtual machine's own.
constexpr uint64_t MicroKernelFunctionId(uint32_t key, bool vmFunction)
{
    return vmFunction ? key : uint64_t{key} + 256;
}

// Kinds of the file that a compile makes ("VMFileType"). The JSON flavour of
// a file holds its tables as UTF-8 JSON text.
namespace VmFileTypes {
inline constexpr int32_t StateMachine = 0;
inline constexpr int32_t StateMachineJson = 1;
inline constexpr int32_t EventExecution = 2;
inline constexpr int32_t EventExecutionJson = 3;
inline constexpr int32_t MicroKernel = 4;
// Types 0 and 1 make the state-machine file.
constexpr bool IsStateMachine(int32_t type) { return type == StateMachine || type == StateMachineJson; }
}  // namespace VmFileTypes

// Kinds of a file's application part ("VMAppFileType"): the bytes of the
// group "appParameterDataVm" given as an array, or its members as one JSON
// object.
namespace VmAppFileTypes {
inline constexpr uint32_t Bytes = 0;
inline constexpr uint32_t Json = 1;
}  // namespace VmAppFileTypes

// The status of a state-machine row that stands in no state, and the next
// status that leads into none.
inline constexpr int32_t NoStatus = -1;

// Names in the configuration entry "SemanticAnalyzer".
namespace GeneratorNames {
inline constexpr const char* Const = "ConstSemanticAnalyzer";
inline constexpr const char* Function = "FunctionSemanticAnalyzer";
inline constexpr const char* Variable = "VariableSemanticAnalyzer";
inline constexpr const char* Delay = "DelaySemanticAnalyzer";
inline constexpr const char* WorkingDay = "WorkingDaySemanticAnalyzer";
inline constexpr const char* Time = "TimeSemanticAnalyzer";
inline constexpr const char* LunarCalendar = "LunarCalendarSemanticAnalyzer";
// Creates no generator; switches the timeout steps of the context analysis on.
inline constexpr const char* Timeout = "TimeoutSemanticAnalyzer";
}  // namespace GeneratorNames

// Owner of the custom objects through which the delay handling of the
// semantic analysis tells the file makers where the delayed statements went.
inline constexpr const char* DelayCustomMapKey = "DelayCustomMapKey";

// Entries of the "compileConfigure" table.
namespace ConfigKeys {
inline constexpr const char* DebugMessage = "DebugMessage";
inline constexpr const char* VMFileType = "VMFileType";
inline constexpr const char* VMAppFileType = "VMAppFileType";
inline constexpr const char* EncryptionType = "EncryptionType";
inline constexpr const char* EncryptionKey = "EncryptionKey";
inline constexpr const char* CompilerSysFileVersion = "CompilerSysFileVersion";
inline constexpr const char* CompilerAppFileVersion = "CompilerAppFileVersion";
inline constexpr const char* VMSysFileVersion = "VMSysFileVersion";
inline constexpr const char* VMAppFileVersion = "VMAppFileVersion";
inline constexpr const char* VirtualMachineType = "VirtualMachineType";
inline constexpr const char* LogicStorageFormat = "LogicStorageFormat";
inline constexpr const char* VMFileVariableRule = "VMFileVariableRule";
inline constexpr const char* LogicAmountPerEvent = "LogicAmountPerEvent";
inline constexpr const char* BytesPerLogic = "BytesPerLogic";
inline constexpr const char* TokensPerSublogic = "TokensPerSublogic";
inline constexpr const char* BytesPerFile = "BytesPerFile";
inline constexpr const char* LibSemanticAnalyzer = "LibSemanticAnalyzer";
inline constexpr const char* SemanticAnalyzer = "SemanticAnalyzer";
}  // namespace ConfigKeys

// Built-in statement functions, English and Chinese spellings.
namespace BuiltinFunctions {
inline constexpr const char* Go = "Go";
inline constexpr const char* AsynGo = "AsynGo";
inline constexpr const char* GoChinese = "跳转";
inline constexpr const char* AsynGoChinese = "异步跳转";
inline constexpr const char* Exit = "Exit";
inline constexpr const char* ExitChinese = "退出值";
inline constexpr const char* ResetVar = "ResetVar";
inline constexpr const char* ResetVarChinese = "变量值重置";
inline constexpr const char* GetTableCell = "GetTableCell";
inline constexpr const char* GetTableCellChinese = "获取单元格内容";
inline constexpr const char* StartParallel = "StartParallel";
inline constexpr const char* EndParallel = "EndParallel";
inline constexpr const char* StartTimer = "StartTimer";
inline constexpr const char* StopTimer = "StopTimer";
inline constexpr const char* Delay = "Delay";
inline constexpr const char* CancelDelay = "CancelDelay";
// What weekdays, dates and times become.
inline constexpr const char* WeekDay = "WeekDay";
inline constexpr const char* Calendar = "Calendar";
inline constexpr const char* TimeRange = "TimeRange";
inline constexpr const char* LunarTime = "LunarTime";
// What the plug-in's scenes and holidays become.
inline constexpr const char* AdaptSceneTable = "AdaptSceneTable";
inline constexpr const char* HomeHoliday = "HomeHoliday";

// The functions whose calls the compiler writes in place of what the user
// wrote (a phrase, a date, a ","); each needs its row in the function table.
inline constexpr const char* Written[] = {
    Delay,   CancelDelay, StartParallel, EndParallel, StartTimer,      StopTimer,
    WeekDay, Calendar,    TimeRange,     LunarTime,   AdaptSceneTable, HomeHoliday,
};
}  // namespace BuiltinFunctions

// The variable that the compiler compares a time with (the seconds since
// midnight), which the variable table must hold.
namespace BuiltinVariables {
inline constexpr const char* TimeValue = "TimeValue";
}  // namespace BuiltinVariables

// Operator and punctuation symbols of statements; the operator rows are
// written with these.
namespace OperatorSymbols {
inline constexpr const char* Condition = "@";  // condition "@" actions
inline constexpr const char* Otherwise = ":";  // true actions ":" false actions
inline constexpr const char* Equal = "==";
inline constexpr const char* Assign = "=";  // equality inside a condition
inline constexpr const char* Or = "+";
inline constexpr const char* And = ",";
inline constexpr const char* NotEqual = "!=";
inline constexpr const char* GreaterEqual = ">=";
inline constexpr const char* LessEqual = "<=";
inline constexpr const char* Greater = ">";
inline constexpr const char* Less = "<";
inline constexpr const char* LeftParenthesis = "(";
inline constexpr const char* RightParenthesis = ")";
inline constexpr const char* Simultaneous = ";";  // alias "同时"
inline constexpr const char* Quote = "\"";
inline constexpr const char* Terminator = "!";  // alias "结束符"
inline constexpr const char* Caret = "^";  // prefix operator of the condition rewriting
}  // namespace OperatorSymbols
