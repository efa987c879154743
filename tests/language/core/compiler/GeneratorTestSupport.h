#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Messages.h"
#include "TreeBuilder.h"
#include "store/Data.h"

// A word of a statement as the analysis offers it to a generator: a leaf of
// the given kind (row 3, position 5) below a comparison, in a quiet store.
struct OfferedWord {
    explicit OfferedWord(const std::string& text, int32_t kind = TokenUnknown)
        : root(tree::Op("==", newSyntaxTreeNode(new Token(text, 5, 3, 3, kind), nullptr), tree::Const("1")))
    {
        data.GetLanguageDebug()->SetOutputCallback(nullptr);
    }

    ISyntaxTreeNode* Leaf() const { return root->GetChildren()[0]; }
    std::string Text() const { return Leaf()->GetToken()->GetText(); }
    const std::vector<CompileMessageInfo>& Errors() { return MessagesAt(*data.GetLanguageDebug(), ErrorLevel); }

    Data data;
    tree::Owned root;
};
