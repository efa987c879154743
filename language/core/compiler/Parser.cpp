/*
 * Turns a token list into a syntax tree by recursive descent over operator priorities, with level
 * 0 binding loosest. ParseLevel descends to ParsePrimary, which tries the kinds of operand in
 * turn; a call splits its argument tokens and hands each slice to a Parser of its own. The methods
 * share position, the index of the next unread token. After a failure they return empty subtrees
 * up to ParseTokens, so no partial tree gets out. Nodes take the caller's tokens or clone them,
 * depending on source.
 */
#include "compiler/Parser.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "compiler/SyntaxTreeNode.h"
#include "model/DataTypeFunctions.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/SharedConstants.h"
#include "store/StageLog.h"

namespace {

constexpr int32_t PrimaryLevel = 8;

}  // namespace

Parser::Parser(IData* store) : store(store) {}

Parser::Parser(IData* store, int32_t nesting, std::vector<IToken*>* source, std::size_t sourceOffset)
    : source(source), sourceOffset(sourceOffset), store(store), nesting(nesting)
{}

ISyntaxTreeNode* Parser::Parse(const std::vector<IToken*>& list)
{
    source = nullptr;
    return ParseTokens(list).node.release();
}

ISyntaxTreeNode* Parser::ParseTaking(std::vector<IToken*>& list)
{
    source = &list;
    sourceOffset = 0;
    ISyntaxTreeNode* root = ParseTokens(list).node.release();
    source = nullptr;
    return root;
}

Parser::Subtree Parser::ParseTokens(const std::vector<IToken*>& list)
{
    refused = false;
    if (list.empty()) {
        return {};
    }
    if (std::find(list.begin(), list.end(), nullptr) != list.end()) {
        refused = true;
        StageLog(store).Internal("Parser::Parse");
        return {};
    }
    // A copy, since MakeNode nulls slots of the caller's list while later steps still read the
    // tokens.
    tokens = list;
    operatorRows.clear();
    operatorRows.reserve(tokens.size());
    for (const IToken* token : tokens) {
        // Looked up once, as ParseLevel meets the same operator at several levels; a null row ends
        // the loop there.
        operatorRows.push_back(token->GetKind() == TokenOperator ? FindOperator(token->GetText()) : nullptr);
    }
    position = 0;
    count = static_cast<int32_t>(tokens.size());
    Subtree root = ParseLevel(0);
    if (HasError()) {
        return {};
    }
    if (position < count) {
        ReportSyntaxError(tokens[position]);
        return {};
    }
    return root;
}

// Handles one priority: an operand from the next level, then a loop over operators of exactly this
// level. The right operand also comes from the next level, so equal operators group to the left: a
// op b op c becomes (a op b) op c, of height 3. An empty left without an error is normal, as
// before a prefix operator.
Parser::Subtree Parser::ParseLevel(int32_t level)
{
    Subtree left = level < PrimaryLevel ? ParseLevel(level + 1) : ParsePrimary();
    if (HasError()) {
        return {};
    }
    while (position < count && tokens[position]->GetKind() == TokenOperator) {
        IToken* token = tokens[position];
        const COperator* row = operatorRows[static_cast<std::size_t>(position)];
        if (!row || row->GetPriority() != level) {
            break;
        }
        if (row->GetOperandCount() != 1 && row->GetOperandCount() != 2) {
            ++position;
            StageLog(store).ReportAt(MessageRow::WrongOperandCount, *token, "目数配置不合理！", {}, WarningLevel);
            break;
        }
        std::unique_ptr<ISyntaxTreeNode> node = MakeNode(position);
        ++position;
        int32_t height = 0;
        if (row->GetOperandCount() == 2) {
            // A missing operand leaves the node short of a child; the syntax
            // check reports it.
            AttachChild(node.get(), std::move(left.node));
            Subtree right = ParseLevel(level + 1);
            AttachChild(node.get(), std::move(right.node));
            height = 1 + std::max(left.height, right.height);
        } else {
            // A prefix operator: what stood before it is dropped.
            Subtree operand = ParseCall();
            // ParseCall accepts only a function call; before anything else the node stays
            // childless and the token unread.
            AttachChild(node.get(), std::move(operand.node));
            height = 1 + operand.height;
        }
        left = {std::move(node), height};
        if (HasError()) {
            // What follows a failed operand would only be misread.
            return {};
        }
        // Checked at each step, because a chain of equal operators adds height in this loop
        // without adding nesting.
        if (left.height > MaxTreeHeight) {
            ReportTooTall(token);
            return {};
        }
    }
    return left;
}

