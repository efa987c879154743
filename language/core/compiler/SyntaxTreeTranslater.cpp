#include "compiler/SyntaxTreeTranslater.h"

#include <algorithm>
#include <cassert>
#include <deque>
#include <memory>
#include <unordered_map>
#include <utility>

#include "compiler/SyntaxTreeNode.h"
#include "model/ILanguageDebug.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "store/StageLog.h"

namespace {

// Beyond any bound, and small enough that sums and products of two stay exact.
constexpr uint64_t Saturated = uint64_t{1} << 31;

uint64_t Cap(uint64_t value) { return std::min(value, Saturated); }

const std::string& Text(const ISyntaxTreeNode* node) { return node->GetToken()->GetText(); }

// The walks of both passes, breadth-first from the top, leave out operands
// (calls, named values, constants) and operators that bind tighter than the
// outer one, with their subtrees.
class Walk {
public:
    explicit Walk(const std::string& outer)
    {
        if (const COperator* outerRow = FindOperator(outer)) {
            for (const COperator* row : GlobalOperatorData->GetOperators()) {
                if (row->GetPriority() > outerRow->GetPriority()) {
                    tighter.push_back(row);
                }
            }
        }
    }

    bool Skips(const ISyntaxTreeNode* node) const
    {
        const int32_t kind = node->GetToken()->GetKind();
        if (kind == TokenFunction || kind == TokenNamedValue || kind == TokenConstant) {
            return true;
        }
        const std::string& lexed = node->GetToken()->GetLexedText();
        return std::any_of(tighter.begin(), tighter.end(),
                           [&lexed](const COperator* row) { return row->GetName() == lexed; });
    }

    // The breadth-first queue of a walk from top.
    std::deque<ISyntaxTreeNode*> Start(ISyntaxTreeNode* top) const
    {
        std::deque<ISyntaxTreeNode*> pending;
        if (!Skips(top)) {
            pending.push_back(top);
        }
        return pending;
    }

    // Queues the children of node that the walk examines.
    void QueueChildren(std::deque<ISyntaxTreeNode*>& pending, ISyntaxTreeNode* node) const
    {
        for (ISyntaxTreeNode* child : node->GetChildren()) {
            if (child && !Skips(child)) {
                pending.push_back(child);
            }
        }
    }

private:
    // The operators that bind tighter than the outer one.
    std::vector<const COperator*> tighter;
};

bool HasOperands(ISyntaxTreeNode* node, std::size_t count)
{
    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
    return children.size() == count && std::find(children.begin(), children.end(), nullptr) == children.end();
}

// A prefix "^" with its single operand.
bool IsCaret(ISyntaxTreeNode* node) { return node && Text(node) == OperatorSymbols::Caret && HasOperands(node, 1); }

// The size of the subtree below top once outer is distributed over inner:
// its or-terms at the top and its number of nodes (both capped at
// Saturated).
struct Growth {
    uint64_t terms = 1;
    uint64_t nodes = 1;
};

Growth EstimateGrowth(ISyntaxTreeNode* top, const Walk& walk, const std::string& inner, const std::string& outer)
{
    // Per finished node, in post-order: its growth and its plain number of
    // nodes. When a node finishes, its operands' entries are the last ones.
    std::vector<std::pair<Growth, uint64_t>> finished;
    std::vector<std::pair<ISyntaxTreeNode*, std::size_t>> pending{{top, 0}};
    while (!pending.empty()) {
        auto& [node, next] = pending.back();
        const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
        if (next < children.size()) {
            if (ISyntaxTreeNode* child = children[next++]) {
                pending.emplace_back(child, 0);
            }
            continue;
        }
        ISyntaxTreeNode* current = node;
        pending.pop_back();
        const auto operandCount = std::count_if(children.begin(), children.end(),
                                                [](const ISyntaxTreeNode* child) { return child != nullptr; });
        const auto operands = finished.end() - operandCount;
        uint64_t plain = 1;
        uint64_t nodes = 1;
        for (auto operand = operands; operand != finished.end(); ++operand) {
            plain = Cap(plain + operand->second);
            nodes = Cap(nodes + operand->first.nodes);
        }
        Growth growth{1, nodes};
        if (walk.Skips(current)) {
            growth = {1, plain};
        } else if (HasOperands(current, 2) && Text(current) == inner) {
            growth.terms = Cap(operands[0].first.terms + operands[1].first.terms);
        } else if (HasOperands(current, 2) && Text(current) == outer) {
            // Each pair of a term of l and one of r becomes a term under an
            // outer node of its own, the terms joined by inner nodes; a side
            // of t terms in n nodes holds n - t + 1 nodes in its terms.
            const Growth& l = operands[0].first;
            const Growth& r = operands[1].first;
            growth.terms = Cap(l.terms * r.terms);
            growth.nodes = Cap(Cap(r.terms * (l.nodes - l.terms + 1)) + Cap(l.terms * (r.nodes - r.terms + 1)) +
                               2 * growth.terms - 1);
        }
        finished.erase(operands, finished.end());
        finished.emplace_back(growth, plain);
    }
    return finished.back().first;
}

// Distributes outer over inner in time linear in the form it writes.
//
// Outer nodes with two operands that hang together make a region; an inner
// node with two operands right below one of them is a choice. Rewriting a
// choice x = (a inner b) below w = x outer c into (a outer c) inner
// (b outer c') leaves an inner node where w stood, a choice of the outer
// node above: the rewrites go on up to the region's top and turn the
// region R into R[x:=a] inner R'[x:=b], each copy a region of its own. The choice rewritten first is the first in
// breadth-first order (the shallowest, then the leftmost), so a region's form is the tree of its choices taken in that
// order, each copy taking its own next one. An alternative that is an outer node joins the region; one that is an inner
// node is a choice in x's place.
class Distribution {
public:
    Distribution(const Walk& walk, const std::string& inner, const std::string& outer)
        : walk(walk), inner(inner), outer(outer)
    {}

