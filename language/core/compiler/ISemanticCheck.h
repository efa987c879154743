#pragma once

#include <vector>

#include "compiler/ISyntaxTreeNode.h"

// Checks the analysed statement trees of a compile before they are compiled.
class ISemanticCheck {
public:
    virtual ~ISemanticCheck() = default;

    // True when the log holds no error afterwards.
    virtual bool Check(std::vector<ISyntaxTreeNode*> statements) = 0;
};