// Each alternative returns an empty node and leaves position alone when the token is not its kind,
// so the next can try. Only ParseGroup and ParseCall can fail after reading tokens, hence the
// checks behind them.
Parser::Subtree Parser::ParsePrimary()
{
    Subtree found = ParseOther();
    if (!found.node) {
        found = ParseGroup();
        if (HasError()) {
            return {};
        }
    }
    if (!found.node) {
        found = ParseConstant();
    }
    if (!found.node) {
        found = ParseCall();
        if (HasError()) {
            return {};
        }
    }
    if (!found.node) {
        found = ParseNamedValue();
    }
    return found;
}

Parser::Subtree Parser::TakeLeaf()
{
    Subtree leaf{MakeNode(position), 1};
    ++position;
    return leaf;
}

std::unique_ptr<ISyntaxTreeNode> Parser::MakeNode(int32_t index)
{
    IToken* token = tokens[static_cast<std::size_t>(index)];
    // The slot is nulled so that the node alone holds the token; sourceOffset maps an argument
    // parser's index to the whole list.
    if (source) {
        (*source)[sourceOffset + static_cast<std::size_t>(index)] = nullptr;
    } else {
        token = token->Clone();
    }
    return std::unique_ptr<ISyntaxTreeNode>(newSyntaxTreeNode(token, nullptr));
}

Parser::Subtree Parser::ParseOther()
{
    if (position < count && tokens[position]->GetKind() == TokenUnknown) {
        return TakeLeaf();
    }
    return {};
}

Parser::Subtree Parser::ParseGroup()
{
    if (!IsOperatorAt(position, OperatorSymbols::LeftParenthesis)) {
        return {};
    }
    // This bounds the recursion together with the same test in ParseCall; the count drops again
    // after the group, so groups side by side do not add up.
    if (nesting >= MaxNesting) {
        ReportSyntaxError(tokens[position]);
        return {};
    }
    const IToken* open = tokens[position];
    ++position;
    ++nesting;
    Subtree inner = ParseLevel(0);
    --nesting;
    if (HasError()) {
        return {};
    }
    if (inner.node && IsOperatorAt(position, OperatorSymbols::RightParenthesis)) {
        ++position;
        // The parentheses get no node and add no height; this flag is their only trace in the
        // tree.
        inner.node->SetParenthesized(true);
        return inner;
    }
    StageLog(store).ReportAt(MessageRow::MissingRightParenthesis, *open, "缺少右括号");
    return inner;
}

Parser::Subtree Parser::ParseConstant()
{
    if (position < count && tokens[position]->GetKind() == TokenConstant) {
        Subtree leaf = TakeLeaf();
        leaf.node->SetDataType(GetConstantDataType(leaf.node->GetToken()->GetText()));
        return leaf;
    }
    return {};
}