    // Distributes in the subtree of node; hands back what takes node's
    // place, or null where node stays (what is below it rewritten in place).
    std::unique_ptr<ISyntaxTreeNode> Rewrite(ISyntaxTreeNode* node)
    {
        if (walk.Skips(node)) {
            return nullptr;
        }
        if (!IsJoint(node)) {
            for (std::size_t index = 0; index < node->GetChildren().size(); ++index) {
                if (ISyntaxTreeNode* child = node->GetChildren()[index]) {
                    RewriteInPlace(child);
                }
            }
            return nullptr;
        }
        Region region(*this, node);
        if (region.HasChoices()) {
            return region.Expand();
        }
        RewriteBelowRegion(node);
        return nullptr;
    }

private:
    bool IsJoint(ISyntaxTreeNode* node) const
    {
        return !walk.Skips(node) && Text(node) == outer && HasOperands(node, 2);
    }

    bool IsChoice(ISyntaxTreeNode* node) const
    {
        return !walk.Skips(node) && Text(node) == inner && HasOperands(node, 2);
    }

    void RewriteInPlace(ISyntaxTreeNode* node)
    {
        std::unique_ptr<ISyntaxTreeNode> replacement = Rewrite(node);
        if (replacement) {
            const std::unique_ptr<ISyntaxTreeNode> replaced = ReplaceNode(node, replacement.get());
            assert(replaced);
            replacement.release();
        }
    }

    // What hangs below the region at node, which has no choice.
    void RewriteBelowRegion(ISyntaxTreeNode* node)
    {
        for (ISyntaxTreeNode* child : node->GetChildren()) {
            if (IsJoint(child)) {
                RewriteBelowRegion(child);
            } else {
                RewriteInPlace(child);
            }
        }
    }

    class Region {
    public:
        Region(Distribution& distribution, ISyntaxTreeNode* top) : distribution(distribution), top(top)
        {
            Number();
            Collect(top, 0, choices);
        }

        bool HasChoices() const { return !choices.empty(); }

