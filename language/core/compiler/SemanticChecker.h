#pragma once

#include <memory>
#include <string>

#include "compiler/ISemanticCheck.h"

class IData;
class IToken;
class SyntaxTreeVistor;

// The semantic check of the analysed statements, in two passes that each end
// at the first error. The first types every operand: named values and
// variables by their descriptors (fixed values are substituted), constants by
// their context, calls by the overload their arguments fit; it checks
// explicit argument conversions and the value descriptions of the variables
// that constants are compared with or assigned to. The second checks the
// shape and the operators: a "@" root, no text or void operand of "," and
// "+", comparable operands, and only assignments, ",", ";" and ":" in the
// result, whose every action is an assignment or a call. Writes data types,
// and the texts and kinds of substituted words, into the trees; never changes
// their shape.
class SemanticChecker : public ISemanticCheck {
public:
    explicit SemanticChecker(IData* store);
    ~SemanticChecker() override;
    SemanticChecker(const SemanticChecker&) = delete;
    SemanticChecker& operator=(const SemanticChecker&) = delete;

    // Nothing thrown inside leaves the check: it is an internal error then.
    bool Check(std::vector<ISyntaxTreeNode*> statements) override;

    // First pass.
    void CheckOperands(const std::vector<ISyntaxTreeNode*>& statements);
    // inCondition: the node's side (see ISyntaxTreeNode::IsInCondition).
    void CheckNamedValue(ISyntaxTreeNode* node, bool inCondition);
    void CheckConstant(ISyntaxTreeNode* node, bool inCondition);
    void CheckFunctionCall(ISyntaxTreeNode* node);
    // The value compared with or assigned to a numeric variable lies within
    // the variable's value description; an enumeration name becomes its value.
    void CheckValueRange(IToken* value, const IToken* variable);

    // Second pass.
    void CheckOperators(const std::vector<ISyntaxTreeNode*>& statements);
    void CheckOperator(ISyntaxTreeNode* node, bool inCondition);
    // Each action of the statement is an assignment or a call: a value, a
    // variable or a constant alone sets nothing, and is reported naming it.
    // The constant 1 before ":" stands for no true actions.
    void CheckActions(ISyntaxTreeNode* statement);
    void CheckConditionOperator(ISyntaxTreeNode* node);
    void CheckLogicalOperands(ISyntaxTreeNode* node);
    void CheckRelationalOperands(ISyntaxTreeNode* node);
    void CheckResultOperator(ISyntaxTreeNode* node);
    void CheckAssignment(ISyntaxTreeNode* node);

private:
    // A fixed value's word becomes the value: its text, kind constant and type.
    // False when the word names no value object.
    bool SubstituteNamedValue(ISyntaxTreeNode* node, bool typeVariable);
    // A constant whose literal no data type holds (a number beyond 64 bits)
    // is reported: `textType`, the type its text reads as, is unknown while
    // the node is typed neither string nor null. True then.
    bool ReportUntypedConstant(ISyntaxTreeNode* node, int32_t textType);
    // A word that nothing classified (5570); a call the compiler wrote of a
    // function the function table lacks is reported as that lack.
    void ReportUnknownWord(ISyntaxTreeNode* node);
    // A call the compiler wrote, in place of the user's word at the node,
    // of the function `name`, which the function table lacks (5570).
    void ReportMissingFunction(ISyntaxTreeNode* node, const std::string& name, const std::string& call);
    bool HasError() const;

    IData* store;
    std::unique_ptr<SyntaxTreeVistor> visitor;
};
