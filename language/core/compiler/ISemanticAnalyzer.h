#pragma once

#include <vector>

#include "compiler/ISemanticGenerator.h"
#include "compiler/ISyntaxTreeNode.h"

// The semantic analysis as the core hosts it and as the separately built
// plug-in implements it. The plug-in library exports
//     extern "C" void* createObject(void* data)
// which receives the core's IData* and returns a new ISemanticAnalyzer*
// (as void*), or null; the core owns the object and deletes it through the
// destructor, before the generators the plug-in registered. The slot order is
// a contract with the plug-in: never reorder, insert or remove operations.
class ISemanticAnalyzer {
public:
    virtual ~ISemanticAnalyzer() = default;

    // Before the generators see a statement, and for every re-parsed subtree
    // (then still without parent) before it is spliced in. The given node
    // stays the root the core continues with.
    virtual void PreAnalyze(ISyntaxTreeNode* root) = 0;
    // After the core's checks of a statement reported no error.
    virtual void PostAnalyze(ISyntaxTreeNode* root) = 0;
    // Once, while the core builds its generator list: append generators made
    // with new; never remove or reorder what is there. The core owns them.
    virtual void RegisterGenerators(std::vector<ISemanticGenerator*>& generators) = 0;
    // Once after the last statement, when no statement failed; statements
    // appended here are not analysed again.
    virtual void FinishAnalyze(std::vector<ISyntaxTreeNode*>& statements) = 0;
};
