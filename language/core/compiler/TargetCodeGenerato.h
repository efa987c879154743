#pragma once

#include <memory>
#include <vector>

#include "compiler/INodeHandler.h"
#include "compiler/ITargetCodeGenerator.h"

class Data;
class SyntaxTreeVistor;

// Rewrites a checked statement tree in place into its compiled form: a
// variable's full name becomes its variable id, a call the id of the overload
// its argument types (conversions included) choose, and the words for true
// and false "1" and "0". Operators, other constants, kinds, data types and
// the shape stay. Each compiled tree is listed in the debug log.
class TargetCodeGenerato : public ITargetCodeGenerator {
public:
    // The handlers are borrowed; none by default.
    explicit TargetCodeGenerato(Data* store, std::vector<INodeHandler*> nodeHandlers = {});
    ~TargetCodeGenerato() override;
    TargetCodeGenerato(const TargetCodeGenerato&) = delete;
    TargetCodeGenerato& operator=(const TargetCodeGenerato&) = delete;

    // Stops at the first node that leaves an error in the log; that tree is
    // not listed then. Nothing thrown inside leaves: it is an internal error.
    ISyntaxTreeNode* Generate(ISyntaxTreeNode* root) override;
    // A node goes to the next handler while the handlers answer true.
    ISyntaxTreeNode* ApplyNodeHandlers(ISyntaxTreeNode* root) override;
    virtual std::vector<INodeHandler*> GetNodeHandlers();

    void TranslateNode(ISyntaxTreeNode* node);

private:
    // The "目标代码::" debug line of the compiled tree.
    void PrintStatement(ISyntaxTreeNode* root);

    Data* store;
    std::unique_ptr<SyntaxTreeVistor> visitor;
    std::vector<INodeHandler*> nodeHandlers;
};
