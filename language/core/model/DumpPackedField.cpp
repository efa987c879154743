/*
 * Prints the bytes a writer has just packed for one field, and returns before copying them when
 * the log keeps no traces.
 */
#include "model/DumpPackedField.h"

#include <vector>

#include "model/GlobalServices.h"
#include "model/LanguageDebug.h"

void DumpPackedField(ILanguageDebug* log, const unsigned char* buffer, const MsgPackWriter& writer,
                     std::size_t fieldStart, const std::string& label, const BasicData& value, int indent)
{
    if (!KeepsTraces(log))
        return;
    const unsigned char* field = buffer + fieldStart;
    // A writer not past the field start gives length 0; a negative difference would become a huge
    // unsigned length.
    const std::size_t length = writer.current > field ? static_cast<std::size_t>(writer.current - field) : 0;
    std::vector<unsigned char> bytes;
    GlobalCommonMethod->Array2Vector(field, length, bytes);
    log->Print(LanguageDebug::FormatFieldBytes(label, value, std::move(bytes), false), indent);
}
