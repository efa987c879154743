#pragma once

#include <vector>

#include "compiler/ISyntaxTreeNode.h"

// Rewrites the compiled statements of a compile as a whole.
class IOptimize {
public:
    virtual ~IOptimize() = default;

    // Replaces the statements by their optimised form; the trees it drops
    // are deleted.
    virtual void Optimize(std::vector<ISyntaxTreeNode*>& statements) = 0;
};
