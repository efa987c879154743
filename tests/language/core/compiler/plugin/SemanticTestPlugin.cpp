// A plug-in for the analysis tests. It writes every call it receives as a
// debug line "plugin: ..." into the store's log, and its one generator
// rewrites marker words:
//   PLUGCALL  -> notify("x")                 (a call)
//   PLUGOR    -> notify("a")+notify("b")     (an or of calls)
//   PLUGLOOP  -> PLUGLOOP                    (rewrites itself for ever)
//   PLUGTHROW -> throws
//   PLUGPRE   -> PLUGPRETHROW, whose re-parsed subtree PreAnalyze throws at
// Its FinishAnalyze appends a copy of the first statement whose leftmost
// word is PLUGCALL again, to show that appended statements stay unanalysed.
#include <stdexcept>
#include <string>
#include <vector>

#include "Export.h"
#include "compiler/ISemanticAnalyzer.h"
#include "model/ILanguageDebug.h"
#include "store/IData.h"

namespace {

void Trace(IData* data, const std::string& text) { data->GetLanguageDebug()->Print("plugin: " + text, 0); }

class TestGenerator : public ISemanticGenerator {
public:
    explicit TestGenerator(IData* data) : data(data) {}
    ~TestGenerator() override { Trace(data, "generator deleted"); }

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override
    {
        IToken* token = node->GetToken();
        const std::string text = token->GetText();
        Trace(data, "offered " + text + (statements == nullptr ? " (re-parsed)" : ""));
        if (text == "PLUGTHROW")
            throw std::runtime_error("test generator failure");
        if (text == "PLUGCALL")
            token->SetText("notify(\"x\")");
        else if (text == "PLUGPRE")
            token->SetText("PLUGPRETHROW");
        else if (text == "PLUGOR")
            token->SetText("notify(\"a\")+notify(\"b\")");
        else if (text != "PLUGLOOP")
            return false;
        return true;
    }
    bool QueryFlag() override { return false; }
    bool NeedReparse() override { return true; }

private:
    IData* data;
};

class TestAnalyzer : public ISemanticAnalyzer {
public:
    explicit TestAnalyzer(IData* data) : data(data) {}
    ~TestAnalyzer() override { Trace(data, "analyzer deleted"); }

    void PreAnalyze(ISyntaxTreeNode* root) override
    {
        if (root->GetToken()->GetText() == "PLUGPRETHROW")
            throw std::runtime_error("test analyzer failure");
        Trace(data, "pre" + root->ToString() + (root->GetParent() == nullptr ? "" : " attached"));
    }
    void PostAnalyze(ISyntaxTreeNode* root) override { Trace(data, "post" + root->ToString()); }
    void RegisterGenerators(std::vector<ISemanticGenerator*>& generators) override
    {
        Trace(data, "register after " + std::to_string(generators.size()));
        generators.push_back(new TestGenerator(data));
    }
    void FinishAnalyze(std::vector<ISyntaxTreeNode*>& statements) override
    {
        Trace(data, "finish " + std::to_string(statements.size()));
        ISyntaxTreeNode* copy = statements.front()->DeepCopy();
        IToken* word = copy->GetLeftmostLeaf()->GetToken();
        word->SetText("PLUGCALL");
        word->SetKind(255);
        statements.push_back(copy);
    }

private:
    IData* data;
};

}  // namespace

RULE_EXPORT void* createObject(void* data)
{
    return static_cast<ISemanticAnalyzer*>(new TestAnalyzer(static_cast<IData*>(data)));
}
