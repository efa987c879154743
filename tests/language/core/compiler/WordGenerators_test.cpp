/*
 * Offers single words to the function, variable, explicit conversion and sequence generators and
 * checks the rewritten token, the return value and the reported messages. The function and
 * variable tests share a table-driven helper, while the conversion and sequence tests keep their
 * own tables because they also look at the conversion flag or the token kind. A generator gets the
 * store of a semantic::Project, changes the offered leaf in place and reports errors that the
 * tests read back through the project. The statement number given with a word matters, since it
 * decides which related objects or which table the generator works with.
 */
#include <gtest/gtest.h>

#include "SemanticProject.h"
#include "compiler/ExplicitTypeConvSemanticAnalyzer.h"
#include "compiler/FunctionSemanticAnalyzer.h"
#include "compiler/SequenceSemanticAnalyzer.h"
#include "compiler/VariableSemanticAnalyzer.h"

namespace {

// A word offered to a generator as an argument of a call, in statement
// `row`: what it becomes, or the one error it causes.
struct WordCase {
    const char* word;
    // Also the row number expected in the message.
    int32_t row;
    bool taken;
    const char* text;  // afterwards
    int code;  // 0: no message
    // Compared only when the code is not 0.
    const char* message;
};

// Runs the cases with one generator type, which must be constructible from the store pointer. The
// second argument of Generate is null throughout, so the cases cover only what happens to the leaf
// itself.
template <typename Generator>
void RunWordCases(const std::vector<WordCase>& cases)
{
    for (const WordCase& c : cases) {
        // A new project for each case keeps the messages of earlier cases out of the count below.
        semantic::Project project;
        Generator generator(project.store.get());
        // The call owns the leaf, so it has to live until the last check on the leaf.
        tree::Owned call = project.Argument(c.word, c.row);
        ISyntaxTreeNode* leaf = call->GetChildren()[0];
        EXPECT_EQ(generator.Generate(leaf, nullptr), c.taken) << c.word << " row " << c.row;
        EXPECT_EQ(leaf->GetToken()->GetText(), c.text) << c.word << " row " << c.row;
        const std::vector<CompileMessageInfo> errors = project.Errors();
        if (c.code == 0) {
            EXPECT_TRUE(errors.empty()) << c.word << " row " << c.row;
            continue;
        }
        // A failed assertion returns from this helper and skips the remaining cases; it also
        // protects the access to errors[0].
        ASSERT_EQ(errors.size(), 1u) << c.word << " row " << c.row;
        EXPECT_EQ(errors[0].msgCode, c.code) << c.word;
        EXPECT_EQ(errors[0].text, c.message) << c.word;
        EXPECT_EQ(errors[0].rowNo, c.row) << c.word;
        // The keyword holds the word as it was offered, before any rewriting.
        EXPECT_EQ(errors[0].keywords.items, (ILanguageDebug::KeywordMap{{"tokenValue", c.word}})) << c.word;
    }
}

// Statement 1 is related to lamp1 and the sensor, 2 to lamp2, 3 to nothing,
// 4 to lamp1 (listed twice, which the store files once), 5 to the sensor, 6
// to both lamps (lamp2 first) and the sensor; both lamps have "dim", "on" and
// "level".
TEST(FunctionSemanticAnalyzer, GivesShortCallsTheirFullName)
{
    // Related objects settle which "dim" is meant: statement 1 gives lamp1, statement 6 leaves two
    // candidates and names both, in the order lamp1, lamp2 although lamp2 is listed first.
    // Statement 3 has no related object, so the message names no candidates. Statement 5 is
    // related only to the sensor, which gives neither a rewrite nor a message. Blanks around the
    // name and before the first argument disappear, but those before the closing parenthesis stay.
    RunWordCases<Language::FunctionSemanticAnalyzer>({
        {"dim(3)", 1, true, "lamp1.dim(3)", 0, ""},
        {"dim ( 3, x )", 2, true, "lamp2.dim(3, x )", 0, ""},
        // two overloads of one full name need no related object
        {"notify(\"hi\")", 3, true, "notify(\"hi\")", 0, ""},
        {"dim(3)", 3, false, "dim(3)", 5421, "语句中{dim(3)}存在多个成员函数与之匹配！"},
        {"dim(3)", 5, false, "dim(3)", 0, ""},
        {"dim(3)", 6, false, "dim(3)", 5421,
         "语句中{dim(3)}存在多个成员函数与之匹配：关联对象{lamp1}、{lamp2}都有此成员函数！"},
        {"dim(3", 1, false, "dim(3", 0, ""},
        {"dim", 1, false, "dim", 0, ""},
        {"unknown(1)", 1, false, "unknown(1)", 0, ""},
    });
}

// A word whose token kind is already constant is left alone even if its text looks like a short
// call, and a null node is declined rather than dereferenced.
TEST(FunctionSemanticAnalyzer, DeclinesClassifiedWords)
{
    semantic::Project project;
    Language::FunctionSemanticAnalyzer generator(project.store.get());
    EXPECT_TRUE(generator.NeedReparse());
    EXPECT_FALSE(generator.QueryFlag());
    tree::Owned call = project.Argument("dim(1)", 1, TokenConstant);
    EXPECT_FALSE(generator.Generate(call->GetChildren()[0], nullptr));
    EXPECT_FALSE(generator.Generate(nullptr, nullptr));
}

TEST(VariableSemanticAnalyzer, GivesShortNamesTheirVariable)
{
    // Without a related object a name is still taken if it fits one variable, as "motion" does in
    // statement 3; "level" fits two there and is an error. In statement 6 "motion" is clear
    // although "level" is not, because only the sensor has it.
    RunWordCases<Language::VariableSemanticAnalyzer>({
        {"level", 1, true, "lamp1.level", 0, ""},
        {"on", 2, true, "lamp2.on", 0, ""},
        {"motion", 3, true, "sensor.motion", 0, ""},
        {"level", 3, false, "level", 5410, "语句中{level}存在多个变量与之匹配！"},
        {"level", 4, true, "lamp1.level", 0, ""},
        {"level", 5, false, "level", 0, ""},
        {"level", 6, false, "level", 5410, "语句中{level}存在多个变量与之匹配：关联对象{lamp1}、{lamp2}都有此变量！"},
        {"motion", 6, true, "sensor.motion", 0, ""},
        {"level()", 1, false, "level()", 0, ""},
        {"(level", 1, false, "(level", 0, ""},
        {"brightness", 1, false, "brightness", 0, ""},
    });
}

TEST(VariableSemanticAnalyzer, MarksTheWordAsVariableOfItsType)
{
    semantic::Project project;
    Language::VariableSemanticAnalyzer generator(project.store.get());
    // No new parse is asked for, so the generator itself has to set the token kind and the data
    // type checked below.
    EXPECT_FALSE(generator.NeedReparse());
    tree::Owned call = project.Argument("level", 2);
    ISyntaxTreeNode* leaf = call->GetChildren()[0];
    ASSERT_TRUE(generator.Generate(leaf, nullptr));
    EXPECT_EQ(leaf->GetToken()->GetKind(), TokenNamedValue);
    EXPECT_EQ(leaf->GetDataType(), DataTypeUInt8);
}

TEST(ExplicitTypeConvSemanticAnalyzer, RecordsTheConversionOfCallArguments)
{
    // A refused word keeps its text, an unset flag and type 0. Blanks inside the brackets and
    // around them are accepted, but the operand must be there and must be one word: "[int32]" and
    // "[int32]5 6" are refused.
    const struct {
        const char* word;
        bool taken;
        const char* text;
        int32_t type;
    } cases[] = {
        {"[int32]5", true, "5", DataTypeInt32},
        {"[ float ]x", true, "x", DataTypeFloat},
        {" [bool] 温度", true, "温度", DataTypeBool},
        {"[uint64]0x10", true, "0x10", DataTypeUInt64},
        {"[string]5", false, "[string]5", 0},
        {"[time32]5", false, "[time32]5", 0},
        {"[void]5", false, "[void]5", 0},
        {"[array]5", false, "[array]5", 0},
        {"[int32]5 6", false, "[int32]5 6", 0},
        {"[int32]", false, "[int32]", 0},
        {"int32 5", false, "int32 5", 0},
    };
    // One project serves the whole table, so the check after the loop covers the messages of every
    // case.
    semantic::Project project;
    Language::ExplicitTypeConvSemanticAnalyzer generator(project.store.get());
    EXPECT_TRUE(generator.NeedReparse());
    for (const auto& c : cases) {
        tree::Owned call = project.Argument(c.word);
        ISyntaxTreeNode* leaf = call->GetChildren()[0];
        EXPECT_EQ(generator.Generate(leaf, nullptr), c.taken) << c.word;
        EXPECT_EQ(leaf->GetToken()->GetText(), c.text) << c.word;
        EXPECT_EQ(leaf->GetTypeConvFlag()->GetFlag(), c.taken) << c.word;
        EXPECT_EQ(leaf->GetTypeConvFlag()->GetDataType(), c.type) << c.word;
    }
    EXPECT_TRUE(project.Errors().empty());
}

TEST(ExplicitTypeConvSemanticAnalyzer, TakesOnlyUnclassifiedArgumentsOfCalls)
{
    semantic::Project project;
    Language::ExplicitTypeConvSemanticAnalyzer generator(project.store.get());
    // The same text is refused in three places: as a root without a parent, as an operand of "=",
    // and as a call argument that is already a constant.
    tree::Owned alone(newSyntaxTreeNode(new Token("[int32]5", 0, 1, 1, TokenUnknown), nullptr));
    EXPECT_FALSE(generator.Generate(alone.get(), nullptr));
    tree::Owned operand(tree::Op("=", tree::Var("counter"), tree::Node("[int32]5", TokenUnknown)));
    EXPECT_FALSE(generator.Generate(operand->GetChildren()[1], nullptr));
    tree::Owned constant = project.Argument("[int32]5", 1, TokenConstant);
    EXPECT_FALSE(generator.Generate(constant->GetChildren()[0], nullptr));
}

// Statement 5 ("3@counter=3") is the execution sequence of table "T2";
// statements 1 to 4 are ordinary rows of "T1".
TEST(SequenceSemanticAnalyzer, TurnsExitValuesIntoConstants)
{
    // A table prefix is dropped and the number kept, so "T2.-4" becomes "-4". The same unusable
    // "abc" is an error in statement 5 but passes silently in statement 1, which is no execution
    // sequence.
    const struct {
        const char* condition;
        int32_t row;
        bool taken;
        const char* text;
        const char* message;  // "" for none
    } cases[] = {
        {"3", 5, true, "3", ""},
        {"-2", 5, true, "-2", ""},
        {"T1.3", 5, true, "3", ""},
        {"T2.-4", 5, true, "-4", ""},
        {"T9.3", 5, false, "T9.3", "执行序列的条件{T9.3}无法被处理！"},
        {"abc", 5, false, "abc", "执行序列的条件{abc}无法被处理！"},
        {"3", 1, false, "3", ""},
        {"abc", 1, false, "abc", ""},
    };
    for (const auto& c : cases) {
        semantic::Project project;
        LanguageV3::SequenceSemanticAnalyzer generator(project.store.get());
        const std::string statement = std::string(c.condition) + "@counter=3";
        tree::Owned root(project.Parse(statement, c.row));
        ASSERT_TRUE(root) << statement;
        // The first child of the root is the condition before "@".
        ISyntaxTreeNode* leaf = root->GetChildren()[0];
        EXPECT_EQ(generator.Generate(leaf, nullptr), c.taken) << statement;
        EXPECT_EQ(leaf->GetToken()->GetText(), c.text) << statement;
        if (c.taken) {
            EXPECT_EQ(leaf->GetToken()->GetKind(), TokenConstant) << statement;
        }
        const std::vector<CompileMessageInfo> errors = project.Errors();
        if (*c.message == '\0') {
            EXPECT_TRUE(errors.empty()) << statement;
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << statement;
        EXPECT_EQ(errors[0].msgCode, 5460);
        EXPECT_EQ(errors[0].text, c.message);
        // The message carries no row; the statement is identified by the logicNo keyword instead.
        EXPECT_EQ(errors[0].rowNo, -1);
        EXPECT_EQ(errors[0].keywords.items, (ILanguageDebug::KeywordMap{{"logicNo", "5"}}));
    }
}

TEST(SequenceSemanticAnalyzer, LeavesTermsOfLargerConditionsAndUnknownStatements)
{
    semantic::Project project;
    LanguageV3::SequenceSemanticAnalyzer generator(project.store.get());
    tree::Owned root(project.Parse("x==3@counter=3", 5));
    ASSERT_TRUE(root);
    // For "x==3" the condition is an operator node, so its leaves "x" and "3" are only parts of a
    // condition and must stay as they are.
    ISyntaxTreeNode* comparison = root->GetChildren()[0];
    for (ISyntaxTreeNode* leaf : comparison->GetChildren())
        EXPECT_FALSE(generator.Generate(leaf, nullptr));
    // This is the "3" assigned to counter, a number outside the condition.
    EXPECT_FALSE(generator.Generate(root->GetChildren()[1]->GetChildren()[1], nullptr));
    // Has to come before the next statement, which adds the one message counted below.
    EXPECT_TRUE(project.Errors().empty());

    tree::Owned unknown(project.Parse("3@counter=3", 77));
    ASSERT_TRUE(unknown);
    EXPECT_FALSE(generator.Generate(unknown->GetChildren()[0], nullptr));
    const std::vector<CompileMessageInfo> errors = project.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msgCode, 10000);
    EXPECT_EQ(errors[0].text, "编译器内部错误！");
}

}  // namespace
