#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "compiler/SemanticGenerator.h"

class BasicObject;
class IData;
class IToken;
class Lexer;
class Parser;
class SyntaxChecker;
class SyntaxTreeVistor;

namespace LanguageV3 {

// Rewrites a delay phrase, "延时" duration "后" followed by a first argument
// and the delayed statement as a quoted text ("延时10秒后(1,\"a>1@b=2\")"),
// into the machine's call "Delay(first,seconds,condition,true action,false
// action)", the last three quoted. The delayed statement is lexed, parsed
// and checked here, so that its faults are reported at the phrase.
class DelaySemanticAnalyzer : public Language::ReparsedSemanticGenerator {
public:
    explicit DelaySemanticAnalyzer(IData* store);
    ~DelaySemanticAnalyzer() override;
    DelaySemanticAnalyzer(const DelaySemanticAnalyzer&) = delete;
    DelaySemanticAnalyzer& operator=(const DelaySemanticAnalyzer&) = delete;

    bool Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>* statements) override;

    // The seconds of a duration: number-and-unit pairs in the order hours,
    // minutes, seconds, any of them left out, summed ("1小时30秒" is 3630);
    // a number is written or a named constant whose literal is one. A
    // seconds count may have a fraction, which is dropped; a count of hours
    // or minutes may have one that makes whole seconds ("1.5小时" is 5400).
    // Anything else (no unit, an unknown unit, a unit twice or out of order,
    // text left over, a fraction that is no whole seconds, a sum beyond 32
    // bits), and more than 24 hours given with another unit, is reported at
    // the token, naming the word or the duration; 0 then.
    uint32_t ParseDuration(const std::string& duration, const std::string& word, const IToken& token);

private:
    // Splits the delayed statement into the infix texts of its condition,
    // true action and false action; false after a reported fault.
    bool SplitStatement(const std::string& statement, const IToken& token, std::string& condition,
                        std::string& trueAction, std::string& falseAction);

    // The end of the longest named constant's name at `at` that a unit from
    // `firstUnit` on follows, with the constant; `at` and no constant when
    // none does.
    std::size_t ConstantEnd(const std::wstring& text, std::size_t at, int firstUnit,
                            const BasicObject*& constant) const;

    IData* store;
    // Declared so that they go in this order: the visitor, the lexer, the
    // parser, the syntax checker.
    std::unique_ptr<SyntaxChecker> syntaxChecker;
    std::unique_ptr<Parser> parser;
    std::unique_ptr<Lexer> lexer;
    std::unique_ptr<SyntaxTreeVistor> visitor;
};

}  // namespace LanguageV3
