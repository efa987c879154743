#include "Quillet.h"

#include <climits>
#include <exception>
#include <optional>
#include <set>
#include <string>

#include "ConfigNames.h"
#include "DeviceActionBusinessNode.h"
#include "EExceptBusinessNode.h"
#include "ELightOnOffBusinessNode.h"
#include "EScenariosBusinessNode.h"
#include "ExceptBusinessNode.h"
#include "Export.h"
#include "HolidayBusinessNode.h"
#include "LightOnOffBusinessNode.h"
#include "MadeService.h"
#include "MessageTable.h"
#include "ScenariosBusinessNode.h"
#include "UserElementNode.h"
#include "compiler/DelayCall.h"
#include "compiler/StatementParts.h"
#include "compiler/SyntaxTreeNode.h"
#include "compiler/SyntaxTreeTranslater.h"
#include "model/Logic.h"
#include "model/SharedConstants.h"
#include "store/IData.h"

namespace {

// Appends a new recogniser to the core's list, which owns it from then on.
template <typename Recogniser>
void Register(std::vector<ISemanticGenerator*>& generators, IData* data, ISHData* shData)
{
    auto recogniser = std::make_unique<Recogniser>(data, shData);
    generators.push_back(recogniser.get());
    recogniser.release();
}

// Alternatives split off a statement with false actions would each run the
// false actions whenever their own term is false, though another term holds:
// such a statement keeps its alternatives together, as the core keeps them.
bool HasFalseAction(ISyntaxTreeNode* statement)
{
    const std::optional<StatementParts> parts = PartsOf(statement);
    return parts && parts->falseAction != nullptr;
}

// The first child of the node, which the caller has made sure exists, taken
// out of its children and deleted; `replacement` takes its place.
void ReplaceFirstChild(ISyntaxTreeNode* node, std::unique_ptr<ISyntaxTreeNode> replacement)
{
    const std::unique_ptr<ISyntaxTreeNode> replaced(node->GetChildren().front());
    node->RemoveChild(replaced.get());
    if (node->InsertChild(0, replacement.get()))
        replacement.release();
}

}  // namespace

Quillet::Quillet(IData* data)
    : m_shData(std::make_unique<SHData>(data)), m_visitor(MadeService(newSyntaxTreeVistor(data))), m_data(data)
{
    if (m_data != nullptr && m_data->GetLanguageDebug() != nullptr)
        m_data->GetLanguageDebug()->Print(QuilletVersionLine, 0);
    m_translater = MadeService(newSyntaxTreeTranslater(data));
}

Quillet::~Quillet()
{
    m_visitor.reset();
    m_shData.reset();
    m_translater.reset();
}

ILanguageDebug* Quillet::Log() const { return m_data != nullptr ? m_data->GetLanguageDebug() : nullptr; }

void Quillet::PreAnalyze(ISyntaxTreeNode* root)
{
    if (root == nullptr)
        return;
    const int row = root->GetToken() == nullptr ? NotInStatement : root->GetToken()->GetRowNo();
    GuardInternal(Log(), "Quillet::PreAnalyze", row, NotInStatement, [this, root] {
        for (ISyntaxTreeNode* leaf : m_visitor->LeavesBreadthFirst(root)) {
            IToken* token = leaf->GetToken();
            // "." lies below 0x40, so it is never the trail byte of a
            // two-byte character.
            if (token == nullptr || token->GetText().find('.') == std::string::npos)
                continue;
            QuilletData::CAppVariable variable;
            if (!m_shData->FindAppVariable(token->GetText(), variable))
                continue;
            token->SetKind(TokenNamedValue);
            token->SetText(variable.name);
        }
    });
}

void Quillet::PostAnalyze(ISyntaxTreeNode*) {}

void Quillet::RegisterGenerators(std::vector<ISemanticGenerator*>& generators)
{
    GuardInternal(Log(), "Quillet::RegisterGenerators", NotInStatement, NotInStatement, [this, &generators] {
        ISHData* shData = m_shData.get();
        if (m_shData->LanguageType == ConfigSettings::EnglishLanguageType) {
            Register<EExceptBusinessNode>(generators, m_data, shData);
            Register<ELightOnOffBusinessNode>(generators, m_data, shData);
            Register<EScenariosBusinessNode>(generators, m_data, shData);
        } else {
            Register<ExceptBusinessNode>(generators, m_data, shData);
            Register<LightOnOffBusinessNode>(generators, m_data, shData);
            Register<ScenariosBusinessNode>(generators, m_data, shData);
        }
        Register<DeviceActionBusinessNode>(generators, m_data, shData);
        Register<UserElementNode>(generators, m_data, shData);
        Register<HolidayBusinessNode>(generators, m_data, shData);
    });
}

