#include "driver/FrontEnd.h"

#include "compiler/Lexer.h"
#include "compiler/Parser.h"
#include "compiler/PreCompiler.h"
#include "compiler/SyntaxChecker.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/GlobalServices.h"
#include "model/LogicSrc.h"
#include "model/MessageCodeTable.h"
#include "model/Token.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace {

// One tree per non-empty token list, up to the first that does not parse.
// The trees take their tokens out of the lists; what is left of a list is
// deleted once it is parsed.
std::vector<ISyntaxTreeNode*> ParseStatements(Data* data, TokenLists& lists)
{
    LanguageDebug* log = data->GetLanguageDebug();
    Parser parser(data);
    SyntaxTreeVistor visitor(data);
    std::vector<ISyntaxTreeNode*> trees;
    for (TokenList& tokens : lists) {
        if (tokens.empty()) {
            continue;
        }
        ISyntaxTreeNode* root = parser.ParseTaking(tokens);
        DeleteTokens(tokens);
        tokens.clear();
        if (!root) {
            break;
        }
        if (log->IsVerbose()) {
            // Print stores only in a verbose log: spare the rendering.
            log->Print("语法分析后:" + visitor.ToInfixString(root), 0);
        }
        trees.push_back(root);
    }
    return trees;
}

} // namespace

std::vector<ISyntaxTreeNode*> RunFrontEnd(Data* data)
{
    const StageLog log(data);
    log.ReportText("开始预编译!", DebugLevel);
    StatementMap statements;
    PreCompiler(data).PreCompile(statements);
    if (log.HasError()) {
        return {};
    }

    log.ReportText("开始词法分析!", DebugLevel);
    TokenLists lists;
    Lexer(data).LexAll(statements, lists);
    if (log.HasError()) {
        DeleteTokenLists(lists);
        return {};
    }

    // Nothing reads a statement's text once it is lexed: free them all before
    // the trees are made.
    for (auto& entry : data->GetLogics()) {
        if (entry.second != nullptr)
            entry.second->SetLogicDes(std::string());
    }

    log.ReportText("开始语法分析!", DebugLevel);
    std::vector<ISyntaxTreeNode*> trees = ParseStatements(data, lists);
    DeleteTokenLists(lists);
    if (log.HasError()) {
        DeleteNodes(trees);
        return {};
    }

    log.ReportText("开始语法检查!", DebugLevel);
    SyntaxChecker checker(data);
    for (ISyntaxTreeNode* tree : trees) {
        checker.Check(tree, false);
    }
    if (log.HasError()) {
        DeleteNodes(trees);
    }
    return trees;
}

void DeleteTokenLists(TokenLists& lists)
{
    for (TokenList& tokens : lists) {
        DeleteTokens(tokens);
    }
    lists.clear();
}

bool SyntaxCheckStatement(const std::string& statement, std::string& result)
{
    Data data;
    LanguageDebug* log = data.GetLanguageDebug();
    const StageLog reporter(&data);
    reporter.Guard("SyntaxCheckStatement", [&data, &reporter, &statement] {
        LogicSrc record;
        if (!record.FromJsonString(GlobalCodeConvert->Utf8ToAnsi(statement))) {
            reporter.Report(MessageRow::BadProjectJson, "输入的json存在问题, 程序解析失败");
        } else {
            ORLIX::RapidJsonHelper::JsonArray<LogicSrc> list;
            list.items.push_back(record);
            data.CheckLogicTable(list);
            data.LoadLogicStatements(list);
            if (!reporter.HasError()) {
                std::vector<ISyntaxTreeNode*> trees = RunFrontEnd(&data);
                DeleteNodes(trees);
            }
        }
    });
    const auto errors = log->GetMessages().find(ErrorLevel);
    if (errors == log->GetMessages().end() || errors->second.items.empty()) {
        return true;
    }
    result = GlobalCodeConvert->AnsiToUtf8(errors->second.items.back().ToJsonString());
    return false;
}
