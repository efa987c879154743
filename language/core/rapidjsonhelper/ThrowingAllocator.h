#pragma once

#include <cstddef>
#include <new>

#include <rapidjson/allocators.h>

namespace ORLIX {
namespace RapidJsonHelper {

// RapidJSON's allocator of the C library, which throws std::bad_alloc where
// that one returns null. RapidJSON writes into what it is given without a
// test, so memory running out while a document, a reader or a writer grows
// would end the process; thrown, it reaches the handlers of the compile and of
// the exports, which answer with their prepared result.
class ThrowingAllocator : public rapidjson::CrtAllocator {
public:
    void* Malloc(std::size_t size)
    {
        void* block = CrtAllocator::Malloc(size);
        if (block == nullptr && size != 0)
            throw std::bad_alloc();
        return block;
    }
    void* Realloc(void* original, std::size_t originalSize, std::size_t newSize)
    {
        void* block = CrtAllocator::Realloc(original, originalSize, newSize);
        if (block == nullptr && newSize != 0)
            throw std::bad_alloc();
        return block;
    }
};

}  // namespace RapidJsonHelper
}  // namespace ORLIX
