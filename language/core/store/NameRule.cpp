#include "store/NameRule.h"

#include <algorithm>
#include <unordered_set>

#include "model/GlobalServices.h"
#include "model/HalfWidthOutsideTexts.h"
#include "model/ILanguageDebug.h"
#include "model/MessageCodeTable.h"
#include "model/OperatorData.h"
#include "model/PatternTexts.h"
#include "store/StageLog.h"

namespace {

bool IsAsciiLetterOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

// The pattern matched as a whole is one of its words, so the words are looked
// up in a set made once from its text, without the "^" and "$" at its ends.
const std::unordered_set<std::string>& ReservedWords()
{
    static const std::unordered_set<std::string> words = [] {
        const std::string& pattern = ReservedWordPattern();
        std::unordered_set<std::string> split;
        std::size_t start = 1;
        for (std::size_t bar; (bar = pattern.find('|', start)) != std::string::npos; start = bar + 1)
            split.insert(pattern.substr(start, bar - start));
        split.insert(pattern.substr(start, pattern.size() - 1 - start));
        return split;
    }();
    return words;
}

// Byte by byte: every reserved word is made of ASCII letters and digits, so a
// name holding any other byte (a two-byte character's included) can never
// match one and is not matched at all.
bool IsReservedWord(std::string name)
{
    if (!std::all_of(name.begin(), name.end(), IsAsciiLetterOrDigit))
        return false;
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return ReservedWords().count(name) != 0;
}

// The text naming the name's first full-width mark that statements fold to
// ASCII, after `named`; empty when it has none.
std::string FoldedMarkFault(const std::string& name, const std::string& named)
{
    const std::string mark = FirstFoldedMark(name, *GlobalCommonMethod);
    if (mark.empty())
        return {};
    return named + "包含全角符号{" + mark + "}，语句中它读作{" + GlobalCommonMethod->FullWidthToHalfWidth(mark) + "}!";
}

}  // namespace

std::string UnwritableNameFault(const std::string& name, const std::string& named)
{
    const std::string blank = BlankAtAnEnd(name, *GlobalCommonMethod);
    if (blank.empty())
        return FoldedMarkFault(name, named);
    const std::wstring wide = GlobalCommonMethod->StringToWString(blank);
    const bool first = name.compare(0, blank.size(), blank) == 0;
    return named + (first ? "的开头" : "的末尾") +
           GlobalCommonMethod->Format("是空白{U+%04X}，语句中的词不含首尾的空白!", static_cast<unsigned>(wide[0]));
}

int CheckNameRule(const std::string& name, const std::string& label, const std::string& tableText, std::string& message,
                  ILanguageDebug& log, const std::wregex& operatorRegex, bool warnAboutPoint)
{
    // The texts are made only for a message: most names pass.
    const auto prefix = [&] { return tableText + "中的" + label; };
    const auto quoted = [&] { return prefix() + "{" + name + "}"; };
    if (name.empty()) {
        message = prefix() + "不能为空!";
        return NameRuleEmpty;
    }
    // A text too long to search is refused as if it held an operator.
    if (ContainsOperatorSymbol(name, operatorRegex)) {
        message = quoted() + "包含用户语言操作符!";
        return NameRuleBroken;
    }
    message = FoldedMarkFault(name, quoted());
    if (!message.empty())
        return NameRuleBroken;
    if (GlobalCommonMethod->IsPrefixedHex(name)) {
        message = quoted() + "不能是16进制数字!";
        return NameRuleBroken;
    }
    if (GlobalCommonMethod->IsNumber(name)) {
        message = quoted() + "为纯数字!";
        return NameRuleBroken;
    }
    // '.' (0x2E) is below every GBK trail byte, so a byte search finds only
    // real points.
    if (warnAboutPoint && name.find('.') != std::string::npos)
        StageLog(&log).ReportText(quoted() + "包含“.”字符!", WarningLevel);
    if (IsReservedWord(name)) {
        message = quoted() + "不能是用户语言关键字——基本数据类型名称、true、false（包括大小写）!";
        return NameRuleBroken;
    }
    return NameRulePassed;
}

bool PassesNameRule(const std::string& name, const std::string& label, const std::string& tableText,
                    const NameRuleRows& rows, const ILanguageDebug::KeywordMap& keywords, ILanguageDebug& log,
                    const std::wregex& operatorRegex, bool warnAboutPoint)
{
    std::string message;
    const int result = CheckNameRule(name, label, tableText, message, log, operatorRegex, warnAboutPoint);
    if (result == NameRulePassed)
        return true;
    const int row = result == NameRuleEmpty ? rows.empty : rows.broken;
    StageLog(&log).Report(MessageCodeTable[row].msgCode, message, keywords);
    return false;
}
