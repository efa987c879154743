#pragma once

#include <cstddef>
#include <string>

#include "GbkEncoding.h"

namespace ORLIX {
namespace RapidJsonHelper {

// Base of every JSON record. A record writes itself through a writer and reads
// itself from a value; both do nothing here, so a record that overrides only
// FromJson writes nothing at all. Records are destroyed through their own type
// (the destructor is not virtual); records that also implement an interface
// are released through that interface.
class JsonBase {
public:
    virtual void ToJson(GbkWriter& writer) const;
    virtual void FromJson(const GbkValue& value);

    // The record's compact JSON text; empty when the record writes nothing.
    std::string ToJsonString() const;
    // Parses the text (up to its first NUL) and reads the record from it,
    // whatever the root's type; false, with the record untouched, when the
    // text is no JSON.
    bool FromJsonString(const std::string& text);

protected:
    JsonBase() = default;
    JsonBase(const JsonBase&) = default;
    JsonBase& operator=(const JsonBase&) = default;
    ~JsonBase() = default;
};

// Compact JSON text of any value.
std::string ValueToJsonString(const GbkValue& value);

constexpr unsigned MaxJsonNesting = 256;

// Where and why a GBK text is no JSON for ParseJson.
struct JsonFault {
    enum Reason {
        NotJson,
        TooDeep,  // valid so far, but an array or object opens more than MaxJsonNesting deep
        NumberTooBig,  // a number beyond the range of a double, such as 1e400
    };
    std::size_t line;  // from 1
    std::size_t column;  // from 1, counted in characters
    Reason reason;
};

// Parses the text, up to its first NUL, into the document with RapidJSON's
// default grammar; false when it is no JSON or nests deeper than
// MaxJsonNesting (deeper input would exhaust the stack of the recursive walks
// over values), with the place and reason in `fault` when given. Use this for
// every parse, never Document::Parse.
bool ParseJson(const std::string& text, GbkDocument& document, JsonFault* fault = nullptr);

}  // namespace RapidJsonHelper
}  // namespace ORLIX
