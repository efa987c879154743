#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ConfigStore.h"
#include "Quillet.h"
#include "language/core/compiler/TreeBuilder.h"

// Where a word stands in its statement.
enum class Where { Condition, Action };

// One word, where it stands, and the text it becomes (the word itself when
// no recogniser takes it).
struct RewriteCase {
    std::string word;
    Where where;
    std::string rewritten;
};

inline std::ostream& operator<<(std::ostream& out, const RewriteCase& rewrite)
{
    return out << rewrite.word << (rewrite.where == Where::Condition ? " (condition)" : " (action)");
}

// The plug-in's recognisers on the configuration a test files, offered words
// the way the core offers them: in list order, until one takes the word.
class RecogniserTest : public ConfigStoreTest {
protected:
    // Makes the analyser on the tables and settings filed so far and takes
    // the recognisers it registers.
    void Register()
    {
        analyzer = std::make_unique<Quillet>(&data);
        std::vector<ISemanticGenerator*> registered;
        analyzer->RegisterGenerators(registered);
        for (ISemanticGenerator* generator : registered)
            generators.emplace_back(generator);
    }

    // The word's text after the first recogniser that takes it; the word
    // unchanged when none does. The word is statement 3's, at position 5.
    std::string Rewrite(const std::string& word, Where where, int32_t kind = TokenUnknown)
    {
        ISyntaxTreeNode* leaf = newSyntaxTreeNode(new Token(word, 5, 3, 3, kind), nullptr);
        const tree::Owned root(where == Where::Condition ? tree::Op("@", leaf, tree::Var("x"))
                                                         : tree::Op("@", tree::Var("x"), leaf));
        for (const auto& generator : generators) {
            if (generator->Generate(leaf, nullptr)) {
                EXPECT_TRUE(generator->NeedReparse());
                break;
            }
        }
        return leaf->GetToken()->GetText();
    }

    void ExpectRewrites(const std::vector<RewriteCase>& cases)
    {
        for (const RewriteCase& rewrite : cases)
            EXPECT_EQ(Rewrite(rewrite.word, rewrite.where), rewrite.rewritten) << rewrite;
    }

    std::vector<CompileMessageInfo> Errors() { return MessagesAt(log(), ErrorLevel); }

    // The warnings and errors of the log, one per line.
    std::string Complaints()
    {
        std::string texts;
        for (int level : {WarningLevel, ErrorLevel}) {
            for (const CompileMessageInfo& message : MessagesAt(log(), level))
                texts += std::to_string(message.msgCode) + " " + message.text + "\n";
        }
        return texts;
    }

    // Declared first, deleted last: the core deletes the analyser before the
    // recognisers it registered.
    std::vector<std::unique_ptr<ISemanticGenerator>> generators;
    std::unique_ptr<Quillet> analyzer;
};
