#pragma once

#include <vector>

#include "compiler/ISyntaxTreeNode.h"

class Data;

// The front end, then the semantic analysis and check of its trees and their
// target code (or, for file version "2.0", their optimisation), each phase
// announced in the log. The trees, which the caller owns; none when a phase
// up to the check left an error in the log, and those compiled before the
// first that failed when the target code did.
std::vector<ISyntaxTreeNode*> RunBackEnd(Data* data);
