#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "compiler/ISemanticAnalyzer.h"

class Data;
class Lexer;
class Parser;
class SyntaxChecker;
class SyntaxTreeVistor;
namespace LanguageV3 {
class ContextSemanticAnalyzer;
}

// Hosts the generators of the semantic analysis and the optional plug-in
// named by "LibSemanticAnalyzer": offers every word of every statement to the
// generators, splices re-parsed rewrites into the trees, checks the built-in
// calls and turns "=" in conditions into "==". Problems go to the store's
// log; nothing thrown by a generator or the plug-in leaves the analysis.
class SemanticAnalyzer : public ISemanticAnalyzer {
public:
    using Statements = std::vector<ISyntaxTreeNode*>;

    // Loads the plug-in; a failed load is reported and the analyser goes on
    // without one.
    explicit SemanticAnalyzer(Data* store);
    SemanticAnalyzer(const SemanticAnalyzer&) = delete;
    SemanticAnalyzer& operator=(const SemanticAnalyzer&) = delete;
    // Deletes the plug-in object, then every generator of the list. The
    // plug-in library stays loaded until the process ends.
    ~SemanticAnalyzer() override;

    void PreAnalyze(ISyntaxTreeNode* root) override;
    // The core's checks of one statement, then the plug-in's.
    void PostAnalyze(ISyntaxTreeNode* root) override;
    void RegisterGenerators(std::vector<ISemanticGenerator*>& generators) override;
    void FinishAnalyze(Statements& statements) override;

    // The whole analysis of the statement trees, in place; statements
    // appended during the walk are analysed in turn. Stops after the first
    // statement during which an error was reported.
    void Analyze(Statements& statements);

    // Rewrites nested deeper than this (a rewritten word whose new text is
    // rewritten again, and so on) are refused (message 10001 naming the
    // word and the limit). What they write is bounded too (RewriteBudget).
    static constexpr int32_t MaxReparseDepth = 32;

private:
    // Builds the generator list once: the configured generators, the
    // sequence generator, the plug-in's and the explicit conversion.
    void GetGenerators();
    void CreateGenerators();
    // Analyze without its guard against throws.
    void AnalyzeStatements(Statements& statements);
    // Analyses the statements from `first` on, and those appended meanwhile;
    // false after the first statement that reported an error.
    bool AnalyzeFrom(std::size_t first, Statements& statements, LanguageV3::ContextSemanticAnalyzer& context);
    // Where the root of a tree is kept: it takes a new root when a word that
    // is the whole tree is re-parsed. Empty below a parent.
    using RootSlot = std::function<void(ISyntaxTreeNode*)>;
    // Offers the leaves below node (collected before any is offered) to the
    // generators; statements is null for a re-parsed subtree. The slot
    // keeps node when node is a tree's root.
    void RunGenerators(ISyntaxTreeNode* node, Statements* statements, const RootSlot& rootSlot = {});
    // Lexes and parses the leaf's new text and puts the subtree in its
    // place, or in the slot when the leaf is the whole tree; the leaf is
    // deleted then.
    void ReparseNode(ISyntaxTreeNode* node, const RootSlot& rootSlot);
    // The delayed statement of every Delay call of the statement at that
    // index, analysed and appended to the statements, its index recorded
    // under "DelayCustomMapKey" for the file makers. Ends at the first fault.
    void ExtractDelayStatements(std::size_t index, Statements& statements);
    // Lexes and parses the token's text; null after a lexing error, and
    // after a parse without a tree, reported naming `named` at its place.
    std::unique_ptr<ISyntaxTreeNode> ParseText(IToken* token, const IToken& named);
    void CheckFunctionCall(ISyntaxTreeNode* call);
    void CheckResetVar(ISyntaxTreeNode* call);
    void CheckGetTableCell(ISyntaxTreeNode* call);
    void CheckJumpTarget(ISyntaxTreeNode* call);
    // A comparison or assignment one of whose operands was read as a
    // variable or a named constant while its written word is also a value
    // name of the other operand's variable: which one is meant cannot be
    // told, and the statement is refused (5410).
    void CheckValueNames(ISyntaxTreeNode* operation);
    // A word that a generator rewrote (a weekday phrase into its WeekDay
    // call, a time, a date) while it is also a value name of the variable it
    // meets (VariableNamingValue) could mean either: reported (5410) naming
    // both readings. Whether it was.
    bool ReportRewrittenValueName(ISyntaxTreeNode* word);
    // The parameter groups leave the store once the plug-in is done.
    void DropParameterGroups();
    // The "语义分析后" debug line of each statement.
    void PrintStatements(const Statements& statements);
    bool HasError() const;

    Data* store;
    std::unique_ptr<SyntaxTreeVistor> visitor;
    std::unique_ptr<Lexer> lexer;
    std::unique_ptr<Parser> parser;
    std::unique_ptr<SyntaxChecker> syntaxChecker;
    ISemanticAnalyzer* plugin = nullptr;
    std::vector<ISemanticGenerator*> generators;
    std::vector<std::string> names;
    int32_t reparseDepth = 0;
    // The word of the statement whose rewriting the re-parses at work now
    // began with: the word a refused rewrite is reported for.
    std::string rewrittenWord;
    // The delay generators are configured.
    bool delays = false;
    // The scope of the Delay calls of each delayed statement appended, by
    // its index (DelayScope).
    std::map<std::size_t, std::string> delayedScopes;
};