        std::unique_ptr<ISyntaxTreeNode> Expand() { return Expand(choices); }

    private:
        struct Choice {
            ISyntaxTreeNode* node;
            // Depth below the region's top in the copy the choice stands in.
            std::size_t depth;
            // Place in the region's preorder. Rewriting a choice keeps the
            // order of the nodes that stay, so among nodes of one depth,
            // none an ancestor of another, it is the order left to right.
            std::size_t order;
        };

        static bool BreadthFirst(const Choice& first, const Choice& second)
        {
            return first.depth != second.depth ? first.depth < second.depth : first.order < second.order;
        }

        // Numbers the region's nodes, the alternatives of its choices and
        // what joins it through them, in preorder.
        void Number()
        {
            std::vector<ISyntaxTreeNode*> pending{top};
            while (!pending.empty()) {
                ISyntaxTreeNode* node = pending.back();
                pending.pop_back();
                order.emplace(node, order.size());
                if (distribution.IsJoint(node) || distribution.IsChoice(node)) {
                    const std::vector<ISyntaxTreeNode*>& children = node->GetChildren();
                    pending.insert(pending.end(), children.rbegin(), children.rend());
                }
            }
        }

        // The choices of the region's part at node, which stands at depth.
        void Collect(ISyntaxTreeNode* node, std::size_t depth, std::vector<Choice>& found) const
        {
            if (distribution.IsChoice(node)) {
                found.push_back({node, depth, order.at(node)});
            } else if (distribution.IsJoint(node)) {
                for (ISyntaxTreeNode* child : node->GetChildren()) {
                    Collect(child, depth + 1, found);
                }
            }
        }

        // The form of the copy with the alternatives chosen so far, whose
        // choices left are `left`.
        std::unique_ptr<ISyntaxTreeNode> Expand(std::vector<Choice> left)
        {
            if (left.empty()) {
                return Term(top);
            }
            const auto first = std::min_element(left.begin(), left.end(), BreadthFirst);
            const Choice taken = *first;
            left.erase(first);
            std::unique_ptr<ISyntaxTreeNode> join(taken.node->CopyNode());
            for (ISyntaxTreeNode* alternative : taken.node->GetChildren()) {
                std::vector<Choice> next = left;
                Collect(alternative, taken.depth, next);
                chosen[taken.node] = alternative;
                AttachChild(join.get(), Expand(std::move(next)));
            }
            chosen.erase(taken.node);
            return join;
        }

        // A copy of the region's part at node with the alternatives chosen.
        std::unique_ptr<ISyntaxTreeNode> Term(ISyntaxTreeNode* node)
        {
            const auto alternative = chosen.find(node);
            if (alternative != chosen.end()) {
                return Term(alternative->second);
            }
            if (distribution.IsJoint(node)) {
                std::unique_ptr<ISyntaxTreeNode> copy(node->CopyNode());
                for (ISyntaxTreeNode* child : node->GetChildren()) {
                    assert(!distribution.IsChoice(child) || chosen.count(child) != 0);
                    AttachChild(copy.get(), Term(child));
                }
                return copy;
            }
            std::unique_ptr<ISyntaxTreeNode> copy(node->DeepCopy());
            std::unique_ptr<ISyntaxTreeNode> rewritten = distribution.Rewrite(copy.get());
            return rewritten ? std::move(rewritten) : std::move(copy);
        }

        Distribution& distribution;
        ISyntaxTreeNode* top;
        std::unordered_map<const ISyntaxTreeNode*, std::size_t> order;
        std::unordered_map<const ISyntaxTreeNode*, ISyntaxTreeNode*> chosen;
        std::vector<Choice> choices;
    };

    const Walk& walk;
    const std::string& inner;
    const std::string& outer;
};

}  // namespace

SyntaxTreeTranslater::SyntaxTreeTranslater(IData* store) : store(store) {}

int32_t SyntaxTreeTranslater::IndexOf(std::vector<ISyntaxTreeNode*> nodes, ISyntaxTreeNode* node)
{
    const auto found = std::find(nodes.begin(), nodes.end(), node);
    return found == nodes.end() ? -1 : static_cast<int32_t>(found - nodes.begin());
}

