#pragma once

#include <cstdint>
#include <string>

// Token kinds, as the lexer classifies a trimmed text (first match wins in the
// order operator, function, constant, named value, unknown).
enum TokenKind : int32_t {
    TokenNamedValue = 1,  // full name of a named value or variable
    TokenConstant = 2,  // number or quoted text, or a value substituted later
    TokenOperator = 3,  // symbol of an operator-table row
    TokenFunction = 4,  // full name of a registered function
    TokenUnknown = 255,
};

// One lexical unit of a statement. The slot order is a contract with the
// separately built plug-in: never reorder, insert or remove operations.
class IToken {
public:
    virtual ~IToken() = default;

    // The text as cut and trimmed; never changes.
    virtual const std::string& GetLexedText() const = 0;
    // The text the later stages match, rewrite and emit.
    virtual const std::string& GetText() const = 0;
    // Number of the statement the token was cut from; the row of its messages.
    virtual int32_t GetRowNo() const = 0;
    // Number of the statement the token belongs to now.
    virtual int32_t GetLogicNo() const = 0;
    // Start in the statement text, in wide characters from 0.
    virtual int32_t GetPos() const = 0;
    virtual int32_t GetKind() const = 0;
    // Replaces the current text as given (no trimming).
    virtual void SetText(const std::string& text) = 0;
    virtual void SetKind(int32_t kind) = 0;
    virtual void SetLogicNo(int32_t logicNo) = 0;
    // A new token with every field copied; the caller owns it.
    virtual IToken* Clone() const = 0;
};
