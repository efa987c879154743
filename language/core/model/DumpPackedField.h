#pragma once

#include <cstddef>
#include <string>

#include "model/BasicData.h"
#include "model/ILanguageDebug.h"
#include "model/MsgPackWriter.h"

// Debug trace of one packed field: when the log is a verbose LanguageDebug,
// the bytes from buffer[fieldStart] up to the writer's current position are
// printed to it as a FormatFieldBytes line (little-endian form) at the indent;
// otherwise nothing happens. The caller takes fieldStart from
// writer.Written() before it writes the field.
void DumpPackedField(ILanguageDebug* log, const unsigned char* buffer, const MsgPackWriter& writer,
                     std::size_t fieldStart, const std::string& label, const BasicData& value, int indent);
