// A plug-in whose factory hands back its argument, so that a caller can see
// that the call went through.
#include "Export.h"

RULE_EXPORT void* createObject(void* argument) { return argument; }
