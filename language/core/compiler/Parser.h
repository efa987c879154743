#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Export.h"
#include "compiler/IParser.h"

class COperator;
class IData;

// Operator-priority parser over the operator table: "@" binds loosest, then
// ":", "+", ";", ",", the equalities and last the comparisons, all
// left-associative, over words, parenthesised expressions, constants,
// function calls and named values.
class Parser : public IParser {
public:
    // The store gives the message log; without a store or log nothing is
    // reported.
    explicit Parser(IData* store);

    ISyntaxTreeNode* Parse(const std::vector<IToken*>& tokens) override;
    // As Parse, but the tree takes the tokens it holds out of the list, whose
    // entries become null, instead of copies of them; the caller deletes
    // what is left in the list, also after a failed parse.
    ISyntaxTreeNode* ParseTaking(std::vector<IToken*>& tokens);

    // Statements nested deeper than this in parentheses and calls are
    // refused as syntax errors (message 5300).
    static constexpr int32_t MaxNesting = 256;
    // Statements whose tree would be taller than this are refused (message
    // 10001, naming the limit): every later stage walks the trees
    // recursively, and a list of actions or of conditions joined by one
    // operator is a tree as tall as the list is long. A rewrite writes at
    // most 16,384 characters into a statement, and an action takes four at
    // the least (`a=1;`), so the tallest list of actions the rewrites can
    // write fits; a tree this tall takes about half of an 8 MB stack in a
    // Debug build under AddressSanitizer, and far less in a Release build.
    static constexpr int32_t MaxTreeHeight = 4096;

private:
    // A parsed node, owned until it hangs below its parent, with the height
    // of its subtree (a leaf has height 1).
    struct Subtree {
        std::unique_ptr<ISyntaxTreeNode> node;
        int32_t height = 0;
    };

    // A parser for the arguments of a call, `nesting` groups and calls deep,
    // taking its tokens as the parser of the call does.
    Parser(IData* store, int32_t nesting, std::vector<IToken*>* source, std::size_t sourceOffset);

    Subtree ParseTokens(const std::vector<IToken*>& list);
    // Operators of priority `level` over the operands of the next level; the
    // primaries at level 8.
    Subtree ParseLevel(int32_t level);
    // Tries, in order, a word, a group, a constant, a call and a named value.
    Subtree ParsePrimary();
    Subtree ParseOther();
    Subtree ParseGroup();
    Subtree ParseConstant();
    Subtree ParseCall();
    Subtree ParseNamedValue();
    // Both at the "(" after a function name: the first and the end index of
    // each argument's tokens, or false with the error text set and the
    // position where the split stopped.
    bool SplitArguments(std::vector<std::pair<int32_t, int32_t>>& arguments, std::string& error);
    // The token at index exists, is an operator and its current text is text.
    bool IsOperatorAt(int32_t index, const char* text) const;

    bool HasError() const;
    // Message 5300 at the token's character position; the parse is
    // abandoned also when there is no log to hold the message.
    void ReportSyntaxError(const IToken* token);
    // Message 10001 at the token whose node passes MaxTreeHeight, naming
    // the limit; the parse is abandoned as by ReportSyntaxError.
    void ReportTooTall(const IToken* token);
    // A leaf for the token at the position, which then advances.
    Subtree TakeLeaf();
    // A node without children for the token at the index: the token itself
    // when the tree takes the tokens, a copy otherwise.
    std::unique_ptr<ISyntaxTreeNode> MakeNode(int32_t index);

    // Index of the next token to read.
    int32_t position = 0;
    // Number of tokens of the list being parsed.
    int32_t count = 0;
    // The list being parsed; the tokens stay the caller's until taken.
    std::vector<IToken*> tokens;
    // When the tree takes the tokens: the caller's list, whose entries of
    // taken tokens become null, and the index in it of the first token of
    // the list being parsed. Null when the tree holds copies.
    std::vector<IToken*>* source = nullptr;
    std::size_t sourceOffset = 0;
    // The operator row of each operator token of the list, null elsewhere:
    // every priority level asks for the row of the token that follows it.
    std::vector<const COperator*> operatorRows;
    IData* store;
    // Groups and calls open around the token at the position.
    int32_t nesting = 0;
    bool refused = false;
};

// A parser on the store; the caller owns it.
RULE_EXPORT IParser* newParser(IData* store);
