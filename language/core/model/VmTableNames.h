#pragma once

#include <string>

// Names of the virtual machine's tables in debug lines and messages.
namespace VmTableNames {
inline constexpr const char* Variable = "变量表";
inline constexpr const char* Function = "函数表";
inline constexpr const char* Event = "事件表";
inline constexpr const char* StatusInfo = "状态机信息表";
inline constexpr const char* StatusTransfer = "状态机迁移表";
inline constexpr const char* LogicData = "逻辑数据表";
inline constexpr const char* PlanarTable = "二维表";
}  // namespace VmTableNames

// The debug line that opens the packing of a table.
inline std::string TableBanner(const std::string& tableName) { return "********** " + tableName + " *********"; }
// The message text when a table, or one of its rows, cannot be packed.
inline std::string PackFailedText(const std::string& tableName) { return tableName + "打包失败！"; }
