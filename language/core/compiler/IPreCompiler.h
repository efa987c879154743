#pragma once

#include "compiler/ILexer.h"

// The first pass of the front end. The slot order is a contract with the
// separately built plug-in.
class IPreCompiler {
public:
    virtual ~IPreCompiler() = default;

    // Fills `statements` with the store's statements whose folded text is not
    // empty; the records stay the store's.
    virtual void PreCompile(StatementMap& statements) = 0;
};
