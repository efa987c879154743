/*
 * Runs the semantic analyser over small projects and checks what it leaves behind: the rewritten
 * statement trees, the error messages and the debug log. A typical test gives configuration
 * entries to an Analysis, adds statement texts with their row numbers, runs the analyser once and
 * then reads errors, rendered statements or log lines. The analyser works on the vector of trees
 * in place, so it may change a tree, replace a root or append statements, and the fixture deletes
 * whatever the vector holds at the end. Log lines of a test plug-in show the order in which the
 * analyser calls it and frees it. The tests towards the end follow delayed statements, which are
 * taken out of Delay calls, appended as statements of their own and recorded by index.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "SemanticProject.h"
#include "TreeText.h"
#include "compiler/SemanticAnalyzer.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/GlobalServices.h"
#include "model/ICustomObject.h"
#include "model/SharedConstants.h"

namespace {

const std::pair<std::string, std::string> WithPlugin = {"LibSemanticAnalyzer", "SemanticTestPlugin.dll"};

// The project with these configuration entries and a verbose log, the
// statements to analyse, and what the analysis left.
class Analysis {
public:
    // The builder is taken by value, so configuring it here leaves the caller's builder as it was
    // and one builder can serve several cases. DebugMessage is switched on because Lines reads its
    // texts from the debug level of the log.
    explicit Analysis(const project::Entries& configuration, project::ProjectBuilder builder = semantic::Builder())
        : project(builder.Configure(configuration).Configure("DebugMessage", "true"))
    {}
    // The trees belong to this object, including those that the analysis appended to the vector.
    // The body of a destructor runs before the members are destroyed, so the trees go while the
    // project still exists.
    ~Analysis()
    {
        for (ISyntaxTreeNode* statement : statements)
            delete statement;
    }

    // Parses the text as statement `row` and appends it.
    void Add(const std::string& text, int32_t row)
    {
        // The row selects the context in which short names are resolved: in the tests below, level
        // in row 1 becomes lamp1.level, and dim in row 2 becomes lamp2.dim.
        ISyntaxTreeNode* root = project.Parse(text, row);
        // A fatal assertion leaves just this function. After a failed parse the calling test goes
        // on, with this statement missing from the vector.
        ASSERT_NE(root, nullptr) << text;
        statements.push_back(root);
    }

    // Creates, runs and deletes the analyser.
    void Run()
    {
        // The analyser is a local object so that it is destroyed before Run returns. The tests can
        // then find the plug-in's deletion lines in the log.
        SemanticAnalyzer analyzer(project.store.get());
        analyzer.Analyze(statements);
    }

    // One text for each tree now in the vector, in its order. Appended statements therefore follow
    // those that were added by the test.
    std::vector<std::string> Rendered() const { return InfixTexts(statements); }

    // The debug lines that start with the prefix, without it.
    std::vector<std::string> Lines(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& text : TextsAt(*project.store->GetLanguageDebug(), DebugLevel)) {
            // A text shorter than the prefix compares unequal, so it is skipped and substr is not
            // reached with a start beyond its end. With the prefix "plugin: ", the text "plugin:
            // finish 2" gives "finish 2".
            if (text.compare(0, prefix.size(), prefix) == 0)
                lines.push_back(text.substr(prefix.size()));
        }
        return lines;
    }

    // Declared before the trees and public, as the tests read the errors, the log and the data
    // store through it.
    semantic::Project project;
    std::vector<ISyntaxTreeNode*> statements;
};

// A statement analysed alone as row 1: what it renders to, or the one error
// it gives.
struct CheckCase {
    const char* statement;
    const char* result;  // rendered afterwards, when no error
    int code;  // 0: none
    const char* message;
    // Counted from 0 in the statement text. In "sensor.motion==1@Go(T9,-1,-1)" the condition takes
    // 0 to 15 and the @ is 16, so the call Go stands at 17.
    int32_t pos;
};

// Needs an Analysis to which nothing has been added yet, because it looks at statement 0 and at
// the complete list of errors. The expected position and message are compared in the error case
// alone.
void ExpectOutcome(Analysis& analysis, const CheckCase& c)
{
    analysis.Add(c.statement, 1);
    analysis.Run();
    const std::vector<CompileMessageInfo> errors = analysis.project.Errors();
    if (c.code == 0) {
        EXPECT_TRUE(errors.empty()) << c.statement;
        EXPECT_EQ(analysis.Rendered()[0], c.result);
        return;
    }
    // Fatal, because the lines below index the first error and must not run on an empty list.
    ASSERT_EQ(errors.size(), 1u) << c.statement;
    EXPECT_EQ(errors[0].msgCode, c.code) << c.statement;
    EXPECT_EQ(errors[0].text, c.message) << c.statement;
    EXPECT_EQ(errors[0].rowNo, 1) << c.statement;
    EXPECT_EQ(errors[0].pos, c.pos) << c.statement;
}

// Statement 1 runs through the core generators and the plug-in's; the
// execution sequence 5 has its exit value taken by the sequence generator.
TEST(SemanticAnalyzer, CallsThePluginAtItsFourPointsAndItsGeneratorsInOrder)
{
    // Two generators are named here, yet the plug-in registers after three: the sequence generator
    // is added without being configured.
    Analysis analysis({WithPlugin, {"SemanticAnalyzer", "VariableSemanticAnalyzer,ConstSemanticAnalyzer"}});
    // The three actions cover three ways of handling a word: PLUGCALL is replaced by re-parsed
    // text, [int32]5 goes through an explicit conversion, and level is resolved as a variable to
    // lamp1.level.
    analysis.Add("sensor.motion==1@notify(PLUGCALL),notify([int32]5),notify(level)", 1);
    analysis.Add("3@counter=3", 5);
    analysis.Run();
    EXPECT_TRUE(analysis.project.Errors().empty());
    // The context step has shaped the condition and bracketed the parallel
    // actions before the plug-in's PostAnalyze.
    const std::string actions =
        " @ StartParallel() , notify( notify( \"x\")) , notify( [int32]5) , notify( lamp1.level) , "
        "EndParallel()";
    // The condition is put in parentheses and joined with a constant 1 by a comma. The re-parsed
    // text takes the place of the word PLUGCALL, which leaves a notify call as the argument of
    // notify.
    const std::string first = "( sensor.motion == 1 ) ,( 1 )" + actions;
    // The whole log is compared, so order and number of the calls both count. Words that an
    // earlier generator takes do not reach the plug-in: level has no "offered" line. The plug-in's
    // analyser is deleted before its generator, and "finish 2" shows the two statements present
    // before one is appended.
    EXPECT_EQ(analysis.Lines("plugin: "),
              (std::vector<std::string>{
                  // variable, constant and sequence generator come first
                  "register after 3",
                  "pre sensor.motion == 1 @ notify( PLUGCALL) , notify( [int32]5) , notify( level)",
                  "offered 1",
                  "offered PLUGCALL",
                  // the re-parsed word, still detached, then its own words
                  "pre notify( \"x\")",
                  "offered \"x\" (re-parsed)",
                  // offered before the explicit conversion takes it
                  "offered [int32]5",
                  "pre 5",
                  "offered 5 (re-parsed)",
                  "post" + first,
                  "pre 3 @ counter = 3",
                  // the condition went to the sequence generator
                  "offered 3",
                  "post 3 @ counter = 3",
                  "finish 2",
                  "analyzer deleted",
                  "generator deleted",
              }));
    // The statement that FinishAnalyze appended is not analysed.
    const std::string appended = "( PLUGCALL == 1 ) ,( 1 )" + actions;
    // The appended statement shows that it was left alone by the PLUGCALL in its condition, a word
    // that was rewritten to a call in the action of statement 1.
    EXPECT_EQ(analysis.Rendered(), (std::vector<std::string>{first, " 3 @ counter = 3", appended}));
    // Three blanks separate the logic number from the statement in the log. The fourth blank in
    // the line of row 5 is the one with which that statement renders. The appended statement is
    // logged too, under the table and number of statement 1.
    EXPECT_EQ(analysis.Lines("语义分析后: "),
              (std::vector<std::string>{"表名=T1，逻辑编号=1   " + first, "表名=T2，逻辑编号=5    3 @ counter = 3",
                                        "表名=T1，逻辑编号=1   " + appended}));
}

// A statement that is one word to rewrite, and a delayed statement that is
// one, take the re-parsed text as their root: a state-machine row needs no
// condition of its own.
TEST(SemanticAnalyzer, AWordThatIsTheWholeStatementBecomesItsRoot)
{
    using project::ParamRow;
    project::ProjectBuilder builder = semantic::Builder();
    // Delay is declared with five arguments to match the form a delay phrase is turned into, here
    // Delay( 1, 5, "", "PLUGCALL", ""): the argument as written, the seconds, then condition,
    // action and alternative action as texts.
    builder.Function(project::FunctionRow(
        -2, "-2", "Delay", "108", "void",
        {ParamRow("int32"), ParamRow("uint32"), ParamRow("string"), ParamRow("string"), ParamRow("string")}));
    Analysis analysis({WithPlugin,
                       {"SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,"
                                            "DelaySemanticAnalyzer"}},
                      builder);
    // There is no @ in this text, so the word itself is the root of the tree. Replacing it means
    // changing the entry in the statement vector, as there is no parent whose child could be
    // exchanged.
    analysis.Add("PLUGCALL", 1);
    analysis.Add("sensor.motion==1@延时5秒后(1,\"PLUGCALL\")", 2);
    analysis.Run();
    EXPECT_EQ(ErrorSummary(*analysis.project.store->GetLanguageDebug()), "");
    const std::string called = "( 1 ) ,( 1 ) @ notify( \"x\")";
    // The third entry is the delayed statement taken from statement 2, whose whole text was
    // PLUGCALL and which therefore ends up like statement 1. The call in statement 2 keeps the
    // text as written. The fourth is the statement that the plug-in appends at its finish, with
    // PLUGCALL still in place.
    EXPECT_EQ(analysis.Rendered(), (std::vector<std::string>{
                                       called, "( sensor.motion == 1 ) ,( 1 ) @ Delay( 1, 5, \"\", \"PLUGCALL\", \"\")",
                                       called, "( PLUGCALL ) ,( 1 ) @ notify( \"x\")"}));
}

// A rewritten word may turn into one call or into several joined by +. Besides the rendered text,
// the links, kinds and row numbers of the new nodes are checked, since the text would not show a
// wrong parent.
TEST(SemanticAnalyzer, SplicesRewrittenWordsAsCallsAndOrsOfCalls)
{
    Analysis analysis({WithPlugin, {"SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer"}});
    analysis.Add("PLUGOR@counter=1", 2);
    // Covers four changes at once: a rewritten word inside parentheses, a = in the condition that
    // becomes ==, the constant MAX that becomes 100 below a conversion, and dim that becomes
    // lamp2.dim because of row 2.
    analysis.Add("(PLUGCALL)=true@notify([uint8]MAX),dim(3)", 2);
    analysis.Run();
    EXPECT_TRUE(analysis.project.Errors().empty());
    EXPECT_EQ(analysis.Rendered()[0], "( notify( \"a\") + notify( \"b\") ) ,( 1 ) @ counter = 1");
    EXPECT_EQ(analysis.Rendered()[1], "(( notify( \"x\")) == true ) ,( 1 ) @ StartParallel() , notify( [uint8]100) , "
                                      "lamp2.dim( 3) , EndParallel()");

    // The root is the @, its first child the comma that joins the condition with the added 1, and
    // the first child of that comma the condition itself. For PLUGOR this is the + that replaced
    // the word.
    ISyntaxTreeNode* condition = analysis.statements[0]->GetChildren()[0]->GetChildren()[0];
    EXPECT_EQ(condition->GetToken()->GetText(), "+");
    EXPECT_EQ(condition->GetToken()->GetKind(), TokenOperator);
    ASSERT_EQ(condition->GetChildren().size(), 2u);
    for (ISyntaxTreeNode* call : condition->GetChildren()) {
        // The re-parsed tree was built on its own, so splicing it has to keep the links right in
        // both directions. Its tokens carry the row of the statement they were put into.
        EXPECT_EQ(call->GetParent(), condition);
        EXPECT_EQ(call->GetToken()->GetKind(), TokenFunction);
        EXPECT_EQ(call->GetToken()->GetRowNo(), 2);
        ASSERT_EQ(call->GetChildren().size(), 1u);
        EXPECT_EQ(call->GetChildren()[0]->GetParent(), call);
    }

    SyntaxTreeVistor visitor(analysis.project.store.get());
    ISyntaxTreeNode* comparison = analysis.statements[1]->GetChildren()[0]->GetChildren()[0];
    ISyntaxTreeNode* call = comparison->GetChildren()[0];
    EXPECT_EQ(call->GetParent(), comparison);
    // The parentheses were written around the word PLUGCALL and must pass to the call that
    // replaces it.
    EXPECT_TRUE(call->IsParenthesized());
    EXPECT_EQ(call->GetToken()->GetKind(), TokenFunction);
    // Looks for the two words by their final text. The rendering checked above contains both, so
    // both branches are reached.
    for (ISyntaxTreeNode* node : visitor.GetPreOrderNodes(analysis.statements[1])) {
        const std::string& text = node->GetToken()->GetText();
        if (text == "100") {
            // The conversion [uint8] is kept as a flag on the node of the converted word, and the
            // data type of the node follows it. The constant has already been replaced by its
            // value there.
            EXPECT_TRUE(node->GetTypeConvFlag()->GetFlag());
            EXPECT_EQ(node->GetTypeConvFlag()->GetDataType(), DataTypeUInt8);
            EXPECT_EQ(node->GetDataType(), DataTypeUInt8);
        } else if (text == "lamp2.dim") {
            EXPECT_EQ(node->GetToken()->GetKind(), TokenFunction);
            ASSERT_EQ(node->GetChildren().size(), 1u);
            EXPECT_EQ(node->GetChildren()[0]->GetToken()->GetText(), "3");
        }
    }
}

// The plug-in answers PLUGLOOP with text that contains PLUGLOOP again, so without a limit the
// re-parsing would not end. The limit is reported as one error that names the word.
TEST(SemanticAnalyzer, BoundsWordsThatKeepRewritingThemselves)
{
    Analysis analysis({WithPlugin});
    analysis.Add("sensor.motion==1@notify(PLUGLOOP)", 1);
    analysis.Run();
    const std::vector<CompileMessageInfo> errors = analysis.project.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msgCode, 10001);
    EXPECT_EQ(errors[0].text, "语义分析：逻辑语句更改{PLUGLOOP}的子节点嵌套超出上限{32}层！");
    EXPECT_EQ(errors[0].keywords.items, (ILanguageDebug::KeywordMap{{"tokenValue", "PLUGLOOP"}}));
    EXPECT_EQ(errors[0].rowNo, 1);
    const std::vector<std::string> lines = analysis.Lines("plugin: ");
    // The count compares complete lines. The line for the statement itself, which has PLUGLOOP
    // inside a longer text, is not counted, so the number is that of the re-parsed words.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "pre PLUGLOOP"), SemanticAnalyzer::MaxReparseDepth);
    // The error ends the analysis before the plug-in's finishing step.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "finish 1"), 0);
}

// A generator that throws, and PreAnalyze throwing on a detached re-parsed
// subtree (which must not leak).
TEST(SemanticAnalyzer, TurnsExceptionsOfThePluginIntoAnInternalError)
{
    // A new project for each word keeps the errors and the log of the two cases apart.
    for (const char* word : {"PLUGTHROW", "PLUGPRE"}) {
        Analysis analysis({WithPlugin});
        analysis.Add(std::string("sensor.motion==1@notify(") + word + ")", 1);
        analysis.Add("sensor.motion==1@notify(PLUGCALL)", 2);
        analysis.Run();
        const std::vector<CompileMessageInfo> errors = analysis.project.Errors();
        ASSERT_EQ(errors.size(), 1u) << word;
        EXPECT_EQ(errors[0].msgCode, 10000);
        EXPECT_EQ(errors[0].text, "编译器内部错误：SemanticAnalyzer::Analyze！");
        // The second statement would have been rewritten in a normal run. It still renders as
        // parsed, without the added parentheses, because the exception ended the analysis at the
        // first one.
        EXPECT_EQ(analysis.Rendered()[1], " sensor.motion == 1 @ notify( PLUGCALL)");
        const std::vector<std::string> lines = analysis.Lines("plugin: ");
        // The last line shows that the plug-in's objects are freed after an exception as well.
        EXPECT_EQ(lines.back(), "generator deleted");
    }
}

// A library that cannot be used stops the analysis before the first statement, even though a core
// generator is configured that could have run by itself.
TEST(SemanticAnalyzer, ReportsAPluginThatDoesNotLoadAndAnalysesNothing)
{
    // A missing library's message names the files looked for, beside the core
    // and beside this program (the same directory here, unless spelled apart).
    const std::string beside = GlobalCommonMethod->GetExeDirectory();
    // Three ways to fail: no such file, a library that loads but lacks the factory function, and a
    // name with a path, which is refused before a search. Matchers are used because the first two
    // messages contain directories that depend on where the program runs.
    const struct {
        const char* library;
        testing::Matcher<std::string> message;
    } cases[] = {
        {"Missing.dll",
         testing::AllOf(testing::StartsWith("CreateObject: Missing.dll; Load DLL Error or DLL not exist; "
                                            "looked for /"),
                        testing::HasSubstr(beside + "/libMissing.so, " + beside + "/Missing.so"))},
        {"TesselNoFactoryPlugin.dll", testing::AllOf(testing::StartsWith("CreateObject: TesselNoFactoryPlugin.dll; /"),
                                                     testing::EndsWith("/TesselNoFactoryPlugin.so has no factory "
                                                                       "createObject"))},
        {"../SemanticTestPlugin.dll", testing::Eq("CreateObject: ../SemanticTestPlugin.dll; Load DLL Error or DLL not "
                                                  "exist; not looked for: the name is no plain file name")},
    };
    for (const auto& c : cases) {
        Analysis analysis(
            project::Entries{{"LibSemanticAnalyzer", c.library}, {"SemanticAnalyzer", "VariableSemanticAnalyzer"}});
        analysis.Add("sensor.motion==1@notify(level)", 1);
        analysis.Run();
        const std::vector<CompileMessageInfo> errors = analysis.project.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.library;
        EXPECT_EQ(errors[0].msgCode, 5572);
        EXPECT_THAT(errors[0].text, c.message);
        EXPECT_EQ(analysis.Lines("LibSemanticAnalyzer:"), (std::vector<std::string>{c.library}));
        // With the variable generator at work, level would have become lamp1.level.
        EXPECT_EQ(analysis.Rendered()[0], " sensor.motion == 1 @ notify( level)") << c.library;
    }
}

// Blanks around the configured names are ignored, and a name that is not known is passed over
// without an error. That the generators on both sides of it did run is seen in the result: level
// becomes lamp1.level, and MAX becomes 100.
TEST(SemanticAnalyzer, RunsWithoutPluginAndSkipsUnknownGeneratorNames)
{
    Analysis analysis(
        project::Entries{{"SemanticAnalyzer", " VariableSemanticAnalyzer , Strange,ConstSemanticAnalyzer"}});
    analysis.Add("sensor.motion==TRUE,level==1@counter=MAX", 1);
    analysis.Run();
    EXPECT_TRUE(analysis.project.Errors().empty());
    EXPECT_EQ(analysis.Lines("LibSemanticAnalyzer:"), (std::vector<std::string>{""}));
    EXPECT_EQ(analysis.Rendered()[0], "( sensor.motion == TRUE , lamp1.level == 1 ) ,( 1 ) @ counter = 100");
}

// The refusal of the second name ends the registration of core generators, but the plug-in is
// still asked for its own. It registers after 1, the constant generator; the variable generator,
// third in the list, is not reached.
TEST(SemanticAnalyzer, RegistersThePluginsGeneratorsEvenAfterAMicroKernelRefusal)
{
    Analysis analysis({{"VMFileType", "4"},
                       WithPlugin,
                       {"SemanticAnalyzer", "ConstSemanticAnalyzer,DelaySemanticAnalyzer,VariableSemanticAnalyzer"}});
    // Checked before the run, so that the error found later must come from the analysis and not
    // from loading the project. The text after << is evaluated on failure alone, when there is a
    // first error to index.
    ASSERT_TRUE(analysis.project.Errors().empty()) << analysis.project.Errors()[0].text;
    analysis.Add("sensor.motion==1@notify(level)", 1);
    analysis.Run();
    const std::vector<CompileMessageInfo> errors = analysis.project.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].msgCode, 5900);
    EXPECT_EQ(errors[0].text, "微内核不支持的语义分析器的语义分析器：DelaySemanticAnalyzer");
    EXPECT_EQ(errors[0].keywords.items, (ILanguageDebug::KeywordMap{{"semanticAnalyzer", "DelaySemanticAnalyzer"}}));
    // No "pre" or "post" line appears, so the statement was not analysed.
    EXPECT_EQ(analysis.Lines("plugin: "),
              (std::vector<std::string>{"register after 1", "analyzer deleted", "generator deleted"}));
}

TEST(SemanticAnalyzer, AMicroKernelFileTakesOnlyTheConstantFunctionAndVariableGenerators)
{
    // "Strange" is refused here with the same error as the unsupported generators, whereas without
    // the micro-kernel file type an unknown name is skipped silently.
    const struct {
        const char* name;
        bool taken;
    } cases[] = {
        {GeneratorNames::Const, true},          {GeneratorNames::Function, true},    {GeneratorNames::Variable, true},
        {GeneratorNames::Delay, false},         {GeneratorNames::WorkingDay, false}, {GeneratorNames::Time, false},
        {GeneratorNames::LunarCalendar, false}, {GeneratorNames::Timeout, false},    {"Strange", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The blank before the name has to be trimmed before the comparison, and the keyword of
        // the error is expected without it.
        Analysis analysis({{"VMFileType", "4"}, {"SemanticAnalyzer", std::string(" ") + c.name}});
        analysis.Add("sensor.motion==1@notify(level)", 1);
        analysis.Run();
        std::vector<CompileMessageInfo> refusals = analysis.project.Errors();
        // Errors with other codes are set aside, so that the test judges the refusal and not how
        // the statement fares with a single generator.
        refusals.erase(std::remove_if(refusals.begin(), refusals.end(),
                                      [](const CompileMessageInfo& error) { return error.msgCode != 5900; }),
                       refusals.end());
        if (c.taken) {
            EXPECT_TRUE(refusals.empty());
            continue;
        }
        ASSERT_EQ(refusals.size(), 1u);
        EXPECT_EQ(refusals[0].keywords.items, (ILanguageDebug::KeywordMap{{"semanticAnalyzer", c.name}}));
    }
}

// With an empty vector the plug-in is loaded and deleted again, but it is not asked to register
// generators and gets no finishing call. The parameter groups stay in the store, unlike after a
// successful analysis.
TEST(SemanticAnalyzer, DoesNothingForNoStatements)
{
    Analysis analysis({WithPlugin});
    analysis.Run();
    EXPECT_EQ(analysis.Lines("plugin: "), (std::vector<std::string>{"analyzer deleted"}));
    EXPECT_EQ(analysis.project.store->GetCustomObjects().count("appParameterDataLc"), 1u);
}

TEST(SemanticAnalyzer, StopsAfterTheFirstStatementWithAnError)
{
    Analysis analysis({WithPlugin, {"SemanticAnalyzer", "VariableSemanticAnalyzer"}});
    // T9 is not a known table, so this statement fails and the one after it keeps the form in
    // which it was parsed.
    analysis.Add("sensor.motion==1@Go(T9,-1,-1)", 1);
    analysis.Add("sensor.motion==1@notify(level)", 2);
    analysis.Run();
    ASSERT_EQ(analysis.project.Errors().size(), 1u);
    EXPECT_EQ(analysis.Rendered()[1], " sensor.motion == 1 @ notify( level)");
    const std::vector<std::string> lines = analysis.Lines("plugin: ");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "finish 2"), 0);
    const IData::CustomObjectMap& groups = analysis.project.store->GetCustomObjects();
    // Both groups outlive a failed analysis. The next test shows them dropped after a successful
    // one.
    EXPECT_EQ(groups.count("systemParameterDataLc"), 1u);
    EXPECT_EQ(groups.count("appParameterDataLc"), 1u);
}

TEST(SemanticAnalyzer, DropsTheParameterGroupsAfterASuccessfulAnalysis)
{
    Analysis analysis({});
    analysis.Add("sensor.motion==1@counter=1", 1);
    analysis.Run();
    const IData::CustomObjectMap& groups = analysis.project.store->GetCustomObjects();
    EXPECT_EQ(groups.count("systemParameterDataLc"), 0u);
    EXPECT_EQ(groups.count("appParameterDataLc"), 0u);
    // Dropping the two groups that end in Lc must not touch the one that ends in Vm.
    EXPECT_EQ(groups.count("systemParameterDataVm"), 1u);
    EXPECT_EQ(analysis.project.store->GetConfigValue("VMFileType"), "0");
}

// The checks of built-in calls and of "=": each statement alone, as row 1.
TEST(SemanticAnalyzer, ChecksBuiltInCalls)
{
    // Names in the arguments become numbers: counter becomes 5 whether it is quoted or not, grid
    // becomes 0 and T2 becomes 1. An index given as a number is checked at once, so row 2 of grid
    // is an error, while an index given by a variable is passed on. Errors of ResetVar stand at
    // its first argument (26), even when the second is at fault, and those of GetTableCell at the
    // call (25).
    const CheckCase cases[] = {
        {"counter=1@counter=1", "( counter == 1 ) ,( 1 ) @ counter = 1", 0, "", 0},
        {"sensor.motion==1@ResetVar(counter,5)", "( sensor.motion == 1 ) ,( 1 ) @ ResetVar( 5, 5)", 0, "", 0},
        {"sensor.motion==1@ResetVar(\"counter\",\"7\")", "( sensor.motion == 1 ) ,( 1 ) @ ResetVar( 5, \"7\")", 0, "",
         0},
        {"sensor.motion==1@ResetVar(nothing,5)", "", 5840,
         "语义分析器：函数{ResetVar}第1个参数{nothing}不是变量表中的变量！", 26},
        {"sensor.motion==1@ResetVar(counter,abc)", "", 5841,
         "语义分析器：函数{ResetVar}第2个参数的值{abc}与第1个参数对应的变量类型{int32}不匹配！", 26},
        {"sensor.motion==1@counter=GetTableCell(grid,1,1)",
         "( sensor.motion == 1 ) ,( 1 ) @ counter = GetTableCell( 0, 1, 1)", 0, "", 0},
        {"sensor.motion==1@counter=GetTableCell(grid,counter,7)",
         "( sensor.motion == 1 ) ,( 1 ) @ counter = GetTableCell( 0, counter, 7)", 0, "", 0},
        {"sensor.motion==1@counter=GetTableCell(grid,\"a\",counter)", "", 5830, "获取二维表单元函数参数错误！", 25},
        {"sensor.motion==1@counter=GetTableCell(grid,\"a\",1)", "", 5830, "获取二维表单元函数参数错误！", 25},
        {"sensor.motion==1@counter=GetTableCell(grid,-1,1)", "", 5830, "获取二维表单元函数参数错误！", 25},
        {"sensor.motion==1@counter=GetTableCell(grid,1,\"b\")", "", 5830, "获取二维表单元函数参数错误！", 25},
        {"sensor.motion==1@counter=GetTableCell(grid,2,0)", "", 5831,
         "获取二维表单元错误：二维表{grid}不存在第{2}行数据！", 25},
        {"sensor.motion==1@counter=GetTableCell(table,0,0)", "", 5831, "获取二维表单元错误：不存在二维表{table}！", 25},
        {"sensor.motion==1@Go(T2,-1,-1)", "( sensor.motion == 1 ) ,( 1 ) @ Go( 1, -1, -1)", 0, "", 0},
        {"sensor.motion==1@Go(T9,-1,-1)", "", 5800, "跳转至未知的表名{T9}", 17},
    };
    for (const CheckCase& c : cases) {
        Analysis analysis({});
        ExpectOutcome(analysis, c);
    }
}

// The value of ResetVar is checked as one assigned to its variable; the
// messages name the words written.
TEST(SemanticAnalyzer, ChecksTheValueOfResetVarAsAnAssignment)
{
    using namespace project;
    // The two variables follow those of the standard project, where counter has index 5, so dial
    // is 6 and phase is 7. One is limited by a range, the other by a list of named values.
    const ProjectBuilder builder =
        semantic::Builder()
            .Variable(VariableRow(-1, "dial", "17", "uint8").Set("valueDescription", "[0,9]"))
            .Variable(VariableRow(-1, "phase", "18", "int32").Set("valueDescription", "[low=0,high=2]"));
    // The type is checked before the range: "300" does not fit into uint8 and gives 5841, while
    // "10" fits but lies outside [0,9] and gives 5411. The name "high" is replaced by its value
    // and stays quoted, as "2". A range error stands at the second argument: dial begins at 26 and
    // takes four characters, the comma is 30, so the value is at 31.
    const CheckCase cases[] = {
        {"sensor.motion==1@ResetVar(dial,\"9\")", "( sensor.motion == 1 ) ,( 1 ) @ ResetVar( 6, \"9\")", 0, "", 0},
        {"sensor.motion==1@ResetVar(phase,\"high\")", "( sensor.motion == 1 ) ,( 1 ) @ ResetVar( 7, \"2\")", 0, "", 0},
        {"sensor.motion==1@ResetVar(phase,2)", "( sensor.motion == 1 ) ,( 1 ) @ ResetVar( 7, 2)", 0, "", 0},
        {"sensor.motion==1@ResetVar(dial,\"10\")", "", 5411, "语义检查：{\"10\"}的值不在变量{dial}的值描述范围[0,9]内",
         31},
        {"sensor.motion==1@ResetVar(phase,3)", "", 5411, "语义检查：{3}的值不在变量{phase}的值描述范围[low=0,high=2]内",
         32},
        // A word that a list of value names lacks is named with the list.
        {"sensor.motion==1@ResetVar(phase,\"mid\")", "", 5411,
         "语义检查：{\"mid\"}的值不在变量{phase}的值描述范围[low=0,high=2]内", 32},
        {"sensor.motion==1@ResetVar(dial,\"300\")", "", 5841,
         "语义分析器：函数{ResetVar}第2个参数的值{300}与第1个参数对应的变量类型{uint8}不匹配！", 26},
        {"sensor.motion==1@ResetVar(MAX,\"1\")", "", 5840,
         "语义分析器：函数{ResetVar}第1个参数{MAX}不是变量表中的变量！", 26},
    };
    for (const CheckCase& c : cases) {
        Analysis analysis({{"SemanticAnalyzer", "ConstSemanticAnalyzer,VariableSemanticAnalyzer"}}, builder);
        ExpectOutcome(analysis, c);
    }
}

// A compiled call names a planar table by its place among the tables packed
// into the controller's file: in name order, without the tables that hold no
// cells.
TEST(SemanticAnalyzer, NamesPlanarTablesByTheirPlaceInThePackedFile)
{
    using namespace project;
    // The tables are deliberately given out of name order. Sorted, they are empty, grid, zone;
    // leaving out the one without cells makes grid 0 and zone 1. If it were counted, they would be
    // 1 and 2.
    const ProjectBuilder builder = semantic::Builder().PlanarTables(
        {PlanarTableRow("zone", {{{"a", "1"}}}), Json::EmptyObject().Set("tableName", "empty"),
         PlanarTableRow("grid", {{{"a", "1"}, {"b", "2"}}})});
    // The table without cells gives two different messages. A constant row can be looked up and is
    // reported as missing, while a row given by a variable cannot, so the lack of data is reported
    // instead.
    const struct {
        const char* statement;
        const char* result;  // rendered afterwards, when no error
        const char* message;  // else the one error
    } cases[] = {
        {"sensor.motion==1@counter=GetTableCell(zone,0,0)",
         "( sensor.motion == 1 ) ,( 1 ) @ counter = GetTableCell( 1, 0, 0)", ""},
        {"sensor.motion==1@counter=GetTableCell(grid,counter,1)",
         "( sensor.motion == 1 ) ,( 1 ) @ counter = GetTableCell( 0, counter, 1)", ""},
        {"sensor.motion==1@counter=GetTableCell(empty,counter,1)", "", "获取二维表单元错误：二维表{empty}不存在数据！"},
        {"sensor.motion==1@counter=GetTableCell(empty,0,0)", "",
         "获取二维表单元错误：二维表{empty}不存在第{0}行数据！"},
    };
    for (const auto& c : cases) {
        semantic::Project loaded(builder);
        std::vector<ISyntaxTreeNode*> statements = {loaded.Parse(c.statement, 1)};
        ASSERT_NE(statements[0], nullptr) << c.statement;
        SemanticAnalyzer(loaded.store.get()).Analyze(statements);
        // Rendered before the trees are deleted, since the checks below run when they no longer
        // exist.
        const std::vector<std::string> rendered = InfixTexts(statements);
        for (ISyntaxTreeNode* statement : statements)
            delete statement;
        const std::vector<CompileMessageInfo> errors = loaded.Errors();
        if (std::string(c.message).empty()) {
            EXPECT_TRUE(errors.empty()) << c.statement;
            EXPECT_EQ(rendered[0], c.result);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u) << c.statement;
        EXPECT_EQ(errors[0].msgCode, 5831) << c.statement;
        EXPECT_EQ(errors[0].text, c.message) << c.statement;
    }
}

// The JSON flavour of a file carries no planar tables: a call that reads one
// is refused there, and compiles into the binary flavour of the same file.
TEST(SemanticAnalyzer, RefusesPlanarTablesInTheJsonFlavour)
{
    const char* const statement = "sensor.motion==1@counter=GetTableCell(grid,counter,1)";
    // The same statement is run under four file types, and 1 and 3 refuse it. The row index is a
    // variable, so the refusal does not depend on a lookup of a cell.
    const struct {
        const char* vmFileType;
        bool refused;
    } cases[] = {{"0", false}, {"1", true}, {"2", false}, {"3", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vmFileType);
        Analysis analysis(project::Entries{{"VMFileType", c.vmFileType}});
        analysis.Add(statement, 1);
        analysis.Run();
        const std::vector<CompileMessageInfo> errors = analysis.project.Errors();
        if (!c.refused) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(analysis.Rendered()[0], "( sensor.motion == 1 ) ,( 1 ) @ counter = GetTableCell( 0, counter, 1)");
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].msgCode, 5831);
        EXPECT_EQ(errors[0].text, "获取二维表单元错误：JSON格式的文件中不存在二维表{grid}！");
        EXPECT_EQ(errors[0].rowNo, 1);
        EXPECT_EQ(errors[0].pos, 25);
        EXPECT_EQ(errors[0].keywords.items.at("planarTableName"), "grid");
    }
}

// A word compared with or assigned to a variable that is a value name of
// the variable's description and also names a variable or a constant could
// mean either: refused, naming the word. Statement 1 is related to lamp1, so
// "on" is lamp1.on.
TEST(SemanticAnalyzer, RefusesAValueNameThatAlsoNamesAVariable)
{
    using namespace project;
    ProjectBuilder builder = semantic::Builder();
    // The first variable is itself one of its own value names. The second has names that collide
    // with a member of lamp1 (on), a constant (MAX) and a variable (counter), and one, calm, that
    // collides with nothing.
    builder.Variable(VariableRow(-1, "x", "30", "int32", "1").Set("valueDescription", "[x=1,y=2]"))
        .Variable(VariableRow(-1, "mode", "31").Set("valueDescription", "[on=0,MAX=1,counter=2,calm=3]"));
    // The word is found on either side of the operator, and in conditions as well as in actions. A
    // qualified name such as lamp1.level is not a value name and passes. In counter==MAX the word
    // MAX is no value name of counter, so it is simply replaced by 100.
    const struct {
        const char* statement;
        const char* result;  // rendered afterwards, when no error
        const char* word;  // else the word refused
        int32_t pos;
    } cases[] = {
        {"x==x@counter=1", "", "x", 0},
        {"x>x@counter=1", "", "x", 0},
        {"sensor.motion==1@x=x", "", "x", 17},
        {"mode==counter@x=1", "", "counter", 6},
        {"mode!=MAX@x=1", "", "MAX", 6},
        {"counter=1,on==mode@x=1", "", "on", 10},
        {"x==y@counter=1", "( x == y ) ,( 1 ) @ counter = 1", "", 0},
        {"mode==calm@x=y", "( mode == calm ) ,( 1 ) @ x = y", "", 0},
        {"mode==lamp1.level@x=counter", "( mode == lamp1.level ) ,( 1 ) @ x = counter", "", 0},
        {"counter==MAX@x=1", "( counter == 100 ) ,( 1 ) @ x = 1", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        Analysis analysis({{"SemanticAnalyzer", "ConstSemanticAnalyzer,VariableSemanticAnalyzer"}}, builder);
        analysis.Add(c.statement, 1);
        analysis.Run();
        const std::vector<CompileMessageInfo> errors = analysis.project.Errors();
        if (std::string(c.word).empty()) {
            EXPECT_TRUE(errors.empty());
            EXPECT_EQ(analysis.Rendered()[0], c.result);
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].msgCode, 5410);
        EXPECT_EQ(errors[0].rowNo, 1);
        EXPECT_EQ(errors[0].pos, c.pos);
        EXPECT_EQ(errors[0].keywords.items.at("tokenValue"), c.word);
    }
}

// The semantic project whose machine offers Delay and CancelDelay, with the
// delay generators configured.
project::ProjectBuilder WithDelayCalls()
{
    using namespace project;
    // The order of the arguments matters: the third is the condition, the fourth the action when
    // it holds and the fifth the action when it does not.
    std::vector<Json> delayArguments = {ParamRow("int32"), ParamRow("int32"), ParamRow("string"), ParamRow("string"),
                                        ParamRow("string")};
    project::ProjectBuilder builder = semantic::Builder();
    builder.Function(FunctionRow(-2, "-2", "Delay", "4", "void", std::move(delayArguments)))
        .Function(FunctionRow(-2, "-2", "CancelDelay", "5", "void", {ParamRow("int32")}));
    return builder;
}

const std::pair<std::string, std::string> WithDelays = {
    "SemanticAnalyzer", "ConstSemanticAnalyzer,VariableSemanticAnalyzer,DelaySemanticAnalyzer"};

// Name to index of the delayed statements recorded for the file makers.
std::map<std::string, uint32_t> DelayMap(Data& store)
{
    std::map<std::string, uint32_t> entries;
    const IData::CustomObjectMap& owners = store.GetCustomObjects();
    const auto owner = owners.find(DelayCustomMapKey);
    // Without a recorded delay the group may be absent, which counts as an empty map. The tests of
    // failing calls rely on this.
    if (owner == owners.end())
        return entries;
    for (ICustomObject* object : owner->second)
        entries[object->GetName()] = store.GetObjectMemberValue(DelayCustomMapKey, object->GetName())->GetUInt32();
    return entries;
}

// Each delayed statement is analysed in its own statement's context (the
// member "on" is lamp1's in statement 1, lamp2's in statement 2), appended
// and recorded; two equal phrases of one statement keep an entry each.
TEST(SemanticAnalyzer, ExtractsAndRecordsTheDelayedStatementOfEveryDelayCall)
{
    Analysis analysis({WithDelays}, WithDelayCalls());
    analysis.Add("sensor.motion==1@延时10秒后(1,\"on=1\");延时10秒后(1,\"on=1\")", 1);
    // Minutes and seconds are added up to 90, and the quoted text is split at @ and : into the
    // condition, the action and the alternative action of the Delay call.
    analysis.Add("sensor.motion==1@延时1分30秒后(2,\"sensor.motion==1@on=1:level=2\")", 2);
    analysis.Add("sensor.motion==0@取消延时(1)", 3);
    analysis.Run();
    EXPECT_EQ(ErrorSummary(*analysis.project.store->GetLanguageDebug()), "");
    const std::string delay = "Delay( 1, 10, \"\", \"on=1\", \"\")";
    // The three written statements come first and keep their places. The delayed ones follow in
    // the order of their calls, and one without a condition of its own gets the constant 1.
    EXPECT_EQ(analysis.Rendered(),
              (std::vector<std::string>{
                  "( sensor.motion == 1 ) ,( 1 ) @ " + delay + " ; " + delay,
                  "( sensor.motion == 1 ) ,( 1 ) @ Delay( 2, 90, \"sensor.motion==1\", \"on=1\", \"level=2\")",
                  "( sensor.motion == 0 ) ,( 1 ) @ CancelDelay( 1)",
                  "( 1 ) ,( 1 ) @ lamp1.on = 1",
                  "( 1 ) ,( 1 ) @ lamp1.on = 1",
                  "( sensor.motion == 1 ) ,( 1 ) @ lamp2.on = 1 : lamp2.level = 2",
              }));
    // A key is made of the row, the ordinal of the call in its statement and the three texts, and
    // the value is the index in the statement vector. So "1_2_,on=1," is the second call of row 1,
    // with an empty condition and no alternative action, found at index 4. The ordinal keeps the
    // two equal phrases apart.
    EXPECT_EQ(DelayMap(*analysis.project.store),
              (std::map<std::string, uint32_t>{
                  {"1_1_,on=1,", 3}, {"1_2_,on=1,", 4}, {"2_1_sensor.motion==1,on=1,level=2", 5}}));
    // Delayed statements carry the numbers of their statements.
    for (std::size_t index = 3; index < analysis.statements.size(); ++index)
        EXPECT_EQ(analysis.statements[index]->GetToken()->GetLogicNo(), index < 5 ? 1 : 2);
}

// A delayed statement's own Delay calls are recorded under the scope of the
// call that delays it (row, ".", that call's ordinal), so that they keep
// apart from the calls of the statement itself.
TEST(SemanticAnalyzer, RecordsTheDelayCallsOfADelayedStatementUnderTheirOwnScope)
{
    Analysis analysis({WithDelays}, WithDelayCalls());
    // The inner phrase sits in a text inside a text, so its quotes are escaped once for the
    // statement and once more for C++.
    analysis.Add("sensor.motion==1@延时1秒后(1,\"on=1\");延时2秒后(2,\"延时1秒后(1,\\\"on=1\\\")\")", 1);
    analysis.Run();
    EXPECT_EQ(ErrorSummary(*analysis.project.store->GetLanguageDebug()), "");
    ASSERT_EQ(analysis.statements.size(), 4u);
    EXPECT_EQ(analysis.Rendered()[3], "( 1 ) ,( 1 ) @ lamp1.on = 1");
    // The two calls of row 1 give the statements at 1 and 2. The one at 2 contains a call itself,
    // which gives the statement at 3 under the scope "1.2", meaning row 1, second call. Without
    // that scope its key would be "1_1_,on=1,", the same as that of the first call.
    EXPECT_EQ(
        DelayMap(*analysis.project.store),
        (std::map<std::string, uint32_t>{{"1_1_,on=1,", 1}, {"1_2_,延时1秒后(1,\"on=1\"),", 2}, {"1.2_1_,on=1,", 3}}));
}

TEST(SemanticAnalyzer, ReportsDelayCallsWhoseDelayedStatementFails)
{
    // The faults lie inside quoted texts, yet the expected position is 17 throughout, the start of
    // the call. The last case fails earlier, on the phrase itself, because a delay in days is not
    // accepted.
    const struct {
        const char* statement;
        int code;
        const char* message;
        int32_t pos;
    } cases[] = {
        {"sensor.motion==1@Delay(1,10,\"sensor.motion==1\",\"\",\"\")", 5821, "延时函数中真、假动作不能同时为空！", 17},
        // A statement that does not parse has the parser's message alone.
        {"sensor.motion==1@Delay(1,10,\"(sensor.motion\",\"counter=1\",\"\")", 5380, "缺少右括号", 17},
        {"sensor.motion==1@Delay(1,10,\"\",\"counter=1)\",\"\")", 5300, "第{17}个字符附近有语法错误", 17},
        // The delayed statement's tokens stand at the call.
        {"sensor.motion==1@Delay(1,10,\"sensor.motion>\",\"counter=1\",\"\")", 5385, "运算符{>}目数不正确！", 17},
        // The actions are checked as the condition is.
        {"sensor.motion==1@Delay(1,10,\"\",\"counter=\",\"\")", 5385, "运算符{=}目数不正确！", 17},
        {"sensor.motion==1@Delay(1,10,\"sensor.motion==1\",\"counter=1:\",\"\")", 5385, "运算符{:}目数不正确！", 17},
        {"sensor.motion==1@Delay(1,10,\"sensor.motion==1\",\"counter=1\",\"counter=\")", 5385, "运算符{=}目数不正确！",
         17},
        {"sensor.motion==1@Delay(1,10,\"\",\"counter>1\",\"\")", 5384, "语法检查器：运算符{>}不应出现在结果中", 17},
        {"sensor.motion==1@延时10天后(1,\"counter=1\")", 5820, "延时10天后(1,\"counter=1\")延时格式不正确!", 17},
    };
    for (const auto& c : cases) {
        Analysis analysis({WithDelays}, WithDelayCalls());
        analysis.Add(c.statement, 1);
        analysis.Run();
        const std::vector<CompileMessageInfo> errors = analysis.project.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.statement;
        EXPECT_EQ(errors.back().msgCode, c.code) << c.statement;
        EXPECT_EQ(errors.back().text, c.message) << c.statement;
        EXPECT_EQ(errors.back().rowNo, 1) << c.statement;
        EXPECT_EQ(errors.back().pos, c.pos) << c.statement;
        // A failed call must leave nothing half done: no statement is appended and no record is
        // kept.
        EXPECT_EQ(analysis.statements.size(), 1u) << c.statement;
        EXPECT_TRUE(DelayMap(*analysis.project.store).empty());
    }
}

// File version "2.0" reads delays as "1.0" does: the same statements, the
// same records, the same faults.
TEST(SemanticAnalyzer, ExtractsDelayedStatementsAlikeForBothFileVersions)
{
    // The first three are well formed, one of them with a delay inside a delay. The last two lack
    // an operand, so that errors are compared as well as results.
    const char* const statements[] = {
        "sensor.motion==1@延时10秒后(1,\"sensor.motion==1@counter=1:counter=2\")",
        "sensor.motion==1@延时1秒后(1,\"on=1;延时2秒后(2,\\\"counter=1\\\")\")",
        "sensor.motion==1@Delay(1,10,\"\",\"counter=1\",\"\")",
        "sensor.motion==1@延时10秒后(1,\"counter=\")",
        "sensor.motion==1@Delay(1,10,\"sensor.motion==1\",\"counter=1:\",\"\")",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        std::vector<std::string> rendered[2];
        std::string errors[2];
        std::map<std::string, uint32_t> records[2];
        const char* const versions[] = {"1.0", "2.0"};
        // The results are copied out of each run, because the Analysis and its project end with
        // the loop body.
        for (int v = 0; v < 2; ++v) {
            Analysis analysis({WithDelays, {"CompilerSysFileVersion", versions[v]}}, WithDelayCalls());
            analysis.Add(statement, 1);
            analysis.Run();
            rendered[v] = analysis.Rendered();
            errors[v] = ErrorSummary(*analysis.project.store->GetLanguageDebug());
            records[v] = DelayMap(*analysis.project.store);
        }
        // The two versions are compared with each other and not with fixed texts; the expected
        // forms themselves are pinned down by the tests above.
        EXPECT_EQ(rendered[1], rendered[0]);
        EXPECT_EQ(errors[1], errors[0]);
        EXPECT_EQ(records[1], records[0]);
    }
}

}  // namespace
