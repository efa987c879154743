#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

#include "JsonBase.h"

namespace ORLIX {
namespace RapidJsonHelper {

// Missing-value markers: a text member that was JSON null, or of another
// non-string type; an integer member with no usable value.
inline constexpr const char lc_str_null[] = "lc_str_null";
inline constexpr const char lc_str_invalid[] = "lc_str_invalid";
inline constexpr int32_t lc_int_missing = std::numeric_limits<int32_t>::min();

// Member readers by kind. Each takes the member's value as found:
// integer: only a JSON integer in the signed 32-bit range, else unchanged;
// text: a string's text up to its first NUL, nullText for null, invalidText
//       for any other type;
// nested record, list or map: anything but null goes to its FromJson.
void ReadInt(const GbkValue& value, int32_t& target);
void ReadText(const GbkValue& value, std::string& target, const char* nullText = lc_str_null,
              const char* invalidText = lc_str_invalid);
void ReadNested(const GbkValue& value, JsonBase& target);

// One key of a record and where its value goes.
class MemberReader {
public:
    MemberReader(const char* name, int32_t& target);
    MemberReader(const char* name, std::string& target, const char* nullText = lc_str_null,
                 const char* invalidText = lc_str_invalid);
    MemberReader(const char* name, JsonBase& target);
    MemberReader(const char* name, std::function<void(const GbkValue&)> read);

    // Whether a member's name is exactly this key.
    bool Matches(const GbkValue& name) const;
    void Read(const GbkValue& value) const;

private:
    enum class Kind { Int, Text, Nested, Custom };
    const char* m_name;
    std::size_t m_nameLength;
    Kind m_kind;
    void* m_target;
    const char* m_nullText = nullptr;
    const char* m_invalidText = nullptr;
    std::function<void(const GbkValue&)> m_read;
};

// Reads a record: when the value is an object, walks its members in document
// order and hands each member whose name equals a key exactly to that key's
// reader; a key that occurs twice is read twice (the later scalar wins, a list
// reads both). Anything but an object leaves every member unchanged.
//     ReadMembers(value, {{"no", m_no}, {"logic", m_logic}, {"objectList", m_objectList}});
void ReadMembers(const GbkValue& value, std::initializer_list<MemberReader> members);

// The keys, in document order, of the members of `value` that are present and
// not null but that `accepts` refuses: tables given as the wrong JSON type,
// which reading leaves empty.
std::vector<std::string> MembersRefused(const GbkValue& value, std::initializer_list<const char*> keys,
                                        bool (*accepts)(const GbkValue&));
// The same over every member of `value`.
std::vector<std::string> MembersRefused(const GbkValue& value, bool (*accepts)(const GbkValue&));

// Whether a member's name is exactly `key` (a name may hold NUL).
bool IsKey(const GbkValue& name, const char* key);
bool IsJsonArray(const GbkValue& value);
bool IsJsonObject(const GbkValue& value);

// One key of a record and its value, for writing.
class MemberWriter {
public:
    MemberWriter(const char* name, int32_t value);
    MemberWriter(const char* name, uint32_t value);
    MemberWriter(const char* name, int64_t value);
    MemberWriter(const char* name, uint64_t value);
    MemberWriter(const char* name, bool value) = delete;
    MemberWriter(const char* name, const std::string& text);  // up to its first NUL
    MemberWriter(const char* name, const char* text);
    MemberWriter(const char* name, const JsonBase& record);
    MemberWriter(const char* name, std::function<void(GbkWriter&)> write);

    void Write(GbkWriter& writer) const;

private:
    enum class Kind { Int, Uint, Int64, Uint64, Text, Nested, Custom };
    const char* m_name;
    Kind m_kind;
    int64_t m_signed = 0;
    uint64_t m_unsigned = 0;
    const char* m_text = nullptr;
    const JsonBase* m_record = nullptr;
    std::function<void(GbkWriter&)> m_write;
};

// Writes a record: an object with every key in the given order.
//     WriteObject(writer, {{"no", m_no}, {"logic", m_logic}});
void WriteObject(GbkWriter& writer, std::initializer_list<MemberWriter> members);

// Marks a key that a record writes but never reads.
struct WrittenOnly {};

// Writes and reads a record from one list of its keys. The record names each
// key with its member, in written order, in a private static template, and
// befriends this class:
//     template <typename Self, typename Member>
//     static void Members(Self& self, Member&& member)
//     {
//         member("no", self.no);
//         member("name", self.name, "", "");            // as MemberReader's texts
//         member("shown", self.shown, WrittenOnly());   // not read
//     }
//     friend class ORLIX::RapidJsonHelper::RecordMembers;
// Write writes as WriteObject, Read reads as ReadMembers over the same keys.
class RecordMembers {
public:
    template <typename Record>
    static void Write(GbkWriter& writer, const Record& record)
    {
        writer.StartObject();
        Record::Members(
            record, [&writer](const char* key, const auto& value, auto...) { MemberWriter(key, value).Write(writer); });
        writer.EndObject();
    }

    template <typename Record>
    static void Read(const GbkValue& value, Record& record)
    {
        if (!value.IsObject())
            return;
        for (const auto& member : value.GetObject())
            Record::Members(record, KeyReader(member.name, member.value));
    }

private:
    // Reads one member of a document into the first listed key it names.
    class KeyReader {
    public:
        KeyReader(const GbkValue& name, const GbkValue& value) : m_name(name), m_value(value) {}

        template <typename Target, typename... Options>
        void operator()(const char* key, Target& target, Options... options)
        {
            if (m_read || !IsKey(m_name, key))
                return;
            MemberReader(key, target, options...).Read(m_value);
            m_read = true;
        }
        template <typename Target>
        void operator()(const char*, Target&, WrittenOnly)
        {}

    private:
        const GbkValue& m_name;
        const GbkValue& m_value;
        bool m_read = false;
    };
};

}  // namespace RapidJsonHelper
}  // namespace ORLIX
