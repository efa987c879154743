#pragma once

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "Messages.h"
#include "compiler/Parser.h"
#include "compiler/SyntaxTreeNode.h"
#include "model/OperatorData.h"
#include "model/Token.h"
#include "store/Data.h"

// Token lists built by hand, and the trees the parser makes of them, for the
// stages after the lexer.
namespace hand {

// Number of GBK characters in a narrow text.
inline int32_t CharCount(const std::string& text)
{
    int32_t count = 0;
    for (std::size_t at = 0; at < text.size(); ++count) {
        const auto byte = static_cast<unsigned char>(text[at]);
        at += (byte >= 0x81 && byte <= 0xFE && at + 1 < text.size()) ? 2 : 1;
    }
    return count;
}

// The tokens of a statement written with a blank between tokens, as the
// lexer would cut the same text without the blanks: each token's position is
// where it starts in that text, its row and logic number `row`. Kinds:
// operator symbols 3, the names in `functions` 4, texts that begin with a
// digit, '-' or '"' 2, texts that begin with '?' 255 (the '?' dropped), any
// other 1.
class TokenList {
public:
    explicit TokenList(const std::string& spaced, std::vector<std::string> functions = {"f", "g"}, int32_t row = 1)
    {
        int32_t pos = 0;
        std::size_t start = 0;
        while (start < spaced.size()) {
            std::size_t end = spaced.find(' ', start);
            if (end == std::string::npos) {
                end = spaced.size();
            }
            std::string text = spaced.substr(start, end - start);
            start = end + 1;
            if (text.empty()) {
                continue;
            }
            int32_t kind = TokenNamedValue;
            if (FindOperator(text)) {
                kind = TokenOperator;
            } else if (std::find(functions.begin(), functions.end(), text) != functions.end()) {
                kind = TokenFunction;
            } else if (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '"') {
                kind = TokenConstant;
            } else if (text[0] == '?') {
                text.erase(0, 1);
                kind = TokenUnknown;
            }
            tokens.push_back(new Token(text, pos, row, row, kind));
            pos += CharCount(text);
        }
    }
    ~TokenList() { DeleteEach(tokens); }
    TokenList(const TokenList&) = delete;
    TokenList& operator=(const TokenList&) = delete;

    std::vector<IToken*> tokens;
};

struct Deleter {
    void operator()(ISyntaxTreeNode* node) const { delete node; }
};
using Tree = std::unique_ptr<ISyntaxTreeNode, Deleter>;

// The tree of a spaced statement, parsed on the store.
inline Tree Parse(IData* store, const std::string& spaced)
{
    TokenList list(spaced);
    Parser parser(store);
    return Tree(parser.Parse(list.tokens));
}

// A store whose log keeps its messages off the console.
class QuietStore : public Data {
public:
    QuietStore() { GetLanguageDebug()->SetOutputCallback(nullptr); }

    const std::vector<CompileMessageInfo>& Errors() { return MessagesAt(*GetLanguageDebug(), ErrorLevel); }
};

}  // namespace hand
