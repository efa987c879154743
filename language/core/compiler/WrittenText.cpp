/*
 * Holds a statement in two wide forms, as written and as read, whose positions agree, so that
 * bounds found in one can be cut from the other. ConditionPart looks for the bounds in the read
 * form, where marks are ASCII, and Slice cuts them from the written form.
 */
#include "compiler/WrittenText.h"

#include <algorithm>
#include <cwctype>

#include "compiler/QuotedTextLength.h"
#include "model/IToken.h"
#include "model/SharedConstants.h"

#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"
#include "store/Data.h"

std::optional<WrittenText> WrittenText::Of(IData* store, int32_t no)
{
    const auto* data = dynamic_cast<const Data*>(store);
    const std::string* text = data == nullptr ? nullptr : data->GetWrittenStatement(no);
    if (text == nullptr) {
        return std::nullopt;
    }
    return WrittenText(*text);
}

WrittenText::WrittenText(const std::string& text)
    : written(GlobalCommonMethod->StringToWString(text)),
      read(GlobalCommonMethod->StringToWString(HalfWidthOutsideTexts(text, *GlobalCommonMethod)))
{
    // Each mark folds to one character; anything else leaves no mapping.
    if (read.size() != written.size()) {
        read = written;
    }
}

std::string WrittenText::Slice(std::size_t from, std::size_t to) const
{
    to = std::min(to, written.size());
    // The bounds are compared first because substr throws when its start lies past the end.
    return from >= to ? std::string() : GlobalCommonMethod->WStringToString(written.substr(from, to - from));
}

std::optional<WrittenText::Part> WrittenText::ConditionPart(const std::vector<const IToken*>& tokens) const
{
    // The text's size stands for "no token placed yet" and is tested after the loop.
    std::size_t from = read.size();
    std::size_t to = 0;
    for (const IToken* token : tokens) {
        if (token->GetPos() < 0 || static_cast<std::size_t>(token->GetPos()) >= read.size()) {
            continue;
        }
        const auto pos = static_cast<std::size_t>(token->GetPos());
        from = std::min(from, pos);
        const std::wstring lexed = GlobalCommonMethod->StringToWString(token->GetLexedText());
        // A token whose lexed text does not stand at its place, as after a rewrite, moves only the
        // start; its length says nothing about where the written word ends.
        if (!lexed.empty() && read.compare(pos, lexed.size(), lexed) == 0) {
            to = std::max(to, pos + lexed.size());
        }
    }
    if (from == read.size()) {
        return std::nullopt;
    }
    // A token cut after a blank begins at the blank.
    while (from + 1 < read.size() && std::iswspace(read[from])) {
        ++from;
    }
    const auto separates = [](wchar_t c) {
        return c == static_cast<wchar_t>(OperatorSymbols::And[0]) ||
               c == static_cast<wchar_t>(OperatorSymbols::Or[0]) ||
               c == static_cast<wchar_t>(OperatorSymbols::Condition[0]);
    };
    // The scan begins at the part's start, not at `to`, so that brackets opened inside the part
    // are counted.
    int depth = 0;
    std::size_t at = from;
    while (at < read.size()) {
        const std::size_t text = QuotedTextLength(read, at);
        if (text > 0) {
            at += text;
            continue;
        }
        const wchar_t c = read[at];
        if (c == static_cast<wchar_t>(OperatorSymbols::LeftParenthesis[0])) {
            ++depth;
        } else if (c == static_cast<wchar_t>(OperatorSymbols::RightParenthesis[0])) {
            // Past the last token, a bracket that closes nothing opened in the part belongs to the
            // text around it: in "(a>1)+b" the part from "a" ends before ")". One before `to` is
            // passed over and takes the depth below zero, which is why the separator test accepts
            // any depth up to 0.
            if (depth == 0 && at >= to) {
                break;
            }
            --depth;
        } else if (depth <= 0 && at >= to && separates(c)) {
            break;
        }
        ++at;
    }
    std::string part = Slice(from, at);
    GlobalCommonMethod->Trim(part);
    return Part{from, part};
}
