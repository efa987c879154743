#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "compiler/INodeHandler.h"
#include "compiler/ITargetCodeGenerator.h"

class Data;
class IToken;
class SyntaxTreeVistor;

// Rewrites a checked statement tree in place into its compiled form: a
// variable's full name becomes its variable id, a call the id of the overload
// its argument types (conversions included) choose, and the words for true
// and false "1" and "0". Operators, other constants, kinds, data types and
// the shape stay. Each compiled tree is listed in the debug log.
class TargetCodeGenerato : public ITargetCodeGenerator {
public:
    // The compiled code names a variable or a function by a 16-bit id and
    // gives a call's argument count in a signed byte: a project that passes
    // either is refused here (message 5685), at the first such node.
    static constexpr int32_t MaxCodeId = std::numeric_limits<uint16_t>::max();
    static constexpr std::size_t MaxArguments = std::numeric_limits<int8_t>::max();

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
    // The token takes the id as its text; false after message 5685 when the
    // id passes MaxCodeId. `what` names the kind of thing in the message.
    bool SetCodeId(IToken& token, const char* what, int32_t id) const;

    Data* store;
    std::unique_ptr<SyntaxTreeVistor> visitor;
    std::vector<INodeHandler*> nodeHandlers;
};
