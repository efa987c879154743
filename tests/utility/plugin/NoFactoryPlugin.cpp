// A plug-in that lacks the factory "createObject".
#include "Export.h"

RULE_EXPORT void* makeSomethingElse(void* argument) { return argument; }
