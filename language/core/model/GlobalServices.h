#pragma once

#include "ICodeConvert.h"
#include "ICommonMethod.h"
#include "ITypeConvert.h"

// Vantor's one CommonMethod, TypeConvert and CodeConvert, shared by every
// module. Each object is made by Tessel's factory the first time it is asked
// for and is never freed, so the accessors below are safe from any initialiser
// of any file, whatever order the loader runs them in. The accessors are
// constant-initialised and read like the pointers they stand for:
//     GlobalCommonMethod->Trim(text);
//     ITypeConvert* convert = GlobalTypeConvert;

ICommonMethod* GlobalCommonMethodObject();
ITypeConvert* GlobalTypeConvertObject();
ICodeConvert* GlobalCodeConvertObject();

template <typename Service, Service* (*Object)()>
class GlobalService {
public:
    constexpr GlobalService() = default;
    GlobalService(const GlobalService&) = delete;
    GlobalService& operator=(const GlobalService&) = delete;

    Service* get() const { return Object(); }
    Service* operator->() const { return Object(); }
    Service& operator*() const { return *Object(); }
    operator Service*() const { return Object(); }
};

inline constexpr GlobalService<ICommonMethod, &GlobalCommonMethodObject> GlobalCommonMethod{};
inline constexpr GlobalService<ITypeConvert, &GlobalTypeConvertObject> GlobalTypeConvert{};
inline constexpr GlobalService<ICodeConvert, &GlobalCodeConvertObject> GlobalCodeConvert{};
