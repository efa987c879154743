/*
 * Offers single words to the const generator and checks what it makes of the leaf's token. Each
 * table row gives a word with the kind the lexer left and the text, kind and data type expected
 * afterwards; one project and one generator serve the whole table, so the last error check covers
 * every row. The second test offers leaves without a parent, which are converted although Generate
 * returns false.
 */
#include <gtest/gtest.h>

#include "Messages.h"
#include "SemanticProject.h"
#include "compiler/ConstSemanticAnalyzer.h"

namespace {

struct ConstCase {
    const char* word;
    int32_t kind;  // as the lexer left it
    bool taken;
    const char* text;  // afterwards
    int32_t resultKind;
    int32_t dataType;
};

TEST(ConstSemanticAnalyzer, ClassifiesConstantWords)
{
    // Hex constants are rewritten in decimal and typed by size: 0x1F becomes 31 and fits UInt8,
    // while 0x10000 becomes 65536, one more than 16 bits can hold, and gets UInt32. A hex value
    // too wide for 64 bits stays as written, and so does one whose kind is still unknown.
    const ConstCase cases[] = {
        {"null", TokenUnknown, true, "null", TokenConstant, DataTypeNull},
        {"NULL", TokenUnknown, false, "NULL", TokenUnknown, 0},
        {"Null", TokenUnknown, false, "Null", TokenUnknown, 0},
        {"TRUE", TokenUnknown, true, "TRUE", TokenConstant, DataTypeBool},
        {"false", TokenUnknown, true, "false", TokenConstant, DataTypeBool},
        {"0", TokenUnknown, true, "0", TokenConstant, DataTypeBool},
        {"MAX", TokenUnknown, true, "100", TokenConstant, DataTypeUInt8},
        {"counter", TokenUnknown, false, "counter", TokenUnknown, 0},
        {"lamp", TokenUnknown, false, "lamp", TokenUnknown, 0},
        {"0x1F", TokenConstant, true, "31", TokenConstant, DataTypeUInt8},
        {"0X1f", TokenConstant, true, "31", TokenConstant, DataTypeUInt8},
        {"0x1F", TokenUnknown, false, "0x1F", TokenUnknown, 0},
        {"0x10000", TokenConstant, true, "65536", TokenConstant, DataTypeUInt32},
        {"0x1FFFFFFFFFFFFFFFFF", TokenConstant, false, "0x1FFFFFFFFFFFFFFFFF", TokenConstant, 0},
        {"12", TokenConstant, false, "12", TokenConstant, 0},
        {"\"text\"", TokenConstant, false, "\"text\"", TokenConstant, 0},
    };
    semantic::Project project;
    ASSERT_FALSE(project.store->GetLanguageDebug()->HasError());
    Language::ConstSemanticAnalyzer generator(project.store.get());
    EXPECT_FALSE(generator.NeedReparse());
    EXPECT_FALSE(generator.QueryFlag());
    for (const ConstCase& c : cases) {
        // The leaf is part of the call's tree, so the call has to stay in scope while the leaf is
        // read.
        tree::Owned call = project.Argument(c.word, 1, c.kind);
        ISyntaxTreeNode* leaf = call->GetChildren()[0];
        EXPECT_EQ(generator.Generate(leaf, nullptr), c.taken) << c.word;
        EXPECT_EQ(leaf->GetToken()->GetText(), c.text) << c.word;
        EXPECT_EQ(leaf->GetToken()->GetKind(), c.resultKind) << c.word;
        EXPECT_EQ(leaf->GetDataType(), c.dataType) << c.word;
    }
    EXPECT_FALSE(project.store->GetLanguageDebug()->HasError());
}

TEST(ConstSemanticAnalyzer, ConvertsButDeclinesALeafWithoutParent)
{
    semantic::Project project;
    Language::ConstSemanticAnalyzer generator(project.store.get());
    for (const char* word : {"true", "MAX"}) {
        tree::Owned leaf(newSyntaxTreeNode(new Token(word, 0, 1, 1, TokenUnknown), nullptr));
        EXPECT_FALSE(generator.Generate(leaf.get(), nullptr)) << word;
        EXPECT_EQ(leaf->GetToken()->GetKind(), TokenConstant) << word;
    }
    tree::Owned hex(newSyntaxTreeNode(new Token("0x0A", 0, 1, 1, TokenConstant), nullptr));
    EXPECT_FALSE(generator.Generate(hex.get(), nullptr));
    EXPECT_EQ(hex->GetToken()->GetText(), "10");
    EXPECT_FALSE(generator.Generate(nullptr, nullptr));
}

}  // namespace
