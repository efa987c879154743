#include "driver/FrontEnd.h"

#include <memory>
#include <utility>

#include "compiler/Lexer.h"
#include "compiler/Parser.h"
#include "compiler/PreCompiler.h"
#include "compiler/SyntaxChecker.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeVistor.h"
#include "driver/ProjectText.h"
#include "model/GlobalServices.h"
#include "model/LogicSrc.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "model/Token.h"
#include "output/StatementCapacity.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace {

// One tree per non-empty token list, up to the first that does not parse.
// The trees take their tokens out of the lists, which go with what is left
// of them once every list is parsed.
StatementList ParseStatements(Data* data, OwnedTokenLists lists)
{
    LanguageDebug* log = data->GetLanguageDebug();
    Parser parser(data);
    SyntaxTreeVistor visitor(data);
    StatementList trees;
    for (TokenList& tokens : lists) {
        if (tokens.empty()) {
            continue;
        }
        std::unique_ptr<ISyntaxTreeNode> root(parser.ParseTaking(tokens));
        if (!root) {
            break;
        }
        if (log->IsVerbose()) {
            // Print stores only in a verbose log: spare the rendering.
            log->Print("语法分析后:" + visitor.ToInfixString(root.get()), 0);
        }
        trees.Append(std::move(root));
    }
    return trees;
}

}  // namespace

StatementList RunFrontEnd(Data* data)
{
    const StageLog log(data);
    log.ReportText("开始预编译!", DebugLevel);
    StatementMap statements;
    PreCompiler(data).PreCompile(statements);
    if (log.HasError()) {
        return {};
    }

    log.ReportText("开始词法分析!", DebugLevel);
    OwnedTokenLists lists;
    Lexer(data).LexAll(statements, lists.Get());
    // The macros have added their statements: a file that cannot hold them
    // all is refused before they are compiled.
    if (log.HasError() || !CheckLoadedStatementCapacity(*data)) {
        return {};
    }

    // Nothing reads a statement's text once it is lexed: free them all before
    // the trees are made.
    for (auto& entry : data->GetLogics()) {
        if (entry.second != nullptr)
            entry.second->SetLogicDes(std::string());
    }

    log.ReportText("开始语法分析!", DebugLevel);
    StatementList trees = ParseStatements(data, std::move(lists));
    if (log.HasError()) {
        return {};
    }

    log.ReportText("开始语法检查!", DebugLevel);
    SyntaxChecker checker(data);
    for (ISyntaxTreeNode* tree : trees) {
        checker.Check(tree);
    }
    if (log.HasError()) {
        return {};
    }
    return trees;
}

bool SyntaxCheckStatement(const std::string& statement, std::string& result)
{
    Data data;
    LanguageDebug* log = data.GetLanguageDebug();
    const StageLog reporter(&data);
    reporter.Guard("SyntaxCheckStatement", [&data, &reporter, &statement] {
        if (!CheckTextCarried(statement, reporter))
            return;
        ORLIX::RapidJsonHelper::GbkDocument document;
        if (data.ParseHostJson(GlobalCodeConvert->Utf8ToAnsi(statement), "语句文本", document) &&
            data.CheckTextsWithoutNul(document)) {
            ORLIX::RapidJsonHelper::JsonArray<LogicSrc> list;
            LogicSrc& record = list.items.emplace_back();
            record.FromJson(document);
            // A missing or wrongly typed member is named, as in a project,
            // before its placeholder value could be judged.
            if (record.CheckMembers(data.GetLanguageDebug(), TableNames::Logic)) {
                data.CheckLogicTable(list);
                data.LoadLogicStatements(list);
                if (!reporter.HasError()) {
                    RunFrontEnd(&data);
                }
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