void Quillet::FinishAnalyze(std::vector<ISyntaxTreeNode*>& statements)
{
    // A state-machine row is its table's row: its number is what jumps name,
    // its state, next states and sequences belong to it alone. Split, the
    // other alternatives would stand in rows that no jump names and that wait
    // for no exit value, so every row of such a file stays whole.
    if (m_data == nullptr || m_data->IsStateMachineFile())
        return;
    GuardInternal(Log(), "Quillet::FinishAnalyze", NotInStatement, NotInStatement, [this, &statements] {
        // Every copy is charged before any is made: a project whose
        // splits pass the bound is refused before it copies anything.
        std::vector<Split> splits;
        const std::set<std::size_t> delayed = DelayedStatementIndexes(*m_data);
        for (std::size_t index = 0; index < statements.size(); ++index) {
            ISyntaxTreeNode* statement = statements[index];
            if (statement == nullptr || delayed.count(index) != 0 || statement->GetChildren().empty() ||
                HasFalseAction(statement))
                continue;
            ISyntaxTreeNode* condition = statement->GetChildren().front();
            if (condition == nullptr || condition->GetChildren().size() < 2)
                continue;
            ISyntaxTreeNode* part = condition->GetChildren().front();

            // The normal form may replace the top node it is given, so the
            // copy hangs below a node of its own and is read back from there.
            std::unique_ptr<IToken> rootToken(statement->GetToken()->Clone());
            std::unique_ptr<ISyntaxTreeNode> temporary(MadeService(newSyntaxTreeNode(rootToken.get(), nullptr)));
            rootToken.release();
            std::unique_ptr<ISyntaxTreeNode> copy(part->DeepCopy());
            if (!temporary->AddChild(copy.get()))
                continue;
            copy.release();
            m_translater->ToNormalForm(temporary->GetChildren().front());

            // The statement keeps the first term; each further one is a copy.
            const std::vector<ISyntaxTreeNode*> terms = OrTerms(temporary->GetChildren().front());
            if (terms.size() > 1 &&
                !m_data->ChargeAlternativeCopies(*statement, *part, {terms.begin() + 1, terms.end()}))
                return;
            splits.push_back({statement, part->IsParenthesized(), std::move(temporary), terms});
        }

        Added added;
        for (const Split& split : splits) {
            if (!SplitOrBranch(split.terms, split.statement, split.parenthesized, added))
                break;
        }
        // What was split off before the numbers ran out is whole and numbered.
        for (std::unique_ptr<ISyntaxTreeNode>& split : added) {
            statements.push_back(split.get());
            split.release();
        }
    });
}

std::vector<ISyntaxTreeNode*> Quillet::OrTerms(ISyntaxTreeNode* node)
{
    // The terms from left to right, however the "+" nodes nest.
    std::vector<ISyntaxTreeNode*> terms;
    std::vector<ISyntaxTreeNode*> pending{node};
    while (!pending.empty()) {
        ISyntaxTreeNode* term = pending.back();
        pending.pop_back();
        const std::vector<ISyntaxTreeNode*>& children = term->GetChildren();
        if (term->GetToken()->GetText() == OperatorSymbols::Or && children.size() == 2) {
            pending.push_back(children[1]);
            pending.push_back(children[0]);
            continue;
        }
        terms.push_back(term);
    }
    return terms;
}

bool Quillet::SplitOrBranch(const std::vector<ISyntaxTreeNode*>& terms, ISyntaxTreeNode* statement, bool parenthesized,
                            Added& added)
{
    for (std::size_t index = 0; index < terms.size(); ++index) {
        std::unique_ptr<ISyntaxTreeNode> placed(terms[index]->DeepCopy());
        placed->SetParenthesized(parenthesized);
        if (index == 0) {
            ReplaceFirstChild(statement->GetChildren().front(), std::move(placed));
            continue;
        }
        std::unique_ptr<ISyntaxTreeNode> split(statement->DeepCopy());
        ReplaceFirstChild(split->GetChildren().front(), std::move(placed));
        if (!NewLogicItem(split.get()))
            return false;
        added.push_back(std::move(split));
    }
    return true;
}

bool Quillet::NewLogicItem(ISyntaxTreeNode* statement)
{
    IData::LogicMap& logics = m_data->GetLogics();
    const int32_t row = statement->GetToken()->GetRowNo();
    const auto source = logics.find(row);
    const ILogic* original = source == logics.end() ? nullptr : source->second;
    const int32_t largest = logics.empty() ? 0 : std::max(0, logics.rbegin()->first);
    if (largest == INT32_MAX) {
        // The project numbered a statement with the largest number.
        ReportMessage(*m_data->GetLanguageDebug(), MessageCodes::StatementNumberInvalid, row, NotInStatement,
                      "逻辑编号已用到上限{" + IntToString(INT32_MAX) + "}，拆分出的语句无编号可用！", {});
        return false;
    }
    const int32_t number = largest + 1;
    using ORLIX::RapidJsonHelper::lc_int_missing;
    std::unique_ptr<ILogic> item(
        MadeService(original != nullptr
                        ? newLogic(number, original->GetExtraValue(), original->GetTableNo(), original->GetStatus(),
                                   original->GetTrueNextStatus(), original->GetFalseNextStatus(), "", "")
                        : newLogic(number, 0, lc_int_missing, lc_int_missing, lc_int_missing, lc_int_missing, "", "")));
    item->SetTableName(original != nullptr ? original->GetTableName() : std::string());
    item->SetLogicDes("");
    logics.emplace(number, nullptr).first->second = item.release();
    SetLogicNo(statement, number);
    return true;
}

void Quillet::SetLogicNo(ISyntaxTreeNode* statement, int32_t logicNo) const
{
    for (ISyntaxTreeNode* node : m_visitor->GetPreOrderNodes(statement)) {
        if (node->GetToken() != nullptr)
            node->GetToken()->SetLogicNo(logicNo);
    }
}

// The core owns the result and deletes it through its destructor. Null, after
// an internal error, when the analyser cannot be made.
RULE_EXPORT void* createObject(void* data)
{
    IData* store = static_cast<IData*>(data);
    ISemanticAnalyzer* analyzer = nullptr;
    GuardInternal(store != nullptr ? store->GetLanguageDebug() : nullptr, "createObject", NotInStatement,
                  NotInStatement, [&analyzer, store] { analyzer = new Quillet(store); });
    return analyzer;
}
