#pragma once

#include "compiler/ISyntaxTreeVistor.h"

class IData;

class SyntaxTreeVistor : public ISyntaxTreeVistor {
public:
    // The store is kept but never consulted; a visitor without one works the same.
    explicit SyntaxTreeVistor(IData* store);

    std::string DrawTree(ISyntaxTreeNode* root) const override;
    std::vector<ISyntaxTreeNode*> BreadthFirstNodes(ISyntaxTreeNode* root) const override;
    std::vector<ISyntaxTreeNode*> LeavesBreadthFirst(ISyntaxTreeNode* root) const override;
    void CollectPreOrder(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>& nodes) const override;
    std::string ToPrefixString(ISyntaxTreeNode* root) const override;
    std::string ToInfixString(ISyntaxTreeNode* root) const override;
    void CollectPostOrder(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>& nodes) const override;
    std::string ToPostfixString(ISyntaxTreeNode* root) const override;
    std::vector<ISyntaxTreeNode*> GetPostOrderNodes(ISyntaxTreeNode* root) const override;
    std::vector<ISyntaxTreeNode*> GetPreOrderNodes(ISyntaxTreeNode* root) const override;

    // The infix form with every operand tagged by its kind ("V" named value,
    // "C" constant, "F" function) and no blanks or conversion flags:
    // (a+b),c@x=1 renders as "(Va+Vb),Vc@Vx=C1".
    std::string ToTaggedString(ISyntaxTreeNode* root) const;
    // The leaves below the node, depth-first from left to right; a leaf
    // yields itself.
    std::vector<ISyntaxTreeNode*> CollectSubNodes(ISyntaxTreeNode* node) const;

private:
    IData* store;
};
