/*
 * Prepares the statement map for the later stages by folding each text and then removing null or
 * empty entries, with the result printed to the log if it holds no error.
 */
#include "compiler/PreCompiler.h"

#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/ILanguageDebug.h"
#include "model/ILogic.h"
#include "store/IData.h"

void PreCompiler::PreCompile(StatementMap& statements)
{
    IData::LogicMap& logics = store->GetLogics();
    const bool ownMap = &statements == &logics;
    if (!ownMap) {
        // Copies only the pointers, so both maps share the store's records: folding changes them
        // there, and the drop must not delete them.
        statements = logics;
    }
    FoldStatementTexts(statements);
    DropEmptyStatements(statements, ownMap);

    ILanguageDebug* log = store->GetLanguageDebug();
    if (!log || log->HasError()) {
        return;
    }
    for (const auto& entry : statements) {
        // No null check is needed here, since the drop above has already erased null entries.
        log->Print("预编译：" + entry.second->GetLogicDes(), 0);
    }
}

void FoldStatementTexts(StatementMap& statements)
{
    for (auto& entry : statements) {
        if (entry.second) {
            entry.second->SetLogicDes(HalfWidthOutsideTexts(entry.second->GetLogicDes(), *GlobalCommonMethod));
        }
    }
}

void DropEmptyStatements(StatementMap& statements, bool freeDropped)
{
    for (auto it = statements.begin(); it != statements.end();) {
        if (it->second && !it->second->GetLogicDes().empty()) {
            ++it;
            continue;
        }
        if (freeDropped) {
            delete it->second;
        }
        it = statements.erase(it);
    }
}
