/*
 * Walks a statement tree level by level and swaps token texts for the ids and digits of the
 * compiled form, looking names up in the store. Generate drives the walk and the listing,
 * TranslateNode handles one node, and SetCodeId is the common gate for ids. ApplyNodeHandlers is a
 * separate pass that Generate does not start. Failures travel through the store's log and not
 * through the result: Generate hands back the root it was given either way.
 */
#include "compiler/TargetCodeGenerato.h"

#include <string>

#include "compiler/ListingLine.h"
#include "compiler/SyntaxTreeVistor.h"
#include "model/BasicObject.h"
#include "model/GlobalServices.h"
#include "model/ICFunction.h"
#include "model/ILogic.h"
#include "model/MessageCodeTable.h"
#include "store/Data.h"
#include "store/StageLog.h"

TargetCodeGenerato::TargetCodeGenerato(Data* store, std::vector<INodeHandler*> nodeHandlers)
    : store(store), visitor(std::make_unique<SyntaxTreeVistor>(store)), nodeHandlers(std::move(nodeHandlers))
{}

// Defined here, where SyntaxTreeVistor is complete; the header only declares it, and the
// unique_ptr needs the full type to destroy it.
TargetCodeGenerato::~TargetCodeGenerato() = default;

ISyntaxTreeNode* TargetCodeGenerato::Generate(ISyntaxTreeNode* root)
{
    const StageLog log(store);
    log.Guard("TargetCodeGenerato::Generate", [this, &log, root] {
        for (ISyntaxTreeNode* node : visitor->BreadthFirstNodes(root)) {
            // Changes are made in place with no rollback: nodes ahead of a failing one keep their
            // new texts.
            TranslateNode(node);
            if (log.HasError())
                return;
        }
        PrintStatement(root);
    });
    return root;
}

void TargetCodeGenerato::TranslateNode(ISyntaxTreeNode* node)
{
    IToken* token = node->GetToken();
    switch (token->GetKind()) {
    case TokenNamedValue: {
        // The lookup uses the current text, so it must still be the full name; a tree should pass
        // through here once. A name that is not found, or has no object, keeps its text without a
        // message from here.
        const IData::NamedObjectMap& named = store->GetNamedObjects();
        const auto entry = named.find(token->GetText());
        if (entry != named.end() && entry->second != nullptr)
            SetCodeId(*token, "变量", entry->second->GetVariableId());
        break;
    }
    case TokenFunction: {
        // 127 arguments pass and 128 are refused, before any overload is looked up.
        if (node->GetChildren().size() > MaxArguments) {
            StageLog(store).ReportAt(MessageRow::LogicDataPackFailed, *token,
                                     "函数{" + token->GetLexedText() + "}的参数个数{" +
                                         std::to_string(node->GetChildren().size()) + "}超出上限{" +
                                         std::to_string(MaxArguments) + "}",
                                     {{"tokenValue", token->GetLexedText()}});
            break;
        }
        std::vector<int> argumentTypes;
        for (const ISyntaxTreeNode* argument : node->GetChildren()) {
            const IStrongTypeConvFlag* conversion = argument->GetTypeConvFlag();
            // The walk reaches a call before its arguments, which does no harm: the match reads
            // their data types and conversions, and translation changes only texts.
            argumentTypes.push_back(conversion->GetFlag() ? conversion->GetDataType() : argument->GetDataType());
        }
        if (const ICFunction* overload = store->MatchFunctionOverload(token->GetText(), argumentTypes))
            SetCodeId(*token, "函数", overload->GetId());
        break;
    }
    case TokenConstant: {
        bool isBool = false;
        // isBool tells whether the text was a truth word at all; without it a number or a string
        // would be overwritten too.
        const bool value = GlobalTypeConvert->StringToBool(token->GetText(), &isBool);
        if (isBool)
            token->SetText(value ? "1" : "0");
        break;
    }
    default:
        break;
    }
}

bool TargetCodeGenerato::SetCodeId(IToken& token, const char* what, int32_t id) const
{
    // 65535 still passes and 65536 is refused. The check comes before SetText, so a refused token
    // keeps its name.
    if (id > MaxCodeId) {
        StageLog(store).ReportAt(MessageRow::LogicDataPackFailed, token,
                                 std::string(what) + "{" + token.GetLexedText() + "}的编号{" + std::to_string(id) +
                                     "}超出上限{" + std::to_string(MaxCodeId) + "}",
                                 {{"tokenValue", token.GetLexedText()}});
        return false;
    }
    token.SetText(std::to_string(id));
    return true;
}

void TargetCodeGenerato::PrintStatement(ISyntaxTreeNode* root)
{
    LanguageDebug* log = store->GetLanguageDebug();
    // Print stores only in a verbose log: spare the rendering.
    if (!log->IsVerbose() || root == nullptr)
        return;
    log->Print(ListingLine("目标代码::", root, *store, *visitor), 0);
}

ISyntaxTreeNode* TargetCodeGenerato::ApplyNodeHandlers(ISyntaxTreeNode* root)
{
    // Fetched once through the virtual getter, so a subclass can supply its own list and all nodes
    // of the pass see the same handlers.
    const std::vector<INodeHandler*> handlers = GetNodeHandlers();
    // The node list is complete before the first handler runs: nodes a handler adds are not
    // visited, and a handler must not delete nodes that are still to come.
    for (ISyntaxTreeNode* node : visitor->BreadthFirstNodes(root)) {
        for (INodeHandler* handler : handlers) {
            if (!handler->HandleNode(node))
                break;
        }
    }
    return root;
}

std::vector<INodeHandler*> TargetCodeGenerato::GetNodeHandlers() { return nodeHandlers; }
