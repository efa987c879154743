#include "GlobalServices.h"

#include "Tessel.h"

// Function-local statics: made once on first use, thread-safe, never deleted.

ICommonMethod* GlobalCommonMethodObject()
{
    static ICommonMethod* const object = newCommonMethod();
    return object;
}

ITypeConvert* GlobalTypeConvertObject()
{
    static ITypeConvert* const object = newTypeConvert();
    return object;
}

ICodeConvert* GlobalCodeConvertObject()
{
    static ICodeConvert* const object = newCodeConvert();
    return object;
}

namespace {

// The objects exist once the library is loaded, made in this order; code that
// runs earlier (another file's initialiser) makes them on the spot instead.
const bool servicesCreatedAtLoad = (GlobalCommonMethodObject(), GlobalTypeConvertObject(), GlobalCodeConvertObject(),
                                    true);

}  // namespace
