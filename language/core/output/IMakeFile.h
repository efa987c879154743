#pragma once

#include <vector>

#include "compiler/SyntaxTreeNode.h"

// A maker of the virtual machine's file, as the compile driver holds it for
// one call of MakeFile.
class IMakeFile {
public:
    virtual ~IMakeFile() = default;
    // Packs the compiled statements (a maker may take out statements it folds
    // into others or has done with, as the event-execution maker does with
    // every statement once its records are made) into `out`, which is empty.
    // Failure is told by the store's log alone.
    virtual void MakeFile(StatementList* statements, std::vector<unsigned char>& out) = 0;
};
