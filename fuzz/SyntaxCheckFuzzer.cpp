// One statement for the syntax-check export. An input that starts with '{'
// goes in as it is, so the record reading is fuzzed too; any other input is
// the statement text of a well-formed record, which reaches the lexer and the
// parser.

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "FuzzLimits.h"
#include "driver/Exports.h"
#include "driver/SyntaxCheck.h"

namespace {

std::string StatementRecord(const char* text, std::size_t length)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("no");
    writer.Int(1);
    writer.Key("logic");
    writer.String(text, static_cast<rapidjson::SizeType>(length));
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size > MaxStatementBytes)
        return 0;
    const char* text = reinterpret_cast<const char*>(data);
    // The export reads up to the first NUL, as a C host would hand it over.
    const std::string record = size > 0 && text[0] == '{' ? std::string(text, strnlen(text, size))
                                                          : StatementRecord(text, strnlen(text, size));
    char* answer = SyntaxCheck(record.c_str());
    rapidjson::Document message;
    if (answer != nullptr && (message.Parse<rapidjson::kParseValidateEncodingFlag>(answer).HasParseError() ||
                              !message.IsObject() || !message.HasMember("msgCode"))) {
        std::fprintf(stderr, "SyntaxCheck gave no message JSON: %s\n", answer);
        std::abort();
    }
    ReleaseMemory(answer);
    return 0;
}
