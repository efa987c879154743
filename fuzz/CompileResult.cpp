#include "CompileResult.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "output/Exports.h"

void CompileAndCheck(const char* text, std::size_t length)
{
    int32_t resultLength = -1;
    char* result = Compile(text, static_cast<int32_t>(length), &resultLength);
    if (result == nullptr || resultLength < 2 || std::strlen(result) != static_cast<std::size_t>(resultLength) ||
        result[0] != '{' || result[resultLength - 1] != '}') {
        std::fprintf(stderr, "Compile gave no result JSON: %s\n", result ? result : "(null)");
        std::abort();
    }
    ReleaseMemory(result);
}
