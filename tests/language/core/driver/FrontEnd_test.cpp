/*
 * Runs the front end, from macro expansion and lexing to the syntax check, on small projects built
 * in memory. A project text is loaded into a store, RunFrontEnd works on that store, and the tests
 * look at the returned trees, at the messages in the store's log and at the statements left in the
 * store. When a statement is faulty, the list of trees comes back empty and the log holds the
 * reason.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "TreeText.h"
#include "compiler/SyntaxTreeNode.h"
#include "driver/FrontEnd.h"
#include "model/LanguageDebug.h"
#include "store/Data.h"

namespace {

// A micro-kernel project (GBK) with these statements and no tables.
project::ProjectBuilder ProjectWith(const std::vector<std::pair<int, std::string>>& statements)
{
    project::ProjectBuilder builder;
    builder.Classes({})
        .Objects({})
        .Variables({})
        .Functions({})
        .Set("statusMachineObject", project::Json::EmptyObject())
        .Statements(statements)
        .Configure("VMFileType", "4");
    return builder;
}

std::string Project(const std::vector<std::pair<int, std::string>>& statements, bool debugMessages = false)
{
    project::ProjectBuilder builder = ProjectWith(statements);
    if (debugMessages)
        builder.Configure("DebugMessage", "true");
    return builder.Text();
}

// A loaded project whose log keeps its messages off the console.
class LoadedProject {
public:
    explicit LoadedProject(const std::string& text) : data(text)
    {
        data.GetLanguageDebug()->SetOutputCallback(nullptr);
        // Checked straight after loading, so an error that a test finds later comes from the front
        // end and not from the project text.
        EXPECT_FALSE(data.GetLanguageDebug()->HasError());
    }

    const std::vector<CompileMessageInfo>& At(int level) { return MessagesAt(*data.GetLanguageDebug(), level); }

    Data data;
};

// The trees hold what the later stages need; the statements' texts, long
// enough to live on the heap here, hold no memory after the front end.
TEST(FrontEndTest, FreesTheStatementTextsOnceLexed)
{
    LoadedProject project(Project({{1, "alpha==1,beta==2@gamma=3:delta=4"}, {2, "epsilon>10@zeta=20"}}));
    StatementList trees = RunFrontEnd(&project.data);
    EXPECT_EQ(InfixTexts(trees.Get()), (std::vector<std::string>{" alpha == 1 , beta == 2 @ gamma = 3 : delta = 4",
                                                                 " epsilon > 10 @ zeta = 20"}));
    ASSERT_EQ(project.data.GetLogics().size(), 2u);
    for (const auto& [no, logic] : project.data.GetLogics()) {
        EXPECT_EQ(logic->GetLogicDes(), "") << no;
        // An empty string may still hold its old buffer, so only the capacity shows that the
        // memory is gone. A fresh string gives the capacity that the library has without a heap
        // buffer.
        EXPECT_EQ(logic->GetLogicDes().capacity(), std::string().capacity()) << no;
    }
}

TEST(FrontEndTest, GivesOneTreePerStatementAndSkipsStatementsWithoutTokens)
{
    LoadedProject project(Project({{1, "a==1@b=2"}, {2, "!"}, {4, "c>1@d=1:d=0"}, {9, "(e+g),k==2@h=3"}}));
    StatementList trees = RunFrontEnd(&project.data);
    EXPECT_EQ(InfixTexts(trees.Get()),
              (std::vector<std::string>{" a == 1 @ b = 2", " c > 1 @ d = 1 : d = 0", "( e + g ) , k == 2 @ h = 3"}));
    EXPECT_TRUE(project.At(ErrorLevel).empty());
    ASSERT_EQ(trees.size(), 3u);
    // Trees are packed without gaps, so index 1 is statement 4 here; the number of a statement has
    // to be read from its token, not from the index.
    EXPECT_EQ(trees[1]->GetToken()->GetRowNo(), 4);
}

TEST(FrontEndTest, AStatementThatDoesNotParseEndsTheParsing)
{
    LoadedProject project(Project({{1, "a==1@b=2"}, {2, "c>1@d=1"}, {3, "e==1)@f=1"}, {4, "(g"}}));
    EXPECT_TRUE(RunFrontEnd(&project.data).empty());
    const std::vector<CompileMessageInfo> errors = project.At(ErrorLevel);
    // Statement 4 is faulty as well but gets no message, because parsing ends at statement 3. The
    // trees of statements 1 and 2 are dropped too.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msgCode, 5300);
    EXPECT_EQ(errors[0].rowNo, 3);
    // Positions count from zero: in "e==1)@f=1" the stray parenthesis follows four characters.
    EXPECT_EQ(errors[0].pos, 4);
    EXPECT_EQ(errors[0].text, "第{4}个字符附近有语法错误");
}

TEST(FrontEndTest, TheSyntaxCheckExaminesEveryTree)
{
    // All three statements parse; statements 1 and 3 have an operator that may not stand in a
    // result. Unlike parsing, the check goes on after the first error, so both are reported.
    LoadedProject project(Project({{1, "a@b>1"}, {2, "c+d@e=1"}, {3, "f@g+h"}}));
    EXPECT_TRUE(RunFrontEnd(&project.data).empty());
    const std::vector<CompileMessageInfo> errors = project.At(ErrorLevel);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rowNo, 1);
    EXPECT_EQ(errors[0].text, "语法检查器：运算符{>}不应出现在结果中");
    EXPECT_EQ(errors[1].rowNo, 3);
    EXPECT_EQ(errors[1].pos, 3);
}

TEST(FrontEndTest, AnnouncesEveryPhaseAndEveryTreeInTheDebugLog)
{
    LoadedProject project(Project({{1, "a==1@b=2"}}, true));
    StatementList trees = RunFrontEnd(&project.data);
    EXPECT_EQ(trees.size(), 1u);
    const std::vector<std::string> expected = {"开始预编译!", "开始词法分析!", "开始语法分析!",
                                               "语法分析后: a == 1 @ b = 2", "开始语法检查!"};
    // Looks for the expected texts in order and lets other messages stand between them; next
    // reaches the end only if each was found after the one before.
    std::size_t next = 0;
    for (const CompileMessageInfo& message : project.At(DebugLevel)) {
        if (next < expected.size() && message.text == expected[next]) {
            ++next;
        }
    }
    EXPECT_EQ(next, expected.size());
}

TEST(FrontEndTest, AnOverLongStatementIsAMessage)
{
    std::string statement = "a==1@b=1";
    // The statement is well formed apart from its length, which grows from 9 by 4 each time and
    // ends at 100001 characters.
    while (statement.size() < 100000) {
        statement += ",b=1";
    }
    LoadedProject project(Project({{1, statement}}));
    EXPECT_TRUE(RunFrontEnd(&project.data).empty());
    const std::vector<CompileMessageInfo> errors = project.At(ErrorLevel);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.back().rowNo, 1);
}

// A log that fails as the parsing is announced, once every statement is
// lexed.
class FailingAtParseLog : public LanguageDebug {
public:
    void ReportAtWithKeywords(int index, int row, int pos, const std::string& text, const KeywordMap& keywords,
                              int level) override
    {
        // Throws in place of logging this one text; other messages go on to the base class.
        if (text == "开始语法分析!")
            throw std::runtime_error("log failed");
        LanguageDebug::ReportAtWithKeywords(index, row, pos, text, keywords, level);
    }
};

// A store whose log is the one above.
class FailingAtParseStore : public Data {
public:
    // The log is constructed only after the base class has loaded the text. Until then a virtual
    // call doesn't reach the override below, so loading can't touch the unbuilt member.
    explicit FailingAtParseStore(const std::string& text) : Data(text) { log.SetOutputCallback(nullptr); }
    LanguageDebug* GetLanguageDebug() override { return &log; }

private:
    FailingAtParseLog log;
};

// The sanitizers report the tokens, those of a macro's extra statements
// included, if a throw after the lexing loses them.
TEST(FrontEndTest, AThrowAfterTheLexingFreesTheTokens)
{
    FailingAtParseStore store(ProjectWith({{1, "a==1@b=2"}, {2, "M()"}})
                                  .Macros({project::MacroRow("M", 0, {"c==1@d=1", "e==1@f=1"}, {})})
                                  .Text());
    EXPECT_THROW(RunFrontEnd(&store), std::runtime_error);
    // Two statements were given; the third shows that the macro call had been expanded before the
    // throw, so tokens of added statements were at stake.
    EXPECT_EQ(store.GetLogics().size(), 3u);
}

}  // namespace