void SyntaxTreeTranslater::DistributeOperators(ISyntaxTreeNode* top, const std::string& inner, const std::string& outer)
{
    if (top && PushCarets(top, inner, outer, "DistributeOperators")) {
        Distribute(top, inner, outer, "DistributeOperators");
    }
}

void SyntaxTreeTranslater::ToNormalForm(ISyntaxTreeNode* top)
{
    if (top) {
        Distribute(top, OperatorSymbols::Or, OperatorSymbols::And, "ToNormalForm");
    }
}

std::unique_ptr<ISyntaxTreeNode> SyntaxTreeTranslater::Replace(ISyntaxTreeNode* node, ISyntaxTreeNode* replacement,
                                                               ISyntaxTreeNode*& top, const char* operation)
{
    std::unique_ptr<ISyntaxTreeNode> replaced = ReplaceNode(node, replacement);
    if (!replaced) {
        // The caller could not see the new top.
        StageLog(store).InternalAt(top->GetToken()->GetRowNo(), NoPlace, operation);
        return nullptr;
    }
    if (node == top) {
        top = replacement;
    }
    return replaced;
}

bool SyntaxTreeTranslater::PushCarets(ISyntaxTreeNode*& top, const std::string& inner, const std::string& outer,
                                      const char* operation)
{
    const Walk walk(outer);
    for (bool rewritten = true; rewritten;) {
        rewritten = false;
        std::deque<ISyntaxTreeNode*> pending = walk.Start(top);
        while (!pending.empty()) {
            ISyntaxTreeNode* x = pending.front();
            pending.pop_front();
            ISyntaxTreeNode* n = x == top ? nullptr : x->GetParent();
            if (IsCaret(n) && (Text(x) == inner || Text(x) == outer) && HasOperands(x, 2)) {
                // "^" over (a op b) becomes ("^" over a) op ("^" over b); the
                // old "^" goes with x, both emptied.
                std::unique_ptr<ISyntaxTreeNode> p(x->CopyNode());
                const std::unique_ptr<ISyntaxTreeNode> caret = Replace(n, p.get(), top, operation);
                if (!caret) {
                    return false;
                }
                ISyntaxTreeNode* op = p.release();
                ISyntaxTreeNode* a = x->GetChildren()[0];
                ISyntaxTreeNode* b = x->GetChildren()[1];
                std::unique_ptr<ISyntaxTreeNode> first(n->CopyNode());
                std::unique_ptr<ISyntaxTreeNode> second(n->CopyNode());
                first->AddChild(a);
                second->AddChild(b);
                AttachChild(op, std::move(first));
                AttachChild(op, std::move(second));
                rewritten = true;
                break;
            }
            if (IsCaret(n) && IsCaret(x)) {
                // "^" over "^" over k becomes k; the walk goes on, and both
                // "^" go, emptied.
                const std::unique_ptr<ISyntaxTreeNode> carets = Replace(n, x->GetChildren()[0], top, operation);
                if (!carets) {
                    return false;
                }
                rewritten = true;
                continue;
            }
            walk.QueueChildren(pending, x);
        }
    }
    return true;
}

bool SyntaxTreeTranslater::Distribute(ISyntaxTreeNode*& top, const std::string& inner, const std::string& outer,
                                      const char* operation)
{
    if (inner == outer) {
        // An operator does not distribute over itself; the rewrite would
        // never end.
        return true;
    }
    const Walk walk(outer);
    const Growth growth = EstimateGrowth(top, walk, inner, outer);
    if (growth.terms > MaxOrTerms) {
        ReportLimit(top, "或项", growth.terms, MaxOrTerms);
        return false;
    }
    if (growth.nodes > MaxNormalFormNodes) {
        ReportLimit(top, "节点", growth.nodes, MaxNormalFormNodes);
        return false;
    }
    std::unique_ptr<ISyntaxTreeNode> normal = Distribution(walk, inner, outer).Rewrite(top);
    if (normal && !Replace(top, normal.get(), top, operation)) {
        return false;
    }
    normal.release();
    return true;
}

