#pragma once

#include "compiler/SyntaxTreeNode.h"

class Data;

// The plug-in loaded (it checks its tables), the front end, then the semantic analysis and check of its trees and their
// target code (or, for file version "2.0", their optimisation), each phase
// announced in the log. The trees; none when a phase up to the check or the
// optimisation left an error in the log, and those compiled before the first
// that failed when the target code did.
StatementList RunBackEnd(Data* data);
