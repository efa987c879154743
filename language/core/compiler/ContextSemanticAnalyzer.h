#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/SemanticGenerator.h"
#include "compiler/StateSuccessors.h"

class Data;
class IData;
class ILogic;
class IToken;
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

    // Starts the timers of the timed rows met by Generate, once every
    // statement is analysed and so every jump is known however it was written
    // (a named constant, a user element, a statement the plug-in split off):
    // after the actions of every other row that leads into a timed state and
    // before every jump into it (a jump to -1 enters its table's initial
    // state). A delayed statement is none of its row's actions, but its jumps
    // count. Reports a timed state that nothing leads into. False when an
    // error was reported.
    bool StartTimers(Statements& statements);

    // The names of the configured generators, trimmed.
    void SetGeneratorNames(const std::vector<std::string>& names);

    // A statement without "@" gets the condition "(1)" (state-machine files),
    // and the condition C of a statement becomes "(C),(1)". Hands back the
    // new root when the statement needs one, with root below it, for the
    // caller to put in root's place; null when root stays the root.
    std::unique_ptr<ISyntaxTreeNode> ShapeStatement(ISyntaxTreeNode* root);
    void RewriteParallel(ISyntaxTreeNode* root);
    // Turns the timeout word into the table's timer variable, stops the
    // timer in the row's actions and notes the timer for StartTimers.
    void RewriteTimeout(ISyntaxTreeNode* root);
    void InsertStopTimer(ISyntaxTreeNode* action, int32_t tableNo);

private:
    // A timer of a timed row of a state: the table's name and number, the
    // state, the row's number and the place of its "@" (where a timer that
    // nothing starts is reported), the timer variable, a copy of the
    // duration, and whether anything starts it.
    struct Timer {
        std::string tableName;
        int32_t tableNo;
        int32_t status;
        int32_t logicNo;
        int32_t pos;
        int32_t variableId;
        std::unique_ptr<ISyntaxTreeNode> duration;
        bool started;
    };

    // Start calls after the actions of the statement's row that lead into
    // the timer's state.
    void StartAfterLeadingActions(ISyntaxTreeNode* statement, const ILogic& row, Timer& timer);
    // Start calls before the jumps into the timer's state (a jump to -1
    // enters its table's initial state); false when an error was reported.
    bool StartBeforeJumps(const std::vector<ISyntaxTreeNode*>& jumps, const TableInitialStates& initialStates,
                          Timer& timer);
    // A start call after the last action of the part.
    void AppendStartTimer(ISyntaxTreeNode* part, const Timer& timer);
    void InsertStartTimerBeforeJump(ISyntaxTreeNode* jump, const Timer& timer);
    bool HasError() const;
    // A state-machine file; so is a store that is not a Data.
    bool IsStateMachine() const;
    // The id of the table's timer variable, made on first use; -1 after a
    // reported fault, such as a name that the project already uses
    // (message 3060 at the timeout word).
    int32_t TimerVariableId(const std::string& timerName, const IToken& timeout);
    // A new StartTimer call with a copy of the duration.
    std::unique_ptr<ISyntaxTreeNode> StartTimerCall(const ISyntaxTreeNode* beside, const Timer& timer) const;

    IData* store;
    Data* data;
    std::unique_ptr<SyntaxTreeVistor> visitor;
    std::unique_ptr<SyntaxTreeTranslater> translater;
    std::vector<std::string> generatorNames;
    std::vector<Timer> timers;
    // The timer variables made, by name.
    std::map<std::string, int32_t> timerIds;
};

}  // namespace LanguageV3

// Follows first (or second) children while both the node and the child are
// the operator; the node reached.
ISyntaxTreeNode* DescendSameOperator(ISyntaxTreeNode* node, const std::string& op, bool firstChildren);

// "@" whose condition is "," over two parenthesised operands.
bool IsConditionWrapped(ISyntaxTreeNode* root);
