#include "compiler/SemanticAnalyzer.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <optional>

#include "compiler/CancelDelaySemanticAnalyzer.h"
#include "compiler/ConstSemanticAnalyzer.h"
#include "compiler/ContextSemanticAnalyzer.h"
#include "compiler/DelayCall.h"
#include "compiler/DelaySemanticAnalyzer.h"
#include "compiler/ExplicitTypeConvSemanticAnalyzer.h"
#include "compiler/FunctionSemanticAnalyzer.h"
#include "compiler/Lexer.h"
#include "compiler/ListingLine.h"
#include "compiler/LunarCalendarSemanticAnalyzer.h"
#include "compiler/ParseTokenText.h"
#include "compiler/Parser.h"
#include "compiler/SequenceSemanticAnalyzer.h"
#include "compiler/SyntaxChecker.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeVistor.h"
#include "compiler/TimeSemanticAnalyzer.h"
#include "compiler/VariableSemanticAnalyzer.h"
#include "compiler/WorkingDaySemanticAnalyzer.h"
#include "model/BasicData.h"
#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/ICustomObject.h"
#include "model/ILogic.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "model/Token.h"
#include "store/Data.h"
#include "store/StageLog.h"

namespace {

// The first argument of a Delay call that should hold a part of the delayed
// statement (the condition, the true or the false action, from the third on)
// but is no quoted text; nullopt when all three are texts.
std::optional<std::size_t> UnquotedDelayArgument(ISyntaxTreeNode* call)
{
    const std::vector<ISyntaxTreeNode*>& arguments = call->GetChildren();
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        ISyntaxTreeNode* argument = arguments[i];
        if (!argument->GetChildren().empty() || argument->GetToken()->GetKind() != TokenConstant ||
            !GlobalCommonMethod->IsQuotedString(argument->GetToken()->GetText()))
            return i;
    }
    return std::nullopt;
}

constexpr const char* AnalyzeOperation = "SemanticAnalyzer::Analyze";

}  // namespace

namespace {

template <typename Generator>
ISemanticGenerator* Make(Data* store)
{
    return new Generator(store);
}

// The generators that a name of the configuration entry adds, in order; a
// micro-kernel file takes only the names whose rows are marked for it.
struct GeneratorRow {
    const char* name;
    bool microKernel;
    ISemanticGenerator* (*make)(Data* store);
};

const GeneratorRow GeneratorTable[] = {
    {GeneratorNames::Const, true, Make<Language::ConstSemanticAnalyzer>},
    {GeneratorNames::Function, true, Make<Language::FunctionSemanticAnalyzer>},
    {GeneratorNames::Variable, true, Make<Language::VariableSemanticAnalyzer>},
    {GeneratorNames::Delay, false, Make<LanguageV3::DelaySemanticAnalyzer>},
    {GeneratorNames::Delay, false, Make<LanguageV3::CancelDelaySemanticAnalyzer>},
    {GeneratorNames::WorkingDay, false, Make<LanguageV3::WorkingDaySemanticAnalyzer>},
    {GeneratorNames::Time, false, Make<LanguageV3::TimeSemanticAnalyzer>},
    {GeneratorNames::LunarCalendar, false, Make<LanguageV3::LunarCalendarSemanticAnalyzer>},
};

}  // namespace

SemanticAnalyzer::SemanticAnalyzer(Data* store)
    : store(store), visitor(std::make_unique<SyntaxTreeVistor>(store)), lexer(std::make_unique<Lexer>(store)),
      parser(std::make_unique<Parser>(store)), syntaxChecker(std::make_unique<SyntaxChecker>(store))
{
    lexer->logTokens = false;
    const std::string library = store->GetConfigValue(ConfigKeys::LibSemanticAnalyzer);
    store->GetLanguageDebug()->Print("LibSemanticAnalyzer:" + library, 0);
    if (library.empty())
        return;
    void* module = nullptr;
    std::string error;
    try {
        plugin = static_cast<ISemanticAnalyzer*>(
            GlobalCommonMethod->CreateObject(library, module, static_cast<void*>(static_cast<IData*>(store)), error));
    } catch (...) {
        plugin = nullptr;
        error = "CreateObject: " + library + "; createObject failed";
    }
    if (plugin == nullptr) {
        if (error.empty())
            error = "CreateObject: " + library + "; createObject returned no object";
        StageLog(store).Report(MessageRow::PluginLoadFailed, error);
    }
}

