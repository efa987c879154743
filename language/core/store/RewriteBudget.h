#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "RegexLimit.h"

class IToken;
class StageLog;

// What the rewrites of one statement of the list may write, together: every
// text that takes a word's place (a macro's value, a user element's
// description, a device or light phrase, a delay folded into a Delay call)
// and every delayed statement read as code, also one that a constant holds,
// counted in characters. The rewrites of a statement that is written again
// and again (a word that comes back through a delay, descriptions that name
// the next one twice) pass the bound after a few steps and are refused then,
// before they are made.
class RewriteBudget {
public:
    // Eight statements of the longest text.
    static constexpr std::size_t MaxCharacters = 8 * kMaxRegexInputLength;

    // Charges `text`, which a rewrite is about to put at the token, to the
    // token's statement (its logic number: a statement that a macro or the
    // plug-in adds has a budget of its own, a delayed statement shares the
    // budget of the statement that holds it). False once that statement's
    // rewrites together would write more than MaxCharacters: reported the
    // first time, at the token's row and place (message 10001, naming the
    // row and `word`, the word that grows).
    bool Charge(const StageLog& log, const IToken& at, const std::string& word, const std::string& text);

private:
    std::map<int32_t, std::size_t> written;
    std::set<int32_t> refused;
};
