/*
 * Maps the keys of a JSON object to a record's members, in both directions. For reading,
 * ReadMembers finds the reader whose key equals a member's name, and that reader converts the
 * value by the kind its constructor fixed. For writing, WriteObject has each entry put out its key
 * and then its value. Readers and writers point at the caller's names and data instead of copying
 * them, so they are meant for use within the call that lists them. A separate check reports
 * members whose JSON type does not fit.
 */
#include "JsonMember.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ORLIX {
namespace RapidJsonHelper {

void ReadInt(const GbkValue& value, int32_t& target)
{
    // 2147483647 is stored, but 2147483648 and 1.0 are not ints to RapidJSON and leave the target
    // as it was.
    if (value.IsInt())
        target = value.GetInt();
}

void ReadText(const GbkValue& value, std::string& target, const char* nullText, const char* invalidText)
{
    // Unlike ReadInt, this replaces the target in each case, so a default set beforehand is lost
    // once the key is present.
    if (value.IsString())
        target = value.GetString();
    else if (value.IsNull())
        target = nullText;
    else
        target = invalidText;
}

void ReadNested(const GbkValue& value, JsonBase& target)
{
    if (!value.IsNull())
        target.FromJson(value);
}

MemberReader::MemberReader(const char* name, int32_t& target)
    : m_name(name), m_nameLength(std::strlen(name)), m_kind(Kind::Int), m_target(&target)
{}

MemberReader::MemberReader(const char* name, std::string& target, const char* nullText, const char* invalidText)
    : m_name(name), m_nameLength(std::strlen(name)), m_kind(Kind::Text), m_target(&target), m_nullText(nullText),
      m_invalidText(invalidText)
{}

// The record is already a JsonBase reference here, so m_target holds a JsonBase address. Read must
// cast back to exactly that type, because in a record with several bases the address of the whole
// object may differ.
MemberReader::MemberReader(const char* name, JsonBase& target)
    : m_name(name), m_nameLength(std::strlen(name)), m_kind(Kind::Nested), m_target(&target)
{}

MemberReader::MemberReader(const char* name, std::function<void(const GbkValue&)> read)
    : m_name(name), m_nameLength(std::strlen(name)), m_kind(Kind::Custom), m_target(nullptr), m_read(std::move(read))
{}

// Comparing lengths first keeps memcmp inside both texts and tells a name that goes on after a NUL
// from its shorter key.
bool MemberReader::Matches(const GbkValue& name) const
{
    return name.GetStringLength() == m_nameLength && std::memcmp(name.GetString(), m_name, m_nameLength) == 0;
}

void MemberReader::Read(const GbkValue& value) const
{
    switch (m_kind) {
    case Kind::Int:
        ReadInt(value, *static_cast<int32_t*>(m_target));
        break;
    case Kind::Text:
        ReadText(value, *static_cast<std::string*>(m_target), m_nullText, m_invalidText);
        break;
    case Kind::Nested:
        ReadNested(value, *static_cast<JsonBase*>(m_target));
        break;
    case Kind::Custom:
        m_read(value);
        break;
    }
}

void ReadMembers(const GbkValue& value, std::initializer_list<MemberReader> members)
{
    if (!value.IsObject())
        return;
    for (const auto& member : value.GetObject()) {
        for (const MemberReader& reader : members) {
            if (reader.Matches(member.name)) {
                reader.Read(member.value);
                // The first matching reader takes the member, so a second reader listed for the
                // same key would never run.
                break;
            }
        }
    }
}

namespace {

template <typename InKeys>
std::vector<std::string> Refused(const GbkValue& value, InKeys inKeys, bool (*accepts)(const GbkValue&))
{
    std::vector<std::string> refused;
    if (!value.IsObject())
        return refused;
    for (const auto& member : value.GetObject()) {
        // Null is ruled out before `accepts` is asked. With IsJsonArray, {"a":[],"b":null,"c":{}}
        // gives just "c".
        if (inKeys(member.name) && !member.value.IsNull() && !accepts(member.value))
            refused.emplace_back(member.name.GetString(), member.name.GetStringLength());
    }
    return refused;
}

}  // namespace

std::vector<std::string> MembersRefused(const GbkValue& value, std::initializer_list<const char*> keys,
                                        bool (*accepts)(const GbkValue&))
{
    // Capturing `keys` copies only a view of the list. Its array belongs to the caller's
    // expression, which outlasts this call.
    return Refused(
        value,
        [keys](const GbkValue& name) {
            return std::any_of(keys.begin(), keys.end(), [&name](const char* key) { return IsKey(name, key); });
        },
        accepts);
}

std::vector<std::string> MembersRefused(const GbkValue& value, bool (*accepts)(const GbkValue&))
{
    return Refused(
        value, [](const GbkValue&) { return true; }, accepts);
}

bool IsKey(const GbkValue& name, const char* key)
{
    return name.GetStringLength() == std::strlen(key) &&
           std::memcmp(name.GetString(), key, name.GetStringLength()) == 0;
}

// A plain function, so that it can be passed as the `accepts` of MembersRefused; IsJsonObject
// serves the same way.
bool IsJsonArray(const GbkValue& value) { return value.IsArray(); }

bool IsJsonObject(const GbkValue& value) { return value.IsObject(); }

MemberWriter::MemberWriter(const char* name, int32_t value) : m_name(name), m_kind(Kind::Int), m_signed(value) {}

MemberWriter::MemberWriter(const char* name, uint32_t value) : m_name(name), m_kind(Kind::Uint), m_unsigned(value) {}

MemberWriter::MemberWriter(const char* name, int64_t value) : m_name(name), m_kind(Kind::Int64), m_signed(value) {}

MemberWriter::MemberWriter(const char* name, uint64_t value) : m_name(name), m_kind(Kind::Uint64), m_unsigned(value) {}

// Keeps a pointer into the string, which must stay alive and unchanged until Write. A temporary
// inside the braces of a WriteObject call lives long enough, as it is destroyed only after that
// call returns.
MemberWriter::MemberWriter(const char* name, const std::string& text)
    : m_name(name), m_kind(Kind::Text), m_text(text.c_str())
{}

MemberWriter::MemberWriter(const char* name, const char* text) : m_name(name), m_kind(Kind::Text), m_text(text) {}

MemberWriter::MemberWriter(const char* name, const JsonBase& record)
    : m_name(name), m_kind(Kind::Nested), m_record(&record)
{}

MemberWriter::MemberWriter(const char* name, std::function<void(GbkWriter&)> write)
    : m_name(name), m_kind(Kind::Custom), m_write(std::move(write))
{}

// After the key exactly one value must follow, or the object is malformed. A nested record
// therefore has to override ToJson, whose base version writes nothing, and a custom function has
// to write one complete value.
void MemberWriter::Write(GbkWriter& writer) const
{
    writer.Key(m_name);
    switch (m_kind) {
    case Kind::Int:
        // The cast loses nothing, since this kind is set only by the constructor that takes an
        // int32_t.
        writer.Int(static_cast<int32_t>(m_signed));
        break;
    case Kind::Uint:
        writer.Uint(static_cast<uint32_t>(m_unsigned));
        break;
    case Kind::Int64:
        writer.Int64(m_signed);
        break;
    case Kind::Uint64:
        writer.Uint64(m_unsigned);
        break;
    case Kind::Text:
        writer.String(m_text);
        break;
    case Kind::Nested:
        m_record->ToJson(writer);
        break;
    case Kind::Custom:
        m_write(writer);
        break;
    }
}

void WriteObject(GbkWriter& writer, std::initializer_list<MemberWriter> members)
{
    writer.StartObject();
    for (const MemberWriter& member : members)
        member.Write(writer);
    writer.EndObject();
}

}  // namespace RapidJsonHelper
}  // namespace ORLIX
