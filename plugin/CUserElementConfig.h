#pragma once

#include "CElementConfig.h"

namespace QuilletData {

// A user element: Name stands for the text in Description.
class CUserElementConfig : public CElementConfig {};

}  // namespace QuilletData
