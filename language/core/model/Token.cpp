/*
 * Keeps a lexed word, its position and its numbers, and serves its text from one of two strings.
 * GetText falls back to the lexed text until SetText stores a separate one, so the lexed text
 * stays as constructed. Clone and the copy constructor duplicate that separate string, so changing
 * a copy leaves the original alone.
 */
#include "model/Token.h"

#include "model/GlobalServices.h"

Token::Token() = default;

Token::Token(const std::string& text, int32_t pos, int32_t rowNo, int32_t logicNo, int32_t kind)
    : lexedText(text), rowNo(rowNo), pos(pos), logicNo(logicNo), kind(kind)
{
    GlobalCommonMethod->Trim(lexedText);
}

Token::Token(const Token& other)
    : lexedText(other.lexedText), rowNo(other.rowNo), pos(other.pos), logicNo(other.logicNo), kind(other.kind),
      text(other.text ? std::make_unique<std::string>(*other.text) : nullptr)
{}

const std::string& Token::GetLexedText() const { return lexedText; }

const std::string& Token::GetText() const { return text ? *text : lexedText; }

int32_t Token::GetRowNo() const { return rowNo; }

int32_t Token::GetLogicNo() const { return logicNo; }

int32_t Token::GetPos() const { return pos; }

int32_t Token::GetKind() const { return kind; }

void Token::SetText(const std::string& text)
{
    // A reference taken from GetText before the first call still shows the lexed text afterwards.
    if (this->text) {
        *this->text = text;
    } else {
        this->text = std::make_unique<std::string>(text);
    }
}

void Token::SetKind(int32_t kind) { this->kind = kind; }

void Token::SetLogicNo(int32_t logicNo) { this->logicNo = logicNo; }

IToken* Token::Clone() const { return new Token(*this); }

IToken* newToken(const std::string& text, int32_t pos, int32_t rowNo, int32_t logicNo, int32_t kind)
{
    return new Token(text, pos, rowNo, logicNo, kind);
}
