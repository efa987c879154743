#pragma once

#include "compiler/IPreCompiler.h"

class IData;

// Folds the full-width marks of every statement text outside its quoted
// texts to ASCII (HalfWidthOutsideTexts), in the store's own records, and leaves out statements with empty texts.
class PreCompiler : public IPreCompiler {
public:
    explicit PreCompiler(IData* store) : store(store) {}

    void PreCompile(StatementMap& statements) override;

private:
    IData* store;
};

void FoldStatementTexts(StatementMap& statements);
// Takes the statements with empty texts out of the map; `freeDropped` when
// the map is the store's own, which owns its records.
void DropEmptyStatements(StatementMap& statements, bool freeDropped);
