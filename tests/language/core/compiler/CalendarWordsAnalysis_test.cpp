/*
 * Statements with Chinese weekday, date, clock and lunar words go through lexer, parser and
 * semantic analyser here, and the result is checked. ProjectText builds a project with the
 * functions and variables that the rewritten conditions use; Analysis loads it and parses the
 * statements into trees, which each test then gives to a SemanticAnalyzer. Good words are compared
 * with the tree of the expected statement. Bad ones must leave exactly one error, although a
 * second statement follows.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "ProjectBuilder.h"
#include "compiler/Lexer.h"
#include "compiler/Parser.h"
#include "compiler/SemanticAnalyzer.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/Token.h"
#include "store/Data.h"

namespace {

// An event-file project whose machine offers the weekday, calendar, clock
// and lunar tests, analysed with the word generators.
std::string ProjectText(const std::vector<std::string>& statements)
{
    using namespace project;
    // The number beside each name is its count of int32 parameters and matches the calls in the
    // expected statements, such as eight arguments for TimeRange. The running number comes from
    // the list size before the row is added, so it goes from 1 to 4.
    std::vector<Json> functions;
    const std::pair<const char*, int> calls[] = {{"WeekDay", 1}, {"Calendar", 3}, {"TimeRange", 8}, {"LunarTime", 2}};
    for (const auto& [name, count] : calls) {
        const std::vector<Json> params(static_cast<std::size_t>(count), ParamRow("int32"));
        functions.push_back(FunctionRow(-2, "-2", name, std::to_string(functions.size() + 1), "bool", params));
    }
    ProjectBuilder builder;
    builder.Classes({})
        .Objects({})
        .Variables({VariableRow(-1, "a", "ka"), VariableRow(-2, "TimeValue", "kt")})
        .Functions(functions)
        .Statements()
        .Configure(BasicConfiguration("2"))
        .Configure("SemanticAnalyzer", "ConstSemanticAnalyzer,FunctionSemanticAnalyzer,VariableSemanticAnalyzer,"
                                       "WorkingDaySemanticAnalyzer,TimeSemanticAnalyzer,LunarCalendarSemanticAnalyzer");
    int number = 1;
    for (const std::string& statement : statements)
        builder.Statement(number++, statement);
    return builder.Text();
}

// Holds one loaded project and owns the trees of its statements, also after an analyser has worked
// on them.
class Analysis {
public:
    explicit Analysis(const std::vector<std::string>& texts) : store(ProjectText(texts)), visitor(&store)
    {
        store.GetLanguageDebug()->SetOutputCallback(nullptr);
        // The project itself must load without errors, or they would mix with those the tests look
        // for.
        EXPECT_FALSE(store.GetLanguageDebug()->HasError()) << Errors();
        // Statements count from 1, which is the row that the expected messages name.
        int32_t number = 1;
        for (const std::string& text : texts)
            trees.push_back(Parse(text, number++));
    }
    ~Analysis()
    {
        for (ISyntaxTreeNode* tree : trees)
            delete tree;
    }

    // The caller owns the returned tree: those in trees go with the destructor, any other must be
    // deleted by the test. The tokens are released here once the tree is built.
    ISyntaxTreeNode* Parse(const std::string& text, int32_t number)
    {
        Lexer lexer(&store);
        lexer.logTokens = false;
        Parser parser(&store);
        TokenList tokens;
        lexer.LexStatement(text, number, number, std::nullopt, tokens, nullptr);
        ISyntaxTreeNode* tree = parser.Parse(tokens);
        DeleteEach(tokens);
        return tree;
    }

    std::string Errors() { return ErrorSummary(*store.GetLanguageDebug()); }

    // Declared before visitor, which is constructed with its address, so it is built first and
    // destroyed last.
    Data store;
    SyntaxTreeVistor visitor;
    std::vector<ISyntaxTreeNode*> trees;
};

TEST(CalendarWordsAnalysis, RewritesCalendarWordsIntoMachineTests)
{
    // Weekdays add up as bits from Monday 1 to Sunday 64: Monday to Wednesday is 1+2+4 = 7, and
    // Friday to Monday is 16+32+64+1 = 113. Clock times are seconds of the day, so 08:00:00 is
    // 8*3600 = 28800. A range past midnight splits in two, 79200 to 86399 and 0 to 21600. Years
    // are counted from 2000, and -1 fills the date fields that the words leave open.
    const struct {
        const char* statement;
        const char* analysed;
    } cases[] = {
        // The context step wraps every condition C as (C),(1).
        {"星期一到星期三星期五@a=1", "(WeekDay(7)+WeekDay(16)),(1)@a=1"},
        {"星期五到星期一@a=1", "(WeekDay(113)),(1)@a=1"},
        {"星期一至星期五@a=1", "(WeekDay(31)),(1)@a=1"},
        {"星期一 到 星期五@a=1", "(WeekDay(31)),(1)@a=1"},
        {"08:00:00-18:00:00@a=1", "(TimeRange(-1,-1,-1,28800,-1,-1,-1,64800)),(1)@a=1"},
        {"22:00:00到06:00:00@a=1",
         "(TimeRange(-1,-1,-1,79200,-1,-1,-1,86399)+TimeRange(-1,-1,-1,0,-1,-1,-1,21600)),(1)@a=1"},
        {"2021-01-01-2021-12-31@a=1", "(TimeRange(21,1,1,0,21,12,31,0)),(1)@a=1"},
        {"阳历3月15日@a=1", "(TimeRange(-1,3,15,0,-1,3,15,86399)),(1)@a=1"},
        {"2021-01-05 08:30:00@a=1", "(Calendar(21,01,05),TimeValue==30600),(1)@a=1"},
        {"阴历8月15日,工作日@a=1", "(LunarTime(8,15),WeekDay(31)),(1)@a=1"},
    };
    for (const auto& c : cases) {
        Analysis analysis({c.statement});
        SemanticAnalyzer analyzer(&analysis.store);
        analyzer.Analyze(analysis.trees);
        EXPECT_EQ(analysis.Errors(), "") << c.statement;
        // The expected statement is parsed with the same store but not analysed. Comparing infix
        // texts tests the structure rather than the spelling of the source.
        ISyntaxTreeNode* expected = analysis.Parse(c.analysed, 1);
        // Stops the test here, because the comparison below needs a tree.
        ASSERT_NE(expected, nullptr) << c.analysed;
        EXPECT_EQ(analysis.visitor.ToInfixString(analysis.trees[0]), analysis.visitor.ToInfixString(expected))
            << c.statement;
        delete expected;
    }
}

TEST(CalendarWordsAnalysis, StopsAtAWeekdayJoinerWithoutTwoDays)
{
    // The first word has the joiner but no second day. The second statement is correct by itself.
    Analysis analysis({"星期一到@a=1", "星期一@a=2"});
    SemanticAnalyzer analyzer(&analysis.store);
    analyzer.Analyze(analysis.trees);
    ExpectOnlyError(*analysis.store.GetLanguageDebug(),
                    {5430, "错误：行号1描述星期一到的星期范围不正确！", {{"tokenValue", "星期一到"}}, 1, 0});
}

// Whichever analyser reads it, a word of more than one date gets one message
// that names the word as written, and the next statement is not analysed.
TEST(CalendarWordsAnalysis, AWordOfMoreThanOneDateGetsOneMessage)
{
    for (const char* word : {"阴历8月15日阴历8月16日", "阳历1月1日阳历2月2日", "星期一阴历1月1日", "星期一阳历1月1日",
                             "阴历1月1日阳历2月2日", "阳历2月2日阴历1月1日", "Monday阴历1月1日"}) {
        Analysis analysis({std::string(word) + "@a=1", "星期一@a=2"});
        SemanticAnalyzer analyzer(&analysis.store);
        analyzer.Analyze(analysis.trees);
        ExpectOnlyError(
            *analysis.store.GetLanguageDebug(),
            {5430, "错误：行号1描述" + std::string(word) + "的时间段个数不正确！", {{"tokenValue", word}}, 1, 0});
    }
}

TEST(CalendarWordsAnalysis, StopsAtABadDate)
{
    // 2100 is divisible by 100 but not by 400, so it is no leap year and February ends on the
    // 28th.
    Analysis analysis({"2100-02-29@a=1", "星期一@a=2"});
    SemanticAnalyzer analyzer(&analysis.store);
    analyzer.Analyze(analysis.trees);
    ExpectOnlyError(*analysis.store.GetLanguageDebug(),
                    {5433, "时间{2100-02-29}：该年份2月不超过28天", {{"tokenValue", "2100-02-29"}}, 1, 0});
}

}  // namespace
