#pragma once

#include <memory>

#include "Export.h"
#include "compiler/ISyntaxTreeTranslater.h"

class IData;

class SyntaxTreeTranslater : public ISyntaxTreeTranslater {
public:
    // The store's log receives the refusals of the rewriting operations.
    explicit SyntaxTreeTranslater(IData* store);

    int32_t IndexOf(std::vector<ISyntaxTreeNode*> nodes, ISyntaxTreeNode* node) override;
    void DistributeOperators(ISyntaxTreeNode* top, const std::string& inner, const std::string& outer) override;
    void ToNormalForm(ISyntaxTreeNode* top) override;
    bool IsSameTreeSet(std::vector<ISyntaxTreeNode*> first, std::vector<ISyntaxTreeNode*> second) override;
    bool IsSameCondition(ISyntaxTreeNode* first, ISyntaxTreeNode* second, const std::string& op) override;
    std::vector<ISyntaxTreeNode*> SplitStatement(ISyntaxTreeNode* statement) override;
    std::vector<ISyntaxTreeNode*> SplitTerms(ISyntaxTreeNode* node) override;

    // Conditions whose normal form would have more or-terms, or more nodes,
    // than this are refused before any rewrite (message 10001 naming the
    // statement, the count and the limit): the form grows with the product
    // of the alternatives, and every or-term may become a statement.
    static constexpr uint64_t MaxOrTerms = 256;
    static constexpr uint64_t MaxNormalFormNodes = 20000;

private:
    // The operation's rewrites; false after a refusal was reported.
    bool PushCarets(ISyntaxTreeNode*& top, const std::string& inner, const std::string& outer, const char* operation);
    bool Distribute(ISyntaxTreeNode*& top, const std::string& inner, const std::string& outer, const char* operation);
    // Puts replacement in node's place below node's parent (see ReplaceNode)
    // and hands node back, owned; null, with the internal error reported,
    // when node is the top and has no parent.
    std::unique_ptr<ISyntaxTreeNode> Replace(ISyntaxTreeNode* node, ISyntaxTreeNode* replacement, ISyntaxTreeNode*& top,
                                             const char* operation);
    // Message 10001 at the statement of top: the normal form would have
    // `count` of `what`, more than `limit`.
    void ReportLimit(const ISyntaxTreeNode* top, const char* what, uint64_t count, uint64_t limit);

    IData* store;
};

// A translater on the store; the caller owns it.
RULE_EXPORT ISyntaxTreeTranslater* newSyntaxTreeTranslater(IData* store);
