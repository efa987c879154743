#pragma once

#include <memory>
#include <vector>

#include "compiler/IOptimize.h"

class IData;
class SyntaxTreeTranslater;
class SyntaxTreeVistor;

// Splits every statement into one statement per or-term of its condition's
// disjunctive normal form, so that each condition is made of "," terms only,
// and numbers the statements afresh from 0.
class Optimizer : public IOptimize {
public:
    explicit Optimizer(IData* store);
    ~Optimizer() override;
    Optimizer(const Optimizer&) = delete;
    Optimizer& operator=(const Optimizer&) = delete;

    // Statements without "@" are dropped. The statements stay as they are
    // when the copies pass the bound of the project's rewrites (reported).
    void Optimize(std::vector<ISyntaxTreeNode*>& statements) override;
    // Puts the normal form of the condition, which must hang below its
    // statement, in its place. It is made as the file makers make it, on a
    // copy below a node of its own, so that a condition they take passes
    // the same limits here.
    virtual void ToNormalForm(ISyntaxTreeNode* condition);
    // New "@" statements, one per or-term, each with a copy of the actions;
    // none when the root is not "@". The given tree is not changed.
    virtual std::vector<ISyntaxTreeNode*> SplitStatement(ISyntaxTreeNode* root);
    // The same tree pointers in a new vector.
    virtual std::vector<ISyntaxTreeNode*> CopyStatements(const std::vector<ISyntaxTreeNode*>& statements);

private:
    IData* store;
    // Declared before the translater, so that the translater goes first.
    std::unique_ptr<SyntaxTreeVistor> visitor;
    std::unique_ptr<SyntaxTreeTranslater> translater;
};
