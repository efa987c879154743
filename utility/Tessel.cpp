#include "Tessel.h"

#include <new>

#include "CodeConvert.h"
#include "CommonMethod.h"
#include "TypeConvert.h"

namespace {

// The callers are C entry points: running out of memory gives a null object.
template <typename Object>
Object* Make() noexcept
{
    try {
        return new Object();
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

ICodeConvert* newCodeConvert() { return Make<CodeConvert>(); }

ICommonMethod* newCommonMethod() { return Make<CommonMethod>(); }

ITypeConvert* newTypeConvert() { return Make<TypeConvert>(); }