SemanticAnalyzer::~SemanticAnalyzer()
{
    visitor.reset();
    lexer.reset();
    parser.reset();
    syntaxChecker.reset();
    try {
        delete plugin;
    } catch (...) {
        // A destructor may not throw; the plug-in's failure ends here.
    }
    plugin = nullptr;
    for (ISemanticGenerator* generator : generators) {
        try {
            delete generator;
        } catch (...) {}
    }
}

bool SemanticAnalyzer::HasError() const { return store->GetLanguageDebug()->HasError(); }

void SemanticAnalyzer::PreAnalyze(ISyntaxTreeNode* root)
{
    if (plugin != nullptr)
        plugin->PreAnalyze(root);
}

void SemanticAnalyzer::RegisterGenerators(std::vector<ISemanticGenerator*>& list)
{
    if (plugin != nullptr)
        plugin->RegisterGenerators(list);
}

void SemanticAnalyzer::FinishAnalyze(Statements& statements)
{
    if (plugin != nullptr)
        plugin->FinishAnalyze(statements);
}

void SemanticAnalyzer::CreateGenerators()
{
    names = GlobalCommonMethod->Split(store->GetConfigValue(ConfigKeys::SemanticAnalyzer), ",", -1);
    for (std::string& name : names) {
        GlobalCommonMethod->Trim(name);
        const auto named = [&name](const GeneratorRow& row) { return name == row.name; };
        const auto first = std::find_if(std::begin(GeneratorTable), std::end(GeneratorTable), named);
        if (store->IsMicroKernelFile() && (first == std::end(GeneratorTable) || !first->microKernel)) {
            StageLog(store).Report(MessageRow::UnsupportedMicroKernelAnalyzer,
                                   "微内核不支持的语义分析器的语义分析器：" + name, {{"semanticAnalyzer", name}});
            return;
        }
        for (const GeneratorRow& row : GeneratorTable) {
            if (named(row))
                generators.push_back(row.make(store));
        }
    }
    generators.push_back(new LanguageV3::SequenceSemanticAnalyzer(store));
}

void SemanticAnalyzer::GetGenerators()
{
    if (!generators.empty())
        return;
    CreateGenerators();
    const std::size_t own = generators.size();
    RegisterGenerators(generators);
    // Only what the plug-in appended, and nothing null, joins the list.
    generators.erase(std::remove(generators.begin() + static_cast<std::ptrdiff_t>(own), generators.end(), nullptr),
                     generators.end());
    generators.push_back(new Language::ExplicitTypeConvSemanticAnalyzer(store));
}

void SemanticAnalyzer::Analyze(Statements& statements)
{
    if (statements.empty())
        return;
    reparseDepth = 0;
    StageLog(store).Guard(AnalyzeOperation, [this, &statements] { AnalyzeStatements(statements); });
}

void SemanticAnalyzer::AnalyzeStatements(Statements& statements)
{
    GetGenerators();
    if (HasError())
        return;
    LanguageV3::ContextSemanticAnalyzer context(store);
    context.SetGeneratorNames(names);
    delays = std::find(names.begin(), names.end(), GeneratorNames::Delay) != names.end();
    if (!AnalyzeFrom(0, statements, context))
        return;
    const std::size_t analyzed = statements.size();
    FinishAnalyze(statements);
    // The statements the plug-in split off are copies of analysed ones under
    // numbers of their own: their Delay calls get delayed statements of their
    // own, recorded under those numbers and analysed as the others were.
    if (delays) {
        const std::size_t split = statements.size();
        for (std::size_t index = analyzed; index < split; ++index) {
            ExtractDelayStatements(index, statements);
            if (HasError())
                return;
        }
        if (!AnalyzeFrom(split, statements, context))
            return;
    }
    if (!context.StartTimers(statements))
        return;
    DropParameterGroups();
    PrintStatements(statements);
}

