#pragma once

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

// Parses the text, up to its first NUL, into the document with RapidJSON's
// default grammar; false when it is no JSON or nests deeper than
// MaxJsonNesting (deeper input would exhaust the stack of the recursive walks
// over values). Use this for every parse, never Document::Parse.
bool ParseJson(const std::string& text, GbkDocument& document);

constexpr unsigned MaxJsonNesting = 256;

}  // namespace RapidJsonHelper
}  // namespace ORLIX
