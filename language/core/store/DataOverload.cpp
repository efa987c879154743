#include "store/Data.h"

// Placeholders until overload resolution lands: no overload ever matches.
ICFunction* Data::CheckFunctionOverload(std::string, ISyntaxTreeNode*) { return nullptr; }

ICFunction* Data::MatchFunctionOverload(std::string, std::vector<int>) { return nullptr; }
