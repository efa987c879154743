#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class IData;
class IToken;

// A statement's text as the user wrote it, for messages that quote it. Its
// positions are those of the messages: wide characters from the first one
// after the blanks that begin the statement.
class WrittenText {
public:
    // The written text of statement `no`, when the store keeps one (a Data
    // from the front end on).
    static std::optional<WrittenText> Of(IData* store, int32_t no);

    explicit WrittenText(const std::string& written);

    // The text as the statement is read: full-width marks outside its
    // texts as ASCII, one character for one, so that its positions are the
    // written text's.
    const std::wstring& Read() const { return read; }
    // The written characters from `from` up to `to` (at most the end).
    std::string Slice(std::size_t from, std::size_t to) const;

    // A part of a condition, as written, and its position.
    struct Part {
        std::size_t pos;
        std::string text;
    };
    // The part of the condition that the tokens were cut from: from the
    // first token's place to the end of the last one that stands at its
    // place as written, and on to the next ",", "+" or "@" outside brackets
    // and texts (the tokens of a word that a rewrite replaced, a phrase or a
    // macro's call, stand at the word's place: the part is the word). None
    // when no token has a place in the text.
    std::optional<Part> ConditionPart(const std::vector<const IToken*>& tokens) const;

private:
    std::wstring written;
    std::wstring read;
};
