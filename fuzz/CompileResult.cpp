/*
 * Passes one input through the exported compiler and aborts on a malformed result, so that a
 * fuzzer records a crash.
 */
#include "CompileResult.h"

#include <rapidjson/document.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/Exports.h"

void CompileAndCheck(const char* text, std::size_t length)
{
    // Stays negative, and so fails the check below, if Compile never sets it.
    int32_t resultLength = -1;
    char* result = Compile(text, static_cast<int32_t>(length), &resultLength);
    rapidjson::Document document;
    // Null is ruled out before strlen reads the result; a NUL inside it makes strlen fall short of
    // resultLength.
    if (result == nullptr || resultLength < 0 || std::strlen(result) != static_cast<std::size_t>(resultLength) ||
        document.Parse<rapidjson::kParseValidateEncodingFlag>(result).HasParseError() || !document.IsObject() ||
        !document.HasMember("log") || !document["log"].IsArray()) {
        std::fprintf(stderr, "Compile gave no result JSON: %s\n", result ? result : "(null)");
        std::abort();
    }
    ReleaseMemory(result);
}