Parser::Subtree Parser::ParseCall()
{
    if (position + 1 >= count || tokens[position]->GetKind() != TokenFunction ||
        tokens[position + 1]->GetLexedText() != OperatorSymbols::LeftParenthesis) {
        return {};
    }
    const int32_t nameIndex = position;
    const IToken* name = tokens[position];
    const IToken* open = tokens[position + 1];
    if (nesting >= MaxNesting) {
        ReportSyntaxError(name);
        return {};
    }
    ++position;
    std::vector<std::pair<int32_t, int32_t>> arguments;
    std::string error;
    if (!SplitArguments(arguments, error)) {
        // The token where the split stopped; at the end, the "(" left open.
        const IToken* at = position < count ? tokens[position] : open;
        StageLog(store).ReportAt(MessageRow::EmptyArgument, tokens[std::min(position, count) - 1]->GetRowNo(),
                                 at->GetPos(), error);
        return {};
    }
    Subtree call{MakeNode(nameIndex), 1};
    for (const auto& [first, end] : arguments) {
        // For f ( a And b ), with f at index 0, the ranges are 2 to 3 and 4 to 5, ends excluded;
        // the second parser starts at sourceOffset + 4 and so nulls the right slot. The nesting is
        // carried on, since a fresh count would leave nested calls unbounded.
        Parser argumentParser(store, nesting + 1, source, sourceOffset + static_cast<std::size_t>(first));
        Subtree parsed = argumentParser.ParseTokens(std::vector<IToken*>(tokens.begin() + first, tokens.begin() + end));
        AttachChild(call.node.get(), std::move(parsed.node));
        call.height = std::max(call.height, 1 + parsed.height);
        if (HasError() || argumentParser.refused || call.height > MaxTreeHeight) {
            if (call.height > MaxTreeHeight) {
                ReportTooTall(name);
            }
            // Each argument parser has its own flag, handed up here so that the callers stop as
            // well.
            refused = refused || argumentParser.refused;
            return {};
        }
    }
    return call;
}

Parser::Subtree Parser::ParseNamedValue()
{
    if (position < count && tokens[position]->GetKind() == TokenNamedValue) {
        return TakeLeaf();
    }
    return {};
}

// Starts with position on the left parenthesis and, on success, leaves it just after the matching
// right one. Separators count only at depth 1: in f(a And g(b And c)) the inner one lies at depth
// 2, so f gets two arguments.
bool Parser::SplitArguments(std::vector<std::pair<int32_t, int32_t>>& arguments, std::string& error)
{
    error.clear();
    ++position;
    int32_t first = position;
    int32_t depth = 1;
    for (; position < count; ++position) {
        if (IsOperatorAt(position, OperatorSymbols::LeftParenthesis)) {
            ++depth;
        } else if (IsOperatorAt(position, OperatorSymbols::RightParenthesis)) {
            if (--depth == 0) {
                // f() is a call without arguments, but nothing between a separator and the closing
                // parenthesis is an error.
                const bool empty = first == position;
                if (empty && !arguments.empty()) {
                    error = "空参数";
                    return false;
                }
                if (!empty) {
                    arguments.emplace_back(first, position);
                }
                ++position;
                return true;
            }
        } else if (depth == 1 && IsOperatorAt(position, OperatorSymbols::And)) {
            if (first == position) {
                error = "空参数";
                return false;
            }
            arguments.emplace_back(first, position);
            first = position + 1;
        }
    }
    error = std::string(OperatorSymbols::LeftParenthesis) + "多了";
    return false;
}

bool Parser::IsOperatorAt(int32_t index, const char* text) const
{
    return index >= 0 && index < count && tokens[index]->GetKind() == TokenOperator && tokens[index]->GetText() == text;
}

// The log is reached through the store, so an error that did not come from this parser can end the
// parse too; refused ends it whatever the log holds.
bool Parser::HasError() const { return refused || StageLog(store).HasError(); }

void Parser::ReportSyntaxError(const IToken* token)
{
    refused = true;
    StageLog(store).ReportAt(MessageRow::SyntaxError, *token,
                             "第{" + std::to_string(token->GetPos()) + "}个字符附近有语法错误");
}

void Parser::ReportTooTall(const IToken* token)
{
    refused = true;
    StageLog(store).ReportAt(MessageRow::CompilerLimit, *token,
                             "第{" + std::to_string(token->GetPos()) + "}个字符附近：语句的运算层数超出上限{" +
                                 std::to_string(MaxTreeHeight) +
                                 "}（以同一运算符相连的动作或条件各占一层），无法编译！",
                             {{"tokenValue", token->GetText()}});
}

IParser* newParser(IData* store) { return new Parser(store); }
