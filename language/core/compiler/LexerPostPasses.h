#pragma once

#include <cstddef>
#include <map>

#include "compiler/ILexer.h"

class Lexer;

// The passes that mend one statement's token list right after the cut, in
// the order Lexer::PostProcess runs them. They work in place; a token taken
// out of the list is deleted. The passes that report use the lexer's store.

// Takes out every token whose lexed text is empty.
void DropEmptyTokens(TokenList& tokens);
// Reports (5200) the first quote left alone: the cut keeps every quoted text
// whole, so a quote of its own has no partner.
void ReportUnmatchedQuote(Lexer& lexer, const TokenList& tokens);
// Takes out tokens with an empty current text, and the last token when it
// ends with the terminator '!'.
void DropTrailingTerminator(TokenList& tokens);
// Joins a word with the parenthesised group that follows it, unless the word
// is an operator or a function name.
void MergeCallGroups(Lexer& lexer, TokenList& tokens);
// Reports the first '!' left in the list (5201).
void CheckTerminators(Lexer& lexer, TokenList& tokens);

// Token i is exactly '"' and does not follow a token that ends with a
// backslash (an escaped quote).
bool IsQuoteAt(const TokenList& tokens, std::size_t i);

// Index of a range's first token to the index of its last; ranges never
// overlap.
using TokenRanges = std::map<std::size_t, std::size_t>;
// Replaces each range by one new token: the current texts joined, the place
// and numbers of the range's first token, the kind of the joined text.
void MergeTokenRanges(const Lexer& lexer, TokenList& tokens, const TokenRanges& ranges);
