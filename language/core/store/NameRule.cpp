#include "store/NameRule.h"

#include <regex>

#include "RegexLimit.h"
#include "model/GlobalServices.h"
#include "model/ILanguageDebug.h"
#include "model/OperatorData.h"
#include "model/PatternTexts.h"
#include "platform/CodePage.h"

namespace {

constexpr int WarningLevel = 2;

bool ContainsPoint(const std::string& text)
{
    for (std::size_t pos = 0; pos < text.size(); pos += platform::AnsiCharLength(text, pos)) {
        if (text[pos] == '.') {
            return true;
        }
    }
    return false;
}

// ASCII letters only; the bytes of a two-byte character stay as they are.
std::string LowerAscii(const std::string& text)
{
    std::string lower = text;
    for (std::size_t pos = 0; pos < lower.size();) {
        const std::size_t length = platform::AnsiCharLength(lower, pos);
        if (length == 1 && lower[pos] >= 'A' && lower[pos] <= 'Z') {
            lower[pos] = static_cast<char>(lower[pos] - 'A' + 'a');
        }
        pos += length;
    }
    return lower;
}

bool IsReservedWord(const std::string& name)
{
    static const std::regex reservedWord(ReservedWordPattern());
    // Every reserved word is short: a long name is none.
    return !IsRegexInputTooLong(name.size()) && std::regex_match(LowerAscii(name), reservedWord);
}

} // namespace

int CheckNameRule(const std::string& name, const std::string& label, const std::string& tableText,
                  std::string& message, ILanguageDebug& log, bool warnAboutPoint)
{
    const std::string prefix = tableText + "中的" + label;
    const std::string quoted = prefix + "{" + name + "}";
    if (name.empty()) {
        message = prefix + "不能为空!";
        return NameRuleEmpty;
    }
    if (ContainsOperatorSymbol(name)) {
        message = quoted + "包含用户语言操作符!";
        return NameRuleBroken;
    }
    if (GlobalCommonMethod->IsPrefixedHex(name)) {
        message = quoted + "不能是16进制数字!";
        return NameRuleBroken;
    }
    if (GlobalCommonMethod->IsNumber(name)) {
        message = quoted + "为纯数字!";
        return NameRuleBroken;
    }
    if (warnAboutPoint && ContainsPoint(name)) {
        log.ReportText(quoted + "包含“.”字符!", WarningLevel);
    }
    if (IsReservedWord(name)) {
        message = quoted + "不能是用户语言关键字——基本数据类型名称、true、false（包括大小写）!";
        return NameRuleBroken;
    }
    return NameRulePassed;
}
