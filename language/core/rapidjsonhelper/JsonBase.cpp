/*
 * Turns records into compact JSON text and back. When reading, the parser sends its events through
 * a depth-counting handler into a document, and the record is then filled from the finished
 * document. When a parse fails, a second walk over the text turns the byte offset into a line and
 * column. Writing goes from the record's ToJson through a writer into a string buffer.
 */
#include "JsonBase.h"

#include <rapidjson/reader.h>

namespace ORLIX {
namespace RapidJsonHelper {

namespace {

// Hands the parser's events to the document, refusing to nest deeper than
// MaxJsonNesting.
class NestingLimit {
public:
    explicit NestingLimit(GbkDocument& document) : m_document(document) {}

    // Whether the parse stopped at the limit.
    bool TooDeep() const { return m_depth > MaxJsonNesting; }

    bool Null() { return m_document.Null(); }
    bool Bool(bool value) { return m_document.Bool(value); }
    bool Int(int value) { return m_document.Int(value); }
    bool Uint(unsigned value) { return m_document.Uint(value); }
    bool Int64(int64_t value) { return m_document.Int64(value); }
    bool Uint64(uint64_t value) { return m_document.Uint64(value); }
    bool Double(double value) { return m_document.Double(value); }
    bool RawNumber(const char* text, rapidjson::SizeType length, bool copy)
    {
        return m_document.RawNumber(text, length, copy);
    }
    bool String(const char* text, rapidjson::SizeType length, bool copy)
    {
        return m_document.String(text, length, copy);
    }
    bool Key(const char* text, rapidjson::SizeType length, bool copy) { return m_document.Key(text, length, copy); }
    bool StartObject() { return Enter() && m_document.StartObject(); }
    bool EndObject(rapidjson::SizeType count) { return Leave() && m_document.EndObject(count); }
    bool StartArray() { return Enter() && m_document.StartArray(); }
    bool EndArray(rapidjson::SizeType count) { return Leave() && m_document.EndArray(count); }

private:
    // Counts before comparing, so level 256 is let in, while level 257 returns false and leaves
    // m_depth at 257. The false keeps the event from the document and ends the parse, and the
    // count left behind is what TooDeep checks.
    bool Enter() { return ++m_depth <= MaxJsonNesting; }
    bool Leave()
    {
        --m_depth;
        return true;
    }

    GbkDocument& m_document;
    unsigned m_depth = 0;
};

// The line and column of a byte of a GBK text, a two-byte character counting
// as one column.
JsonFault PlaceOf(const std::string& text, std::size_t offset, JsonFault::Reason reason)
{
    JsonFault fault{1, 1, reason};
    for (std::size_t at = 0; at < offset && at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '\n') {
            ++fault.line;
            fault.column = 1;
            continue;
        }
        if (byte >= 0x81 && at + 1 < offset)
            ++at;
        ++fault.column;
    }
    return fault;
}

}  // namespace

void JsonBase::ToJson(GbkWriter&) const {}

void JsonBase::FromJson(const GbkValue&) {}

std::string JsonBase::ToJsonString() const
{
    GbkStringBuffer buffer;
    GbkWriter writer(buffer);
    ToJson(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool JsonBase::FromJsonString(const std::string& text)
{
    GbkDocument document;
    if (!ParseJson(text, document))
        return false;
    // The document dies with this call, so a FromJson must copy whatever it keeps.
    FromJson(document);
    return true;
}

std::string ValueToJsonString(const GbkValue& value)
{
    GbkStringBuffer buffer;
    GbkWriter writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

bool ParseJson(const std::string& text, GbkDocument& document, JsonFault* fault)
{
    bool parsed = false;
    auto parse = [&text, &parsed, fault](GbkDocument& target) {
        rapidjson::GenericStringStream<GbkEncoding> stream(text.c_str());
        GbkReader reader;
        NestingLimit handler(target);
        const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(stream, handler);
        parsed = !result.IsError();
        if (!parsed && fault != nullptr) {
            JsonFault::Reason reason = JsonFault::NotJson;
            // A handler that returns false yields only a general termination code, so the handler
            // itself is asked whether depth was the cause.
            if (handler.TooDeep())
                reason = JsonFault::TooDeep;
            else if (result.Code() == rapidjson::kParseErrorNumberTooBig)
                reason = JsonFault::NumberTooBig;
            *fault = PlaceOf(text, result.Offset(), reason);
        }
        return parsed;
    };
    // Populate returns the document, not the outcome, so the lambda leaves that in `parsed`. The
    // document takes a new root only when the lambda returns true.
    document.Populate(parse);
    return parsed;
}

}  // namespace RapidJsonHelper
}  // namespace ORLIX
