/*
 * Builds the store's debug messages, the labelled line by way of the plain one.
 */
#include "store/DataLine.h"

CompileMessage MakeDataLine(const std::string& line)
{
    return CompileMessage::FromCode(-1, -1, -1, "数据层：" + line, "", {}, 0);
}

CompileMessage MakeDataFieldLine(const std::string& label, const std::string& value)
{
    return MakeDataLine(label + ":" + value);
}
