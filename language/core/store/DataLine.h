#pragma once

#include <string>

#include "model/CompileMessage.h"

// The store's debug lines: level 0, without code, row or position, the text
// prefixed with "数据层：". The log keeps them only while it is verbose.
CompileMessage MakeDataLine(const std::string& line);
// A debug line "label:value".
CompileMessage MakeDataFieldLine(const std::string& label, const std::string& value);
