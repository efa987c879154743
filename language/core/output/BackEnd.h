#pragma once

#include <vector>

#include "compiler/ISyntaxTreeNode.h"

class Data;

// The front end, then the semantic analysis of its trees, each announced in
// the log. The trees, which the caller owns, or none when a phase left an
// error in the log.
std::vector<ISyntaxTreeNode*> RunBackEnd(Data* data);
