// Any bytes as a project text.

#include <cstddef>
#include <cstdint>

#include "CompileResult.h"
#include "FuzzLimits.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size <= MaxProjectBytes)
        CompileAndCheck(reinterpret_cast<const char*>(data), size);
    return 0;
}
