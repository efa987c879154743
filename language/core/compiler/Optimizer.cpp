/*
 * Rewrites a list of statements so that no condition has an or-term left in it. A first pass puts
 * each condition in normal form in place and charges the coming copies to the store; a second
 * splits the statements into a new list, which is then numbered and swapped into the caller's
 * vector. The split works on the normal form left by the first pass, so the order of the two
 * matters.
 */
#include "compiler/Optimizer.h"

#include <memory>

#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeTranslater.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/ILanguageDebug.h"
#include "store/IData.h"

Optimizer::Optimizer(IData* store)
    : store(store), visitor(std::make_unique<SyntaxTreeVistor>(store)),
      translater(std::make_unique<SyntaxTreeTranslater>(store))
{}

Optimizer::~Optimizer() = default;

void Optimizer::Optimize(std::vector<ISyntaxTreeNode*>& statements)
{
    // Each alternative after the first is a copy of the statement. Every
    // copy is charged before any is made: statements whose splits pass the
    // bound are refused before anything is copied.
    for (ISyntaxTreeNode* statement : statements) {
        if (statement == nullptr || statement->GetChildren().empty()) {
            continue;
        }
        ToNormalForm(statement->GetChildren()[0]);
        // Read again, because ToNormalForm has put a new node here and the old condition is
        // deleted.
        ISyntaxTreeNode* condition = statement->GetChildren()[0];
        const std::vector<ISyntaxTreeNode*> terms = translater->SplitTerms(condition);
        // The first term needs no charge: with three terms, two copies are charged.
        if (store != nullptr && terms.size() > 1 &&
            !store->ChargeAlternativeCopies(*statement, *condition, {terms.begin() + 1, terms.end()})) {
            return;
        }
    }
    StatementList optimized;
    for (ISyntaxTreeNode* statement : statements) {
        if (statement == nullptr) {
            continue;
        }
        for (ISyntaxTreeNode* term : SplitStatement(statement)) {
            optimized.Append(std::unique_ptr<ISyntaxTreeNode>(term));
        }
    }

    ILanguageDebug* log = store != nullptr ? store->GetLanguageDebug() : nullptr;
    // Numbers run on across statements: splits into two terms and one give 0, 1 and 2.
    for (std::size_t logicNo = 0; logicNo < optimized.size(); ++logicNo) {
        for (ISyntaxTreeNode* node : visitor->BreadthFirstNodes(optimized[logicNo])) {
            node->GetToken()->SetLogicNo(static_cast<int32_t>(logicNo));
        }
        if (log != nullptr) {
            log->Print("优化代码:" + visitor->ToInfixString(optimized[logicNo]), 0);
        }
    }

    // The statements before optimising go with `optimized`.
    statements.swap(optimized.Get());
}

void Optimizer::ToNormalForm(ISyntaxTreeNode* condition)
{
    auto top = std::make_unique<SyntaxTreeNode>(condition->GetParent()->GetToken()->Clone(), nullptr);
    AttachChild(top.get(), std::unique_ptr<ISyntaxTreeNode>(condition->DeepCopy()));
    // The rewrite may change the root of the condition, so the result is read from top's child
    // afterwards.
    translater->ToNormalForm(top.get());
    // The condition, handed back, goes at the end of this scope.
    const std::unique_ptr<ISyntaxTreeNode> replaced = ReplaceNode(condition, top->GetChildren()[0]);
}

std::vector<ISyntaxTreeNode*> Optimizer::SplitStatement(ISyntaxTreeNode* root)
{
    return translater->SplitStatement(root);
}

std::vector<ISyntaxTreeNode*> Optimizer::CopyStatements(const std::vector<ISyntaxTreeNode*>& statements)
{
    return statements;
}