bool SemanticAnalyzer::AnalyzeFrom(std::size_t first, Statements& statements,
                                   LanguageV3::ContextSemanticAnalyzer& context)
{
    // Walk by index: the analysis appends to the vector it walks.
    for (std::size_t index = first; index < statements.size(); ++index) {
        if (statements[index] == nullptr) {
            StageLog(store).Internal(AnalyzeOperation);
            return false;
        }
        PreAnalyze(statements[index]);
        if (HasError())
            return false;
        RunGenerators(statements[index], &statements,
                      [&statements, index](ISyntaxTreeNode* root) { statements[index] = root; });
        if (HasError())
            return false;
        if (delays)
            ExtractDelayStatements(index, statements);
        // The context step may put a new root in the statement's place.
        context.Generate(statements[index], &statements);
        if (HasError())
            return false;
        PostAnalyze(statements[index]);
        if (HasError())
            return false;
    }
    return true;
}

void SemanticAnalyzer::RunGenerators(ISyntaxTreeNode* node, Statements* statements, const RootSlot& rootSlot)
{
    const std::vector<ISyntaxTreeNode*> leaves = visitor->CollectSubNodes(node);
    for (ISyntaxTreeNode* leaf : leaves) {
        const int32_t kind = leaf->GetToken() == nullptr ? 0 : leaf->GetToken()->GetKind();
        if (kind != TokenConstant && kind != TokenUnknown)
            continue;
        if (HasError())
            return;
        for (ISemanticGenerator* generator : generators) {
            if (!generator->Generate(leaf, statements))
                continue;
            if (generator->NeedReparse() && !ReportRewrittenValueName(leaf))
                ReparseNode(leaf, leaf == node ? rootSlot : RootSlot());
            break;
        }
    }
}

void SemanticAnalyzer::ReparseNode(ISyntaxTreeNode* node, const RootSlot& rootSlot)
{
    IToken* token = node->GetToken();
    const StageLog log(store);
    if (reparseDepth >= MaxReparseDepth) {
        // A word whose rewriting names the word again never ends.
        log.ReportAt(MessageRow::CompilerLimit, *token,
                     "语义分析：逻辑语句更改{" + token->GetText() + "}的子节点嵌套超出上限{" +
                         std::to_string(MaxReparseDepth) + "}层！",
                     {{"tokenValue", token->GetText()}});
        return;
    }
    if (reparseDepth == 0)
        rewrittenWord = token->GetLexedText();
    if (!store->GetRewriteBudget().Charge(log, *token, rewrittenWord, token->GetText()))
        return;
    // The new subtree stays owned here until it is spliced in: the plug-in's
    // PreAnalyze may throw while it is detached.
    std::unique_ptr<ISyntaxTreeNode> root = ParseText(token, *token);
    if (root == nullptr)
        return;
    root->SetParenthesized(node->IsParenthesized());
    PreAnalyze(root.get());

    root->GetTypeConvFlag()->SetDataType(node->GetTypeConvFlag()->GetDataType());
    root->GetTypeConvFlag()->SetFlag(node->GetTypeConvFlag()->GetFlag());
    const std::string word = token->GetLexedText();
    const std::string text = token->GetText();
    // The word's node, with its token, is ours once the new subtree is in
    // its place: below the word's parent, or as the root of a tree that was
    // the word alone.
    const bool wholeTree = node->GetParent() == nullptr && rootSlot;
    std::unique_ptr<ISyntaxTreeNode> replaced;
    if (wholeTree) {
        rootSlot(root.get());
        replaced.reset(node);
    } else {
        replaced = ReplaceNode(node, root.get());
    }
    if (replaced == nullptr) {
        log.ReportAt(MessageRow::InternalError, token->GetLogicNo(), NoPlace,
                     "语义分析：逻辑语句更改{" + token->GetLexedText() + "}的子节点出错,不存在父节点！");
        return;
    }
    ISyntaxTreeNode* subtree = root.release();
    // In its place the text obeys the rules of a statement as written.
    if (!syntaxChecker->CheckRewrite(subtree, rewrittenWord, word, text))
        return;
    ++reparseDepth;
    RunGenerators(subtree, nullptr, wholeTree ? rootSlot : RootSlot());
    --reparseDepth;
}

std::unique_ptr<ISyntaxTreeNode> SemanticAnalyzer::ParseText(IToken* token, const IToken& named)
{
    std::unique_ptr<ISyntaxTreeNode> root;
    // A text that does not parse has the parser's message alone.
    if (ParseTokenText(*lexer, *parser, token, root) && root == nullptr && !StageLog(store).HasError()) {
        StageLog(store).ReportAt(MessageRow::SyntaxError, named,
                                 "语义分析：逻辑语句更改{" + named.GetText() + "}的子节点出错！");
    }
    return root;
}

