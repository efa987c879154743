/*
 * Packs a row field by field into a growing buffer. The public writers work out a field's size and
 * pass it to Put, which reserves room, writes, checks the writer and traces. The first failure
 * sets m_failed, which turns later writes into no-ops, so callers can write a whole row and look
 * at the outcome once, in Finish.
 */
#include "model/RowPacker.h"

#include <algorithm>
#include <limits>

#include "model/DataTypeFunctions.h"
#include "model/DumpPackedField.h"
#include "model/GlobalServices.h"
#include "model/LanguageDebug.h"

namespace {

BasicData Shown(int64_t number)
{
    BasicData value;
    value.SetInt64(number);
    return value;
}

// PackedBytes keeps its size in 32 bits, so growth stops at this length.
constexpr std::size_t MaxLength = std::numeric_limits<uint32_t>::max();

}  // namespace

std::size_t PackedValueSize(const BasicData& value)
{
    switch (value.GetType()) {
    case DataTypeString:
        return GlobalCommonMethod->GetPackedStringSize(value.GetString());
    case DataTypeArray:
        return value.GetArray().size() + 5;
    default:
        return 8;
    }
}

RowPacker::RowPacker(ILanguageDebug* log, std::size_t estimate, int indent)
    : m_log(log), m_traced(KeepsTraces(log)), m_indent(indent), m_buffer(estimate),
      m_writer(MsgPackWriter::Over(m_buffer.data(), m_buffer.size()))
{}

// The writer cannot grow the buffer itself, so this must run before each write.
bool RowPacker::Reserve(std::size_t size)
{
    const std::size_t written = m_writer.Written();
    if (m_buffer.size() - written >= size)
        return true;
    // Subtracting instead of adding keeps a huge size from wrapping around and passing the test.
    if (size > MaxLength - written) {
        m_failed = true;
        return false;
    }
    // Doubling keeps regrowth rare, and the first operand covers large fields and an empty buffer:
    // with 8 of 10 bytes written, 5 more give max(13, 20) = 20.
    m_buffer.resize(std::max(written + size, std::min(m_buffer.size() * 2, MaxLength)));
    // The resize may move the buffer, so the writer's three pointers are set anew. For the same
    // reason field starts are kept as offsets, not pointers.
    m_writer.start = m_buffer.data();
    m_writer.current = m_writer.start + written;
    m_writer.end = m_writer.start + m_buffer.size();
    return true;
}

template <typename Write>
void RowPacker::Put(std::size_t size, const char* label, const BasicData& shown, Write write)
{
    if (m_failed || !Reserve(size))
        return;
    const std::size_t fieldStart = m_writer.Written();
    write();
    if (m_writer.returnCode != 0) {
        m_failed = true;
        return;
    }
    if (label != nullptr)
        Trace(fieldStart, label, shown);
}

void RowPacker::Trace(std::size_t start, const char* label, const BasicData& shown)
{
    if (!m_failed && m_traced)
        DumpPackedField(m_log, m_buffer.data(), m_writer, start, label, shown, m_indent);
}

void RowPacker::Unsigned32(const char* label, int32_t number)
{
    // Zero and positive numbers give the same bytes here and in Unsigned64; only negative ones
    // differ. The trace shows the number as passed in, so -1 appears as -1.
    const uint64_t value = static_cast<uint32_t>(number);
    Put(MsgPackWriter::UnsignedSize(value), label, Shown(number), [&] { m_writer.PackUnsigned(value); });
}

void RowPacker::Unsigned64(const char* label, int32_t number)
{
    const auto value = static_cast<uint64_t>(int64_t{number});
    Put(MsgPackWriter::UnsignedSize(value), label, Shown(number), [&] { m_writer.PackUnsigned(value); });
}

void RowPacker::Signed(const char* label, int64_t value, int64_t shown)
{
    Put(MsgPackWriter::SignedSize(value), label, Shown(shown), [&] { m_writer.PackSigned(value); });
}

void RowPacker::ArraySize(const char* label, std::size_t count)
{
    if (count > MaxLength) {
        m_failed = true;
        return;
    }
    const auto entries = static_cast<uint32_t>(count);
    Put(MsgPackWriter::ArraySizeSize(entries), label, Shown(entries), [&] { m_writer.PackArraySize(entries); });
}

void RowPacker::String(const char* label, const std::string& text)
{
    // The size must be taken after the conversion, since a character of two bytes in the ANSI code
    // page can need three in UTF-8.
    const std::string utf8 = GlobalCodeConvert->AnsiToUtf8(text);
    if (utf8.size() > MaxLength) {
        m_failed = true;
        return;
    }
    const auto length = static_cast<uint32_t>(utf8.size());
    Put(MsgPackWriter::StringSize(length, m_writer.beCompatible), label, BasicData(text),
        [&] { m_writer.PackString(utf8.data(), length); });
}

// True says only that the value has bytes: if the write fails, the result is still true and the
// row is marked failed.
bool RowPacker::Value(const char* label, const BasicData& value)
{
    const std::size_t bound = value.PackedSizeBound();
    if (bound == 0)
        return false;
    Put(bound, label, value, [&] { value.PackInto(m_writer); });
    return true;
}

void RowPacker::Insert(const PackedBytes* bytes)
{
    if (bytes == nullptr || bytes->size == 0) {
        m_failed = true;
        return;
    }
    // The null label keeps Put from tracing. The caller still owns `bytes`.
    Put(bytes->size, nullptr, BasicData(), [&] { m_writer.InsertRaw(bytes->data, bytes->size); });
}

PackedBytes* RowPacker::Finish(int messageIndex, const std::string& text)
{
    if (m_failed) {
        if (m_log != nullptr)
            m_log->Report(messageIndex, text, ErrorLevel);
        return nullptr;
    }
    // The result is a copy, independent of the packer's buffer. A row without fields gives a
    // record of size 0, not null, which Insert would refuse as a nested row.
    return NewPackedBytes(m_buffer.data(), m_writer.Written());
}
