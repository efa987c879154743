#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Export.h"
#include "compiler/IParser.h"

class IData;

// Operator-priority parser over the operator table: "@" binds loosest, then
// ":", "+", ";", ",", the equalities and last the comparisons, all
// left-associative, over words, constants, named values, parenthesised
// expressions and function calls.
//
// The grammar is recursive, but the parser keeps its pending steps on an
// explicit stack instead of the call stack, so that deeply nested
// parentheses and calls cannot overflow the stack.
class Parser : public IParser {
public:
    // The store gives the message log; a store without one (or none) gets
    // no messages.
    explicit Parser(IData* data);

    ISyntaxTreeNode* Parse(const std::vector<IToken*>& tokens) override;

private:
    struct Frame;
    enum class Step;

    // Runs the pending steps until the stack is empty; the answer is the
    // node the bottom step produced.
    ISyntaxTreeNode* Run(std::vector<Frame>& stack);
    // One step of a level or of the primary chain; each either pushes the
    // step it waits for or pops itself, leaving its node in `result`.
    void ParseLevel(std::vector<Frame>& stack, ISyntaxTreeNode*& result);
    void ContinueLevel(std::vector<Frame>& stack, ISyntaxTreeNode*& result);
    void ParsePrimary(std::vector<Frame>& stack, ISyntaxTreeNode*& result);
    void ParseGroup(std::vector<Frame>& stack, ISyntaxTreeNode*& result);
    void ParseCall(std::vector<Frame>& stack, ISyntaxTreeNode*& result);

    ISyntaxTreeNode* ParseOther();
    ISyntaxTreeNode* ParseConstant();
    ISyntaxTreeNode* ParseNamedValue();
    // From the "(" after a function name: the argument lists as index ranges
    // [first, last) into the tokens; on failure the error text is set and the
    // position stays where the split stopped.
    bool SplitArguments(std::vector<std::pair<int32_t, int32_t>>& arguments, std::string& error);
    // The token at index exists, is an operator and its current text is text.
    bool IsOperatorAt(int32_t index, const char* text) const;

    bool HasError() const;
    void Report(int index, IToken* token, int32_t pos, const std::string& text, int level);
    // The token at the position, the last one when the position is at the end.
    IToken* TokenAtOrLast() const;
    ISyntaxTreeNode* MakeNode() const;

    // Index of the next token to read.
    int32_t position = 0;
    // End of the tokens being parsed: the list's size, or the end of the
    // argument list being parsed.
    int32_t count = 0;
    std::vector<IToken*> tokens;
    IData* data;
};

// Parses the lexer's token lists in order and appends one tree per statement
// to trees, logging each tree's infix form as a debug line. A statement
// without tokens (a blank text, or a lone "!") is skipped; a statement that
// fails to parse ends the loop. Returns false when it ended that way.
bool ParseStatements(IData* data, const std::vector<std::vector<IToken*>>& tokenLists,
                     std::vector<ISyntaxTreeNode*>& trees);

// A parser on the store; the caller owns it.
RULE_EXPORT IParser* newParser(IData* data);
