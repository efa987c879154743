#pragma once

#include "CElementConfig.h"

namespace QuilletData {

// A language element such as a holiday, known by Name and by Ordinal.
class CLanguageElementConfig : public CElementConfig {};

}  // namespace QuilletData
