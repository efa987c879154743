#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "SHData.h"
#include "compiler/ISemanticAnalyzer.h"
#include "compiler/ISyntaxTreeTranslater.h"
#include "compiler/ISyntaxTreeVistor.h"

class IData;
class ILanguageDebug;

// The line with which the plug-in announces itself in the debug log.
inline constexpr const char* QuilletVersionLine = "家居语义分析器版本：V3.01.00.00";

// The plug-in's analyser, which the core calls at its four points. It reads
// the plug-in's configuration when it is made, registers the statement
// recognisers, resolves region-qualified variable names (客厅.灯1) before
// the recognisers see a statement, and splits each statement without false
// actions whose condition is an or of alternatives into one statement per
// alternative.
// Nothing it throws reaches the core: a failure is reported as the core's
// internal error.
class Quillet : public ISemanticAnalyzer {
public:
    // `data` is the core's store, borrowed.
    explicit Quillet(IData* data);
    Quillet(const Quillet&) = delete;
    Quillet& operator=(const Quillet&) = delete;
    // The recognisers are the core's: they are deleted after this object
    // and never reach the configuration from their destructors.
    ~Quillet() override;

    // Leaves whose text names an application variable through its region
    // become that variable.
    void PreAnalyze(ISyntaxTreeNode* root) override;
    void PostAnalyze(ISyntaxTreeNode* root) override;
    // Appends the exclusion, light and scene recognisers of the configured
    // language, then the device-action, user-element and holiday ones.
    void RegisterGenerators(std::vector<ISemanticGenerator*>& generators) override;
    // Splits the or-terms of every statement's condition part: the
    // statement keeps the first term, and each further term becomes a copy
    // of the statement with a logic item and a number of its own, appended
    // after all statements. Delayed statements, statements with false
    // actions and every row of a state-machine file are left whole.
    void FinishAnalyze(std::vector<ISyntaxTreeNode*>& statements) override;

private:
    using Added = std::vector<std::unique_ptr<ISyntaxTreeNode>>;

    // A statement whose condition part splits, with the normal form of
    // that part below a node of its own and the or-terms of that form.
    struct Split {
        ISyntaxTreeNode* statement;
        bool parenthesized;
        std::unique_ptr<ISyntaxTreeNode> normalForm;
        std::vector<ISyntaxTreeNode*> terms;
    };

    // The or-terms of a normal form, from left to right.
    static std::vector<ISyntaxTreeNode*> OrTerms(ISyntaxTreeNode* node);
    // Places the terms of the statement's condition part: the first in the
    // statement itself, each further one in a copy of it added to `added`.
    // False when a copy could get no number.
    bool SplitOrBranch(const std::vector<ISyntaxTreeNode*>& terms, ISyntaxTreeNode* statement, bool parenthesized,
                       Added& added);
    // Gives the split-off statement the next free number and a logic item
    // like that of its source statement (a plain one when the source has
    // none). False, after message 1101, when the numbers run out.
    bool NewLogicItem(ISyntaxTreeNode* statement);
    void SetLogicNo(ISyntaxTreeNode* statement, int32_t logicNo) const;
    // The core's log; none without a store.
    ILanguageDebug* Log() const;

    std::unique_ptr<SHData> m_shData;
    std::unique_ptr<ISyntaxTreeVistor> m_visitor;
    std::unique_ptr<ISyntaxTreeTranslater> m_translater;
    IData* m_data;
};