bool SyntaxTreeTranslater::IsSameTreeSet(std::vector<ISyntaxTreeNode*> first, std::vector<ISyntaxTreeNode*> second)
{
    if (first.size() != second.size()) {
        return false;
    }
    for (ISyntaxTreeNode* tree : first) {
        const auto match = std::find_if(second.begin(), second.end(), [tree](ISyntaxTreeNode* other) {
            return tree ? tree->IsSameTree(other) : !other;
        });
        if (match == second.end()) {
            return false;
        }
        second.erase(match);
    }
    return true;
}

bool SyntaxTreeTranslater::IsSameCondition(ISyntaxTreeNode* first, ISyntaxTreeNode* second, const std::string& op)
{
    auto terms = [&op](ISyntaxTreeNode* top) {
        std::vector<ISyntaxTreeNode*> found;
        std::deque<ISyntaxTreeNode*> pending;
        if (top) {
            pending.push_back(top);
        }
        while (!pending.empty()) {
            ISyntaxTreeNode* node = pending.front();
            pending.pop_front();
            if (Text(node) != op) {
                found.push_back(node);
                continue;
            }
            for (ISyntaxTreeNode* child : node->GetChildren()) {
                if (child) {
                    pending.push_back(child);
                }
            }
        }
        return found;
    };
    return IsSameTreeSet(terms(first), terms(second));
}

std::vector<ISyntaxTreeNode*> SyntaxTreeTranslater::SplitStatement(ISyntaxTreeNode* statement)
{
    std::vector<ISyntaxTreeNode*> statements;
    if (!statement || statement->GetChildren().empty() ||
        (Text(statement) != OperatorSymbols::Condition &&
         statement->GetToken()->GetLexedText() != OperatorSymbols::Condition)) {
        return statements;
    }
    const std::vector<ISyntaxTreeNode*>& sides = statement->GetChildren();
    for (ISyntaxTreeNode* term : SplitTerms(sides[0])) {
        ISyntaxTreeNode* split = statement->CopyNode();
        split->AddChild(term->DeepCopy());
        if (sides.size() > 1 && sides[1]) {
            split->AddChild(sides[1]->DeepCopy());
        }
        statements.push_back(split);
    }
    return statements;
}

std::vector<ISyntaxTreeNode*> SyntaxTreeTranslater::SplitTerms(ISyntaxTreeNode* node)
{
    const int8_t orPriority = FindOperator(OperatorSymbols::Or)->GetPriority();
    std::vector<ISyntaxTreeNode*> terms;
    std::deque<ISyntaxTreeNode*> pending;
    if (node) {
        pending.push_back(node);
    }
    while (!pending.empty()) {
        ISyntaxTreeNode* current = pending.front();
        pending.pop_front();
        const COperator* row = FindOperator(current->GetToken()->GetLexedText());
        if (!row || row->GetPriority() < 1 || row->GetPriority() > orPriority) {
            terms.push_back(current);
            continue;
        }
        for (ISyntaxTreeNode* child : current->GetChildren()) {
            if (child) {
                pending.push_back(child);
            }
        }
    }
    return terms;
}

void SyntaxTreeTranslater::ReportLimit(const ISyntaxTreeNode* top, const char* what, uint64_t count, uint64_t limit)
{
    const int32_t rowNo = top->GetToken()->GetRowNo();
    const std::string counted = count >= Saturated ? std::to_string(Saturated) + "以上" : std::to_string(count);
    StageLog(store).ReportAt(MessageRow::CompilerLimit, rowNo, NoPlace,
                             std::string("条件展开后的") + what + "个数{" + counted + "}超出上限{" +
                                 std::to_string(limit) + "}",
                             {{"logicNo", std::to_string(rowNo)}});
}

ISyntaxTreeTranslater* newSyntaxTreeTranslater(IData* store) { return new SyntaxTreeTranslater(store); }
