#pragma once

#include <regex>
#include <string>

#include "model/ILanguageDebug.h"

// Results of CheckNameRule.
inline constexpr int NameRuleEmpty = 0;
inline constexpr int NameRuleBroken = 10;
inline constexpr int NameRulePassed = 200;

// The rule for the names of classes, attributes, objects, variables and
// functions: not empty, no operator symbol (searched with `operatorRegex`
// over the wide text, so a GBK trail byte is never taken for a symbol), no
// full-width mark that statements fold to ASCII, no number (hexadecimal included), no reserved word in any letter case.
// `label` says what the name is and `tableText` names its table; both start
// the failure text written to `message`. Reports nothing itself, except, when
// `warnAboutPoint` is set, a warning about a "." in the name.
int CheckNameRule(const std::string& name, const std::string& label, const std::string& tableText, std::string& message,
                  ILanguageDebug& log, const std::wregex& operatorRegex, bool warnAboutPoint);

// The message rows of one kind of name: for an empty name and for a name that
// breaks the rule.
struct NameRuleRows {
    int empty;
    int broken;
};

// CheckNameRule, reporting a refused name as an error with the rule's text
// and the keywords. The report gives the code of the name's row alone, so the
// message carries no code description.
bool PassesNameRule(const std::string& name, const std::string& label, const std::string& tableText,
                    const NameRuleRows& rows, const ILanguageDebug::KeywordMap& keywords, ILanguageDebug& log,
                    const std::wregex& operatorRegex, bool warnAboutPoint);

// What keeps a statement from writing a name of a table or a macro as it
// stands: a blank at an end, or a full-width mark that statements fold to
// ASCII. The text that says so after `named` (which names the name), or
// empty when a statement can write it.
std::string UnwritableNameFault(const std::string& name, const std::string& named);
