#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "RegexLimit.h"

class IToken;
class StageLog;

// What the rewrites of a project may write. Every text that takes a word's
// place (a macro's value, a user element's description, a device or light
// phrase, a delay folded into a Delay call) and every delayed statement read
// as code, also one that a constant holds, is charged in characters to the
// statement it stands in and to the whole project; a statement copied whole
// (an alternative of a condition split off into a statement of its own) is
// charged to the project. The rewrites of a statement that is written again
// and again (a word that comes back through a delay, descriptions that name
// the next one twice) pass the statement's bound after a few steps; the
// rewrites of many statements (a long macro called by many statements, wide
// phrases split into many alternatives) pass the project's bound. Either is
// refused then, before the text is made.
class RewriteBudget {
public:
    // The longest text that a user writes as one piece: a statement, a
    // macro's value, a user element's description (message 5300 beyond).
    // What rewrites make of it is bounded by the budgets below alone.
    static constexpr std::size_t MaxWrittenCharacters = 2048;
    static_assert(MaxWrittenCharacters <= kMaxRegexInputLength,
                  "each word of a written text fits what a regular expression may read");
    // The bound of one statement: eight statements of the longest text.
    static constexpr std::size_t MaxCharacters = 8 * MaxWrittenCharacters;
    // The bound of the project: each text a rewrite writes comes from the
    // project (a value, a description, the names of a table) and so does
    // every statement it copies, so what the rewrites write together grows
    // with the project's own text. A project whose every statement holds a
    // delay writes about its own length again, a wide phrase (every light of
    // a large home) in a few statements a few times it; sixteen times leaves
    // room for both, and a small project still has the room of 64 statements
    // that use their whole budget. A macro of hundreds of statements called
    // by hundreds, or alternatives split off statements that hold wide
    // phrases, pass it at once: they would write hundreds of times the
    // project, and the compile would take seconds and gigabytes first.
    static constexpr std::size_t ProjectTextFactor = 16;
    static constexpr std::size_t MinProjectCharacters = 64 * MaxCharacters;

    // Characters of a GBK text: one for each ASCII byte and each pair of a
    // lead byte and the byte after it.
    static std::size_t Characters(const std::string& text);

    // Characters of a project's JSON text (GBK) as its content holds them,
    // whatever the layout a host chose: the blanks between the parts of the
    // JSON (spaces, tabs, line breaks outside texts) count nothing, and an
    // escape inside a text (`\n`, `\"`, `\u4e2d`) counts as the one
    // character it stands for.
    static std::size_t ProjectCharacters(const std::string& projectText);

    // Sets the project's bound from its text (GBK, JSON), counted by
    // ProjectCharacters; without it the bound is MinProjectCharacters.
    void SetProjectText(const std::string& projectText);
    std::size_t ProjectBound() const { return projectBound; }

    // Charges `text`, which a rewrite is about to put at the token, to the
    // token's statement (its logic number: a statement that a macro or the
    // plug-in adds has a budget of its own, a delayed statement shares the
    // budget of the statement that holds it) and to the project. False once
    // that statement's rewrites together would write more than
    // MaxCharacters, or the project's more than its bound: reported the
    // first time, at the token's row and place (message 10001, naming the
    // row and `word`, the word that grows).
    bool Charge(const StageLog& log, const IToken& at, const std::string& word, const std::string& text);
    // Charges a copy of `characters` that a rewrite adds at the token (a
    // statement copied whole, named by `word`) to the project alone.
    bool ChargeCopy(const StageLog& log, const IToken& at, const std::string& word, std::size_t characters);

private:
    bool ChargeProject(const StageLog& log, const IToken& at, const std::string& word, std::size_t characters);

    std::size_t projectBound = MinProjectCharacters;
    std::size_t projectWritten = 0;
    bool projectRefused = false;
    std::map<int32_t, std::size_t> written;
    std::set<int32_t> refused;
};

// The text of message 5300 about a text the user wrote longer than
// RewriteBudget::MaxWrittenCharacters: `what` names it (a statement when
// empty), `characters` is its length. Inline: the plug-in words it too.
inline std::string WrittenTooLongText(const std::string& what, std::size_t characters)
{
    return (what.empty() ? std::string("语句") : what) + "过长（" + std::to_string(characters) + "个字符，上限" +
           std::to_string(RewriteBudget::MaxWrittenCharacters) + "个），无法进行词法分析！";
}
