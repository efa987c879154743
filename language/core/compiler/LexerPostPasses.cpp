/*
 * Mends the token list of one statement after the cut. PostProcess runs the passes in a fixed
 * order, and each one works on what the pass before it left: a closing '!' is gone before stray
 * marks are looked for, and a word and its bracket group are one token before macros are replaced.
 * The list owns its tokens, so a pass that takes one out deletes it, and a merge puts a new token
 * where the old ones stood. The checks only report and let the later passes run.
 */
#include "compiler/LexerPostPasses.h"

#include <algorithm>
#include <exception>

#include "compiler/Lexer.h"
#include "compiler/MacroReplacer.h"
#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "model/Token.h"
#include "store/IData.h"

namespace {

// Deletes and takes out every token for which `drop` holds.
template <typename Predicate>
void DropTokens(TokenList& tokens, Predicate drop)
{
    // The partition keeps the order of the kept tokens and leaves the dropped pointers intact
    // behind them, which the deletes below need; std::remove_if would leave unspecified values
    // there.
    const auto kept = std::stable_partition(tokens.begin(), tokens.end(),
                                            [&drop](IToken* token) { return !drop(token); });
    for (auto it = kept; it != tokens.end(); ++it) {
        delete *it;
    }
    tokens.erase(kept, tokens.end());
}

}  // namespace

void Lexer::PostProcess(TokenList& tokens, TokenLists* extraLists)
{
    try {
        DropEmptyTokens(tokens);
        ReportUnmatchedQuote(*this, tokens);
        DropTrailingTerminator(tokens);
        MergeCallGroups(*this, tokens);
        CheckTerminators(*this, tokens);
        if (extraLists) {
            // Built at the first statement that allows macros and kept afterwards, so the macro
            // table is read once and the numbers given to generated statements go on from one
            // statement to the next.
            if (!macroReplacer) {
                macroReplacer = std::make_unique<MacroReplacer>(store, *this);
            }
            macroReplacer->Replace(tokens, *extraLists);
        }
    } catch (const std::exception& error) {
        // The passes after the one that threw do not run for this statement.
        ReportException(error);
    }
}

void DropEmptyTokens(TokenList& tokens)
{
    DropTokens(tokens, [](IToken* token) { return token->GetLexedText().empty(); });
}

bool IsQuoteAt(const TokenList& tokens, std::size_t i)
{
    // EndsWith walks GBK characters: the trail byte of 誠 (D5 5C) is no
    // backslash.
    return tokens[i]->GetText() == OperatorSymbols::Quote &&
           (i == 0 || !GlobalCommonMethod->EndsWith(tokens[i - 1]->GetText(), "\\"));
}

void ReportUnmatchedQuote(Lexer& lexer, const TokenList& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!IsQuoteAt(tokens, i)) {
            continue;
        }
        const int32_t pos = tokens[i]->GetPos();
        std::string text = GlobalCommonMethod->Format("位置{%d}找不到匹配的双引号!", pos);
        // The quote meant to end the text may stand after a backslash.
        for (std::size_t k = i + 1; k < tokens.size(); ++k) {
            if (tokens[k]->GetText() == OperatorSymbols::Quote) {
                text += GlobalCommonMethod->Format(
                    "（位置{%d}的双引号前有反斜杠，是文本中的字符：文本不能以反斜杠结尾）", tokens[k]->GetPos());
                break;
            }
        }
        // One report per statement is enough: the first lone quote ends the search.
        lexer.Log().ReportAt(MessageRow::UnmatchedQuote, *tokens[i], text);
        return;
    }
}

void DropTrailingTerminator(TokenList& tokens)
{
    // The last token is fixed before anything is dropped, so at most one terminator goes. Of two
    // separate '!' tokens at the end the first stays, and CheckTerminators reports it.
    const IToken* last = tokens.empty() ? nullptr : tokens.back();
    DropTokens(tokens, [last](IToken* token) {
        return token->GetText().empty() ||
               (token == last && GlobalCommonMethod->EndsWith(token->GetText(), OperatorSymbols::Terminator));
    });
}

void MergeCallGroups(Lexer& lexer, TokenList& tokens)
{
    // For the tokens f ( a ( b ) ) the scan starts at index 1 with one bracket open, counts a
    // second at 3, and has closed both at 6, so the range is 0 to 6.
    TokenRanges ranges;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const int32_t before = tokens[i - 1]->GetKind();
        if (tokens[i]->GetText() != OperatorSymbols::LeftParenthesis || before == TokenOperator ||
            before == TokenFunction) {
            continue;
        }
        std::size_t opened = 1;
        std::size_t closed = 0;
        std::size_t j = i + 1;
        for (; j < tokens.size(); ++j) {
            const std::string& text = tokens[j]->GetText();
            if (text == OperatorSymbols::RightParenthesis) {
                ++closed;
            } else if (text == OperatorSymbols::LeftParenthesis) {
                ++opened;
            }
            if (closed == opened) {
                break;
            }
        }
        // A group that never closes ends the search; the ranges found before it are still merged.
        if (j >= tokens.size()) {
            break;
        }
        ranges[i - 1] = j;
        // The inner brackets belong to this range, so the scan goes on behind its end.
        i = j;
    }
    if (!ranges.empty()) {
        MergeTokenRanges(lexer, tokens, ranges);
    }
}

void CheckTerminators(Lexer& lexer, TokenList& tokens)
{
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const IToken& token = *tokens[i];
        if (token.GetLexedText() != OperatorSymbols::Terminator) {
            continue;
        }
        // A word no table knows, right before the mark, is most likely a
        // text the user meant to end in "!" and wrote without its quotes.
        const IToken* before = i == 0 ? nullptr : tokens[i - 1];
        // A joined call ends with ')' and may be of unknown kind too; it gets the general message
        // below instead.
        if (before != nullptr && before->GetKind() == TokenUnknown &&
            !GlobalCommonMethod->EndsWith(before->GetLexedText(), OperatorSymbols::RightParenthesis)) {
            const std::string& word = before->GetLexedText();
            lexer.Log().ReportAt(MessageRow::IllegalOperator, token,
                                 "位置{" + std::to_string(token.GetPos()) + "}的感叹号前的{" + word +
                                     "}不在双引号中：文本须连同其感叹号写在双引号中",
                                 {{"tokenValue", word}});
            return;
        }
        lexer.Log().ReportAt(MessageRow::IllegalOperator, token,
                             GlobalCommonMethod->Format("位置{%d}出现非法操作符{!}", token.GetPos()));
        return;
    }
}

void MergeTokenRanges(const Lexer& lexer, TokenList& tokens, const TokenRanges& ranges)
{
    TokenList merged;
    merged.reserve(tokens.size());
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const auto range = ranges.find(i);
        if (range == ranges.end()) {
            merged.push_back(tokens[i]);
            continue;
        }
        const std::size_t last = std::min(range->second, tokens.size() - 1);
        std::string joined;
        for (std::size_t k = i; k <= last; ++k) {
            joined += tokens[k]->GetText();
        }
        const IToken* head = tokens[i];
        // The new token takes its place and numbers from the head, so it must be built before the
        // loop below deletes the head.
        IToken* token = new Token(joined, head->GetPos(), head->GetRowNo(), head->GetLogicNo(),
                                  lexer.GetTokenKind(joined));
        for (std::size_t k = i; k <= last; ++k) {
            delete tokens[k];
            tokens[k] = nullptr;
        }
        merged.push_back(token);
        i = last;
    }
    tokens.swap(merged);
}
