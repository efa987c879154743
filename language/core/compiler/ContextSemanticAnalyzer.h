#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "compiler/SemanticGenerator.h"

class Data;
class IData;
class SyntaxTreeTranslater;
class SyntaxTreeVistor;

namespace LanguageV3 {

// Works on whole statements after the generators: gives a statement the
// shape the machine expects, brackets parallel actions with StartParallel and
// EndParallel and, when "TimeoutSemanticAnalyzer" is configured, turns a
// timeout test of a state-machine row into a timer of its table. Unlike the
// generators it adds nodes and may give a statement a new root.
class ContextSemanticAnalyzer : public Language::InPlaceSemanticGenerator {
public:
    using Statements = std::vector<ISyntaxTreeNode*>;

    explicit ContextSemanticAnalyzer(IData* store);
    ~ContextSemanticAnalyzer() override;
    ContextSemanticAnalyzer(const ContextSemanticAnalyzer&) = delete;
    ContextSemanticAnalyzer& operator=(const ContextSemanticAnalyzer&) = delete;

    // Rewrites the statement; its entry in the statements becomes the new
    // root when the root changes, which only a statement among the
    // statements may. False when an error was reported.
    bool Generate(ISyntaxTreeNode* root, Statements* statements) override;

    // The names of the configured generators, trimmed.
    void SetGeneratorNames(const std::vector<std::string>& names);

    // A statement without "@" gets the condition "(1)" (state-machine files),
    // and the condition C of a statement becomes "(C),(1)". Hands back the
    // new root when the statement needs one, with root below it, for the
    // caller to put in root's place; null when root stays the root.
    std::unique_ptr<ISyntaxTreeNode> ShapeStatement(ISyntaxTreeNode* root);
    void RewriteParallel(ISyntaxTreeNode* root);
    void RewriteTimeout(ISyntaxTreeNode* root, Statements* statements);
    // Start calls after the actions of every row that leads into the timed
    // row's state (the timed row itself and delayed statements excepted) and
    // before every jump into that state.
    void InsertStartTimers(ISyntaxTreeNode* root, ISyntaxTreeNode* duration, Statements* statements, int32_t tableNo,
                           int32_t variableId);
    void InsertStopTimer(ISyntaxTreeNode* action, int32_t tableNo);
    // Appends to the part; a part that is a whole statement is replaced in
    // the statements too.
    void AppendStartTimer(ISyntaxTreeNode* part, ISyntaxTreeNode* duration, int32_t tableNo, int32_t variableId,
                          Statements* statements);
    void InsertStartTimerBeforeJump(ISyntaxTreeNode* jump, ISyntaxTreeNode* duration, int32_t tableNo,
                                    int32_t variableId);

private:
    // A timer made for a timed state: the table's name, the state, the
    // table's initial state (none when it has not one), the table's number,
    // the timer variable, a copy of the duration, and the size of the
    // statement list when it was made.
    struct Timer {
        std::string tableName;
        int32_t status;
        std::optional<int32_t> initialState;
        int32_t tableNo;
        int32_t variableId;
        std::unique_ptr<ISyntaxTreeNode> duration;
        std::size_t listedUpTo;
    };

    // Start calls before the statement's jumps into the timer's state (a
    // jump to -1 enters the table's initial state); true when it has one.
    bool StartBeforeJumps(ISyntaxTreeNode* statement, const Timer& timer);
    bool HasError() const;
    // A state-machine file; so is a store that is not a Data.
    bool IsStateMachine() const;
    // The id of the table's timer variable, made on first use; -1 after a
    // reported fault.
    int32_t TimerVariableId(const std::string& timerName);
    // A new StartTimer call with a copy of the duration.
    std::unique_ptr<ISyntaxTreeNode> StartTimerCall(const ISyntaxTreeNode* beside, ISyntaxTreeNode* duration,
                                                    int32_t tableNo, int32_t variableId) const;

    IData* store;
    Data* data;
    std::unique_ptr<SyntaxTreeVistor> visitor;
    std::unique_ptr<SyntaxTreeTranslater> translater;
    std::vector<std::string> generatorNames;
    std::vector<Timer> timers;
};

}  // namespace LanguageV3

// Follows first (or second) children while both the node and the child are
// the operator; the node reached.
ISyntaxTreeNode* DescendSameOperator(ISyntaxTreeNode* node, const std::string& op, bool firstChildren);

// "@" whose condition is "," over two parenthesised operands.
bool IsConditionWrapped(ISyntaxTreeNode* root);
