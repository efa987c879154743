#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Messages.h"
#include "compiler/Lexer.h"
#include "compiler/Parser.h"
#include "compiler/SemanticAnalyzer.h"
#include "compiler/SyntaxTreeVistor.h"
#include "compiler/Token.h"
#include "store/Data.h"

namespace {

// An event-file project whose machine offers the weekday, calendar, clock
// and lunar tests, analysed with the word generators.
std::string ProjectText(const std::vector<std::string>& statements)
{
    std::string logics;
    int number = 1;
    for (const std::string& statement : statements)
        logics += std::string(logics.empty() ? "" : ",") + R"({"no":)" + std::to_string(number++) +
                  R"(,"logic":")" + statement + "\"}";
    std::string functions;
    int key = 1;
    const std::pair<const char*, int> calls[] = {{"WeekDay", 1}, {"Calendar", 3}, {"TimeRange", 8}, {"LunarTime", 2}};
    for (const auto& [name, count] : calls) {
        std::string params;
        for (int i = 0; i < count; ++i)
            params += std::string(i == 0 ? "" : ",") + R"({"dataType":"int32","valueDescription":""})";
        functions += std::string(functions.empty() ? "" : ",") + R"({"objectId":-2,"fullName":")" + name +
                     R"(","functionName":")" + name + R"(","functionKey":")" + std::to_string(key++) +
                     R"(","className":"-2","returnDataType":"bool","paramList":[)" + params +
                     R"(],"isSynchronize":0})";
    }
    return R"({"classList":[],"objectList":[],"variableList":[)"
           R"({"objectId":-1,"variableName":"a","variableKey":"ka","eventType":0,"dataType":"int32","valueDescription":"","defaultValue":"0"},)"
           R"({"objectId":-2,"variableName":"TimeValue","variableKey":"kt","eventType":0,"dataType":"int32","valueDescription":"","defaultValue":"0"}],)"
           R"("functionList":[)" + functions + R"(],"logicList":[)" + logics +
           R"(],"parameterData":{"systemParameterDataLc":{"compileConfigure":[)"
           R"({"name":"VMFileType","description":"2"},)"
           R"({"name":"VMAppFileType","description":"0"},)"
           R"({"name":"CompilerSysFileVersion","description":"1.0"},)"
           R"({"name":"CompilerAppFileVersion","description":"1.0"},)"
           R"({"name":"VMSysFileVersion","description":"1.0"},)"
           R"({"name":"VMAppFileVersion","description":"1.0"},)"
           R"({"name":"VMFileVariableRule","description":"3"},)"
           R"({"name":"SemanticAnalyzer","description":"ConstSemanticAnalyzer,FunctionSemanticAnalyzer,)"
           R"(VariableSemanticAnalyzer,WorkingDaySemanticAnalyzer,TimeSemanticAnalyzer,LunarCalendarSemanticAnalyzer"}]}}})";
}

class Analysis {
public:
    explicit Analysis(const std::vector<std::string>& texts) : store(ProjectText(texts)), visitor(&store)
    {
        store.GetLanguageDebug()->SetOutputCallback(nullptr);
        EXPECT_FALSE(store.GetLanguageDebug()->HasError()) << Errors();
        int32_t number = 1;
        for (const std::string& text : texts)
            trees.push_back(Parse(text, number++));
    }
    ~Analysis()
    {
        for (ISyntaxTreeNode* tree : trees)
            delete tree;
    }

    ISyntaxTreeNode* Parse(const std::string& text, int32_t number)
    {
        Lexer lexer(&store);
        lexer.logTokens = false;
        Parser parser(&store);
        TokenList tokens;
        lexer.LexStatement(text, number, number, 0, tokens, nullptr);
        ISyntaxTreeNode* tree = parser.Parse(tokens);
        DeleteTokens(tokens);
        return tree;
    }

    std::string Errors() { return ErrorSummary(*store.GetLanguageDebug()); }

    Data store;
    SyntaxTreeVistor visitor;
    std::vector<ISyntaxTreeNode*> trees;
};

TEST(CalendarWordsAnalysis, RewritesCalendarWordsIntoMachineTests)
{
    const struct {
        const char* statement;
        const char* analysed;
    } cases[] = {
        // The context step wraps every condition C as (C),(1).
        {"星期一到星期三星期五@a=1", "(WeekDay(7)+WeekDay(16)),(1)@a=1"},
        {"星期五到星期一@a=1", "(WeekDay(113)),(1)@a=1"},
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
        ISyntaxTreeNode* expected = analysis.Parse(c.analysed, 1);
        ASSERT_NE(expected, nullptr) << c.analysed;
        EXPECT_EQ(analysis.visitor.ToInfixString(analysis.trees[0]), analysis.visitor.ToInfixString(expected))
            << c.statement;
        delete expected;
    }
}

TEST(CalendarWordsAnalysis, StopsAtABadDate)
{
    Analysis analysis({"2100-02-29@a=1", "星期一@a=2"});
    SemanticAnalyzer analyzer(&analysis.store);
    analyzer.Analyze(analysis.trees);
    ExpectOnlyError(*analysis.store.GetLanguageDebug(),
                    {5433, "该年份2月不超过28天", {{"tokenValue", "2100-02-29"}}, 1, 0});
}

} // namespace
