#pragma once

#include "Export.h"
#include "ICodeConvert.h"
#include "ICommonMethod.h"
#include "ITypeConvert.h"

// Factories of Tessel's service objects; the caller owns the object.
RULE_EXPORT ICodeConvert* newCodeConvert();
RULE_EXPORT ICommonMethod* newCommonMethod();
RULE_EXPORT ITypeConvert* newTypeConvert();
