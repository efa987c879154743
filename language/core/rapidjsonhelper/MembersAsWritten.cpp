/*
 * Collects the members of one object inside a JSON text, each as compact JSON text under its name,
 * without building a document. Outside a copy, the handler only tracks which open containers lie
 * on the path and the last key seen. Once a member of the wanted object begins, its events go to a
 * writer of its own until the value is complete. The text is then stored and tracking resumes.
 */
#include "MembersAsWritten.h"

#include <memory>
#include <vector>

#include <rapidjson/reader.h>

#include "GbkEncoding.h"

namespace ORLIX {
namespace RapidJsonHelper {

namespace {

// Follows the parser's events down the path and writes each member of the
// object at its end into a text of its own, numbers as the parser saw them.
class MemberCopier {
public:
    explicit MemberCopier(std::initializer_list<const char*> path) : m_path(path) {}

    std::map<std::string, std::string> members;

    bool Null()
    {
        return Scalar([](GbkWriter& writer) { return writer.Null(); });
    }
    bool Bool(bool value)
    {
        return Scalar([value](GbkWriter& writer) { return writer.Bool(value); });
    }
    // The parse flags deliver numbers through RawNumber, so the typed calls are not expected.
    // Returning false would end the parse instead of losing a number's spelling.
    bool Int(int) { return false; }
    bool Uint(unsigned) { return false; }
    bool Int64(int64_t) { return false; }
    bool Uint64(uint64_t) { return false; }
    bool Double(double) { return false; }
    // Writes the digits unquoted and unchanged, so 1.10 stays 1.10.
    bool RawNumber(const char* text, rapidjson::SizeType length, bool)
    {
        return Scalar([=](GbkWriter& writer) { return writer.RawValue(text, length, rapidjson::kNumberType); });
    }
    bool String(const char* text, rapidjson::SizeType length, bool)
    {
        return Scalar([=](GbkWriter& writer) { return writer.String(text, length); });
    }
    bool Key(const char* text, rapidjson::SizeType length, bool)
    {
        // Keys inside a copy must not touch m_key, which Finish still needs as the name of the
        // member being copied.
        if (m_copy)
            return m_copy->writer.Key(text, length);
        m_key.assign(text, length);
        return true;
    }
    bool StartObject() { return Open(true); }
    bool EndObject(rapidjson::SizeType)
    {
        return Close([](GbkWriter& writer) { return writer.EndObject(); });
    }
    bool StartArray() { return Open(false); }
    bool EndArray(rapidjson::SizeType)
    {
        return Close([](GbkWriter& writer) { return writer.EndArray(); });
    }

private:
    // The buffer is declared before the writer because the writer is constructed on it. `depth`
    // counts the containers open within the copy.
    struct Copy {
        Copy() : writer(buffer) {}
        GbkStringBuffer buffer;
        GbkWriter writer;
        std::size_t depth = 0;
    };

    // Whether a value begun now is a member of the object at the path's end.
    bool AtTarget() const { return !m_onPath.empty() && m_onPath.back() && m_onPath.size() == m_path.size() + 1; }

    template <typename Write>
    bool Scalar(Write write)
    {
        if (!m_copy && !AtTarget())
            return true;
        if (!m_copy)
            m_copy = std::make_unique<Copy>();
        if (!write(m_copy->writer))
            return false;
        // Depth 0 means the scalar is the member's whole value; otherwise it sits inside a
        // container that is still open.
        if (m_copy->depth == 0)
            Finish();
        return true;
    }

    bool Open(bool object)
    {
        if (m_copy || AtTarget()) {
            if (!m_copy)
                m_copy = std::make_unique<Copy>();
            ++m_copy->depth;
            return object ? m_copy->writer.StartObject() : m_copy->writer.StartArray();
        }
        const std::size_t level = m_onPath.size();
        // With path {"a", "b"}, the root is level 0, the object under "a" is checked against entry
        // 0 and the one under "b" against entry 1. An array is marked false, so nothing below it
        // matches. The level test keeps the index inside the path.
        m_onPath.push_back(object && (level == 0 || (level <= m_path.size() && m_onPath.back() &&
                                                     m_key == m_path.begin()[level - 1])));
        return true;
    }

    template <typename Write>
    bool Close(Write write)
    {
        if (!m_copy) {
            m_onPath.pop_back();
            return true;
        }
        // The closing bracket is written before the depth falls, so that Finish stores a complete
        // text.
        if (!write(m_copy->writer))
            return false;
        if (--m_copy->depth == 0)
            Finish();
        return true;
    }

    void Finish()
    {
        // emplace keeps the first text when a name occurs again.
        members.emplace(m_key, std::string(m_copy->buffer.GetString(), m_copy->buffer.GetSize()));
        m_copy.reset();
    }

    std::initializer_list<const char*> m_path;
    std::vector<bool> m_onPath;  // per open container outside a copy: whether the path leads to it
    std::string m_key;  // the last member name outside a copy
    std::unique_ptr<Copy> m_copy;
};

}  // namespace

std::map<std::string, std::string> MembersAsWritten(const std::string& text, std::initializer_list<const char*> path)
{
    rapidjson::GenericStringStream<GbkEncoding> stream(text.c_str());
    GbkReader reader;
    MemberCopier copier(path);
    if (reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseNumbersAsStringsFlag>(stream, copier).IsError())
        return {};
    // Without the move the map would be copied, since a member of a local object is not moved
    // implicitly on return.
    return std::move(copier.members);
}

}  // namespace RapidJsonHelper
}  // namespace ORLIX