void SemanticAnalyzer::ExtractDelayStatements(std::size_t index, Statements& statements)
{
    const auto delayedScope = delayedScopes.find(index);
    int ordinal = 0;
    for (ISyntaxTreeNode* call : visitor->GetPostOrderNodes(statements[index])) {
        if (!IsDelayCall(call))
            continue;
        ++ordinal;
        const IToken& token = *call->GetToken();
        const std::vector<ISyntaxTreeNode*>& arguments = call->GetChildren();
        // Only a text is read as the delayed statement; a word in its place
        // would be packed as it stands and its actions run at once.
        if (const std::optional<std::size_t> unquoted = UnquotedDelayArgument(call)) {
            ISyntaxTreeNode* argument = arguments[*unquoted];
            // A word as written: a constant's value would hide its name.
            std::string written = argument->GetChildren().empty() && argument->GetToken()->GetKind() != TokenFunction
                                      ? argument->GetToken()->GetLexedText()
                                      : visitor->ToInfixString(argument);
            GlobalCommonMethod->Trim(written);
            StageLog(store).ReportAt(MessageRow::BadDelay, token,
                                     GlobalCommonMethod->Format("延时函数{%s}的第%zu个参数{%s}不是带引号的文本！",
                                                                token.GetLexedText().c_str(), *unquoted + 1,
                                                                written.c_str()),
                                     {{"tokenValue", written}});
            return;
        }
        std::string condition = arguments[2]->GetToken()->GetText();
        std::string trueAction = arguments[3]->GetToken()->GetText();
        std::string falseAction = arguments[4]->GetToken()->GetText();
        std::string expression;
        std::string error;
        if (!GlobalCommonMethod->BuildDelayExpression(condition, trueAction, falseAction, expression, error)) {
            StageLog(store).ReportAt(MessageRow::EmptyDelayActions, token, error);
            return;
        }
        if (!store->GetRewriteBudget().Charge(StageLog(store), token, expression, expression))
            return;
        // The texts are a statement: its marks fold as a statement's do.
        Token text(HalfWidthOutsideTexts(expression, *GlobalCommonMethod), token.GetPos(), token.GetRowNo(),
                   token.GetLogicNo(), TokenUnknown);
        std::unique_ptr<ISyntaxTreeNode> delayed = ParseText(&text, token);
        if (delayed == nullptr)
            return;
        syntaxChecker->Check(delayed.get());
        if (HasError())
            return;
        RunGenerators(delayed.get(), nullptr, [&delayed](ISyntaxTreeNode* root) {
            // The old root is deleted by the re-parse that replaced it.
            delayed.release();
            delayed.reset(root);
        });
        if (HasError())
            return;
        statements.push_back(nullptr);
        statements.back() = delayed.release();
        const std::string scope = delayedScope == delayedScopes.end() ? DelayScope(token.GetLogicNo())
                                                                      : delayedScope->second;
        delayedScopes.emplace(statements.size() - 1, DelayScope(scope, ordinal));
        auto recorded = std::make_unique<BasicData>();
        recorded->SetUInt32(static_cast<uint32_t>(statements.size() - 1));
        store->AddCustomObject(DelayCustomMapKey, DelayMapName(scope, ordinal, condition, trueAction, falseAction),
                               recorded.release());
    }
}

void SemanticAnalyzer::DropParameterGroups()
{
    IData::CustomObjectMap& objects = store->GetCustomObjects();
    for (const char* owner : {ParameterKeys::SystemParameterDataLc, ParameterKeys::AppParameterDataLc}) {
        const auto entry = objects.find(owner);
        if (entry == objects.end())
            continue;
        for (ICustomObject* object : entry->second)
            delete object;
        objects.erase(entry);
    }
}

void SemanticAnalyzer::PrintStatements(const Statements& statements)
{
    LanguageDebug* log = store->GetLanguageDebug();
    // Print stores only in a verbose log: spare the rendering.
    if (!log->IsVerbose())
        return;
    for (ISyntaxTreeNode* statement : statements) {
        if (statement == nullptr || statement->GetToken() == nullptr)
            continue;
        log->Print(ListingLine("语义分析后:", statement, *store, *visitor), 0);
    }
}
