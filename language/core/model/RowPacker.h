#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/BasicData.h"
#include "model/ILanguageDebug.h"
#include "model/MsgPackWriter.h"
#include "model/PackedBytes.h"

// Writes one packed row of the virtual machine's tables: MessagePack values
// one after the other, without keys. The buffer starts at the row's estimate
// and grows before any value that would not fit, so a row is always written
// whole. Each field is traced to a verbose log at the packer's indent
// (DumpPackedField) with its label and the value the row holds.
//
// A write the writer refuses, or a nested row that came back without bytes
// (Insert, Fail), marks the row failed: later fields are skipped and Finish
// reports the row's message instead of returning a row cut short.
class RowPacker {
public:
    // A null log, for a caller that wants only the bytes, hears nothing.
    RowPacker(ILanguageDebug* log, std::size_t estimate, int indent);

    // The number taken as an unsigned 32-bit value (-1 gives 0xce ff ff ff ff).
    void Unsigned32(const char* label, int32_t number);
    // The number sign-extended to 64 bits, written unsigned (-1 gives 0xcf and
    // eight 0xff).
    void Unsigned64(const char* label, int32_t number);
    // A signed integer; `shown` is what the row holds, where the row packs
    // another number in its place.
    void Signed(const char* label, int64_t value, int64_t shown);
    void ArraySize(const char* label, std::size_t count);
    // The text in the ANSI code page, written as UTF-8 and shown unconverted.
    void String(const char* label, const std::string& text);
    // The value's own bytes (BasicData::PackInto); false when it has none
    // (unset, or of a type without bytes), which writes nothing.
    bool Value(const char* label, const BasicData& value);
    // The bytes of a nested row (an item, a token, a cell), untraced; null or
    // empty bytes mark the row failed.
    void Insert(const PackedBytes* bytes);
    void Fail() { m_failed = true; }
    // Runs `write`, calls of this packer without labels, and traces all they
    // wrote as one field showing `shown`.
    template <typename Write>
    void Group(const char* label, const BasicData& shown, Write write)
    {
        const std::size_t start = m_writer.Written();
        write();
        Trace(start, label, shown);
    }
    // Packs every row of the list (its Pack(log)) and inserts its bytes, up
    // to the first that fails.
    template <typename Rows>
    void InsertEach(const Rows& rows)
    {
        for (const auto& row : rows) {
            if (m_failed)
                return;
            const OwnedPackedBytes bytes(row.Pack(m_log));
            Insert(bytes.get());
        }
    }

    bool Failed() const { return m_failed; }
    // The written bytes, exactly; null after reporting the message row with
    // the text when the row failed. The caller frees the result.
    PackedBytes* Finish(int messageIndex, const std::string& text);

private:
    // Room for `size` more bytes; false (failed) when it cannot be had.
    bool Reserve(std::size_t size);
    // Runs one write that needs `size` bytes, then checks the writer and
    // traces the field when a label is given.
    template <typename Write>
    void Put(std::size_t size, const char* label, const BasicData& shown, Write write);
    // Traces the bytes written since `start` as one field, unless the row
    // failed.
    void Trace(std::size_t start, const char* label, const BasicData& shown);

    ILanguageDebug* m_log;
    // The log keeps traces (a verbose LanguageDebug): known once per row, as
    // a row has many fields.
    bool m_traced;
    int m_indent;
    std::vector<unsigned char> m_buffer;
    MsgPackWriter m_writer;
    bool m_failed = false;
};

// The first buffer size for a value's bytes: a text's packed-string
// estimate, an array's length and 5, else 8. An array of bytes of 128 and
// more needs up to twice its length; the packer grows to that.
std::size_t PackedValueSize(const BasicData& value);
