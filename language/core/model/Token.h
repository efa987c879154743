#pragma once

#include <memory>
#include <vector>

#include "Export.h"
#include "model/IToken.h"

class Token : public IToken {
public:
    // Empty texts, row, position and logic number -1, kind unknown.
    Token();
    // Both texts become the text without its leading and trailing blanks.
    Token(const std::string& text, int32_t pos, int32_t rowNo, int32_t logicNo, int32_t kind = TokenUnknown);
    Token(const Token& other);
    Token& operator=(const Token&) = delete;

    const std::string& GetLexedText() const override;
    const std::string& GetText() const override;
    int32_t GetRowNo() const override;
    int32_t GetLogicNo() const override;
    int32_t GetPos() const override;
    int32_t GetKind() const override;
    void SetText(const std::string& text) override;
    void SetKind(int32_t kind) override;
    void SetLogicNo(int32_t logicNo) override;
    IToken* Clone() const override;

private:
    std::string lexedText;
    int32_t rowNo = -1;
    int32_t pos = -1;
    int32_t logicNo = -1;
    int32_t kind = TokenUnknown;
    // Made only once the text departs from the lexed text, which stands for
    // it until then: most tokens keep one copy of their text, and a pointer
    // is a quarter of the size of a string beside it.
    std::unique_ptr<std::string> text;
};

// A token made as Token(text, pos, rowNo, logicNo, kind); the caller owns it.
RULE_EXPORT IToken* newToken(const std::string& text, int32_t pos, int32_t rowNo, int32_t logicNo, int32_t kind);
