#include "compiler/DelaySemanticAnalyzer.h"

#include <cwctype>
#include <limits>

#include "compiler/DelayPatterns.h"
#include "compiler/DelayTextQuotes.h"
#include "compiler/Lexer.h"
#include "compiler/NamedConstant.h"
#include "compiler/NodeQueries.h"
#include "compiler/ParseTokenText.h"
#include "compiler/Parser.h"
#include "compiler/QuotedTextLength.h"
#include "compiler/SyntaxChecker.h"
#include "compiler/SyntaxTreeVistor.h"
#include "compiler/WidePattern.h"
#include "model/BasicObject.h"
#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/MessageCodeTable.h"
#include "model/SharedConstants.h"
#include "model/Token.h"
#include "store/IData.h"
#include "store/StageLog.h"

using namespace OperatorSymbols;

namespace {

std::string Narrow(const std::wstring& text) { return GlobalCommonMethod->WStringToString(text); }

std::wstring Wide(const std::string& text) { return GlobalCommonMethod->StringToWString(text); }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

bool IsLatinLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

std::size_t SkipBlanks(const std::wstring& text, std::size_t at)
{
    while (at < text.size() && std::iswspace(text[at])) {
        ++at;
    }
    return at;
}

std::size_t SkipDigits(const std::wstring& text, std::size_t at)
{
    while (at < text.size() && IsDigit(text[at])) {
        ++at;
    }
    return at;
}

std::wstring Trimmed(const std::wstring& text)
{
    const std::size_t first = SkipBlanks(text, 0);
    std::size_t last = text.size();
    while (last > first && std::iswspace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

// The end of the number written at `at`: digits, and a point followed by
// digits; `at` itself when no digit stands there.
std::size_t NumberEnd(const std::wstring& text, std::size_t at)
{
    const std::size_t end = SkipDigits(text, at);
    if (end > at && end + 1 < text.size() && text[end] == L'.' && IsDigit(text[end + 1])) {
        return SkipDigits(text, end + 1);
    }
    return end;
}

// The seconds that the digits after the point of a count of `unitSeconds`
// make, when they make whole seconds.
bool FractionSeconds(const std::wstring& digits, uint32_t unitSeconds, uint64_t& seconds)
{
    std::wstring significant = digits;
    while (!significant.empty() && significant.back() == L'0') {
        significant.pop_back();
    }
    // A fraction of more digits never makes whole seconds of an hour: its
    // last digit is neither 0 nor met by a power of ten that divides 3600.
    constexpr std::size_t MaxDigits = 9;
    if (significant.size() > MaxDigits) {
        return false;
    }
    uint64_t value = 0;
    uint64_t scale = 1;
    for (const wchar_t digit : significant) {
        value = value * 10 + static_cast<uint64_t>(digit - L'0');
        scale *= 10;
    }
    if (value * unitSeconds % scale != 0) {
        return false;
    }
    seconds = value * unitSeconds / scale;
    return true;
}

// The units of a duration in the order they must be written.
enum DurationUnit { Hours, Minutes, Seconds, UnitCount };

const WidePattern& UnitPattern(int unit)
{
    static const WidePattern hour(HourUnitPattern());
    static const WidePattern minute(MinuteUnitPattern());
    static const WidePattern second(SecondUnitPattern());
    static const WidePattern* const patterns[UnitCount] = {&hour, &minute, &second};
    return *patterns[unit];
}

// The place of the first unit, from `firstUnit` on, that starts at `at` and
// the length of its word; UnitCount when none does.
int UnitAt(const std::wstring& text, std::size_t at, int firstUnit, std::size_t& length)
{
    int unit = firstUnit;
    while (unit < UnitCount && (length = UnitPattern(unit).MatchLengthAt(text, at)) == 0) {
        ++unit;
    }
    return unit;
}

constexpr uint32_t UnitSeconds[UnitCount] = {3600, 60, 1};
// More hours than these, given with another unit, are not a time of day.
constexpr uint32_t MaxHoursWithOtherUnits = 24;

}  // namespace

namespace LanguageV3 {

DelaySemanticAnalyzer::DelaySemanticAnalyzer(IData* store)
    : store(store), syntaxChecker(std::make_unique<SyntaxChecker>(store)), parser(std::make_unique<Parser>(store)),
      lexer(std::make_unique<Lexer>(store)), visitor(std::make_unique<SyntaxTreeVistor>(store))
{
    lexer->logTokens = false;
}

DelaySemanticAnalyzer::~DelaySemanticAnalyzer() = default;

bool DelaySemanticAnalyzer::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    if (node == nullptr || node->GetToken()->GetKind() == TokenConstant) {
        return false;
    }
    IToken* token = node->GetToken();
    const std::string word = token->GetText();
    // "取消延时(...)" is the cancel generator's.
    if (GlobalCommonMethod->StartsWith(word, CancelDelayWord)) {
        return false;
    }
    const std::wstring wide = Wide(word);
    // A phrase inside a text of the word (a call of an unknown function, say)
    // is part of that text.
    const std::wstring outsideTexts = WithTextsMasked(wide);
    std::size_t start = 0;
    std::size_t length = 0;
    if (!FindDelayPhrase(outsideTexts, start, length)) {
        return false;
    }
    const std::wstring phrase = outsideTexts.substr(start, length);
    // Only the phrase itself goes: a statement that repeats its text keeps it.
    std::wstring rest = wide;
    rest.erase(start, length);
    std::string arguments = Narrow(rest);
    GlobalCommonMethod->Trim(arguments);
    GlobalCommonMethod->StripParentheses(arguments);

    const StageLog log(store);
    const std::vector<std::string> pieces = GlobalCommonMethod->Split(arguments, ",", 2);
    if (pieces.size() < 2 || !GlobalCommonMethod->IsQuotedString(pieces[1])) {
        log.ReportAt(MessageRow::BadDelay, *token, "延时函数-" + word + "，含语法错误");
        return false;
    }
    if (!CheckDelayTextQuotes(store, *token, Narrow(phrase), pieces[1])) {
        return false;
    }
    const std::string& first = pieces[0];
    std::string statement = pieces[1];
    GlobalCommonMethod->Unquote(statement);
    // The text is a statement: its marks fold as a statement's do.
    statement = HalfWidthOutsideTexts(statement, *GlobalCommonMethod);

    std::string condition;
    std::string trueAction;
    std::string falseAction;
    if (!SplitStatement(statement, *token, condition, trueAction, falseAction)) {
        return false;
    }
    std::string duration = GlobalCommonMethod->ReplaceAll(Narrow(phrase), DelayEndWord, "");
    duration = GlobalCommonMethod->ReplaceAll(duration, DelayWord, "");
    const uint32_t seconds = ParseDuration(duration, word, *token);
    if (log.HasError()) {
        return false;
    }
    for (std::string* part : {&condition, &trueAction, &falseAction}) {
        *part = lexer->CompactText(*part, *token);
        GlobalCommonMethod->Quote(*part);
    }
    token->SetText(std::string(BuiltinFunctions::Delay) + "(" + first + "," + std::to_string(seconds) + "," +
                   condition + "," + trueAction + "," + falseAction + ")");
    return true;
}

bool DelaySemanticAnalyzer::SplitStatement(const std::string& statement, const IToken& token, std::string& condition,
                                           std::string& trueAction, std::string& falseAction)
{
    const StageLog log(store);
    const ILanguageDebug::KeywordMap keywords = {{"tokenValue", statement}};
    std::string blank = statement;
    GlobalCommonMethod->Trim(blank);
    if (blank.empty()) {
        // As a call of the delay with both actions empty says.
        std::string none;
        std::string expression;
        std::string error;
        GlobalCommonMethod->BuildDelayExpression(none, none, none, expression, error);
        log.ReportAt(MessageRow::EmptyDelayActions, token, error, keywords);
        return false;
    }
    Token text(statement, token.GetPos(), token.GetRowNo(), token.GetLogicNo(), TokenUnknown);
    std::unique_ptr<ISyntaxTreeNode> root;
    // A statement that does not parse has had its message.
    if (!ParseTokenText(*lexer, *parser, &text, root) || log.HasError()) {
        return false;
    }
    if (root == nullptr) {
        log.ReportAt(MessageRow::DelayStatementLexFailed, token,
                     GlobalCommonMethod->Format("延时函数中逻辑语句更改{%s}的词法分析出错！", statement.c_str()),
                     keywords);
        return false;
    }
    // Checked whole, as any statement is: an operator short of an operand
    // is refused here, at the phrase.
    if (!syntaxChecker->Check(root.get())) {
        return false;
    }
    // The check leaves "@" and ":" with both their operands.
    ISyntaxTreeNode* actions = root.get();
    if (IsLexed(root.get(), Condition)) {
        condition = visitor->ToInfixString(root->GetChildren()[0]);
        actions = root->GetChildren()[1];
    } else if (IsLexed(root.get(), Otherwise)) {
        // Without a condition a false action would never run.
        actions = root->GetChildren()[0];
    }
    if (IsLexed(actions, Otherwise)) {
        trueAction = visitor->ToInfixString(actions->GetChildren()[0]);
        falseAction = visitor->ToInfixString(actions->GetChildren()[1]);
    } else {
        trueAction = visitor->ToInfixString(actions);
    }
    return true;
}

uint32_t DelaySemanticAnalyzer::ParseDuration(const std::string& duration, const std::string& word, const IToken& token)
{
    const StageLog log(store);
    const ILanguageDebug::KeywordMap keywords = {{"tokenValue", word}};
    const auto refuse = [&](const std::string& text) {
        log.ReportAt(MessageRow::BadDelay, token, text, keywords);
        return 0u;
    };
    const auto wrongFormat = [&]() { return refuse(word + "延时格式不正确!"); };
    const std::wstring text = Wide(duration);
    const std::string written = Narrow(Trimmed(text));
    uint64_t total = 0;
    int nextUnit = Hours;
    int pairs = 0;
    uint64_t hourSeconds = 0;
    std::wstring hoursText;
    for (std::size_t at = SkipBlanks(text, 0); at < text.size(); at = SkipBlanks(text, at)) {
        const std::size_t numberStart = at;
        std::wstring number;
        std::string constantNote;
        at = NumberEnd(text, at);
        if (at > numberStart) {
            number = text.substr(numberStart, at - numberStart);
        } else {
            // A named constant stands for its literal, as if written there.
            const BasicObject* constant = nullptr;
            at = ConstantEnd(text, at, nextUnit, constant);
            if (constant == nullptr) {
                return wrongFormat();
            }
            number = Wide(constant->GetLiteral());
            if (number.empty() || NumberEnd(number, 0) != number.size()) {
                return refuse("延时时长{" + written + "}中常量{" + Narrow(text.substr(numberStart, at - numberStart)) +
                              "}的值{" + constant->GetLiteral() + "}不是时长的数");
            }
            constantNote = "（常量{" + Narrow(text.substr(numberStart, at - numberStart)) + "}的值为{" +
                           constant->GetLiteral() + "}）";
        }
        const std::wstring asWritten = text.substr(numberStart, at - numberStart);
        at = SkipBlanks(text, at);
        std::size_t length = 0;
        const int unit = UnitAt(text, at, nextUnit, length);
        // A unit of an earlier place matching here was given twice or out
        // of order; the search from nextUnit on then finds none.
        if (unit == UnitCount) {
            return wrongFormat();
        }
        at += length;
        // "hours", "minutes", "seconds".
        if (length > 1 && IsLatinLetter(text[at - 1]) && at < text.size() && text[at] == L's') {
            ++at;
        }
        const std::size_t point = number.find(L'.');
        bool converted = false;
        const uint32_t whole = GlobalTypeConvert->StringToUInt32(Narrow(number.substr(0, point)), &converted, 10);
        uint64_t seconds = static_cast<uint64_t>(whole) * UnitSeconds[unit];
        // A fraction of a second is dropped; a fraction of an hour or a
        // minute counts when it makes whole seconds.
        if (point != std::wstring::npos && unit != Seconds) {
            uint64_t fractionSeconds = 0;
            if (!FractionSeconds(number.substr(point + 1), UnitSeconds[unit], fractionSeconds)) {
                const std::string pair = Narrow(text.substr(numberStart, at - numberStart));
                return refuse("延时时长{" + written + "}" + (pair == written ? "" : "中的{" + pair + "}") +
                              constantNote + "不是整秒数：小时或分钟的小数须合成整秒");
            }
            seconds += fractionSeconds;
        }
        total += seconds;
        if (!converted || total > std::numeric_limits<uint32_t>::max()) {
            return wrongFormat();
        }
        if (unit == Hours) {
            hourSeconds = seconds;
            hoursText = asWritten;
        }
        nextUnit = unit + 1;
        ++pairs;
    }
    if (pairs == 0) {
        return wrongFormat();
    }
    if (!hoursText.empty() && pairs > 1 && hourSeconds > MaxHoursWithOtherUnits * UnitSeconds[Hours]) {
        log.ReportAt(MessageRow::TimeBeyondDay, token, word + "的小时" + Narrow(hoursText) + "超了24", keywords);
        return 0;
    }
    return static_cast<uint32_t>(total);
}

std::size_t DelaySemanticAnalyzer::ConstantEnd(const std::wstring& text, std::size_t at, int firstUnit,
                                               const BasicObject*& constant) const
{
    // The longest name that a unit follows; a name may hold a unit's letters.
    std::size_t end = at;
    if (store == nullptr) {
        return end;
    }
    const IData::NamedObjectMap& named = store->GetNamedObjects();
    for (std::size_t to = at + 1; to <= text.size(); ++to) {
        std::size_t length = 0;
        if (std::iswspace(text[to - 1]) || UnitAt(text, SkipBlanks(text, to), firstUnit, length) == UnitCount) {
            continue;
        }
        const auto found = named.find(Narrow(text.substr(at, to - at)));
        if (found != named.end() && IsNamedConstant(found->second)) {
            constant = found->second;
            end = to;
        }
    }
    return end;
}

}  // namespace LanguageV3
