/*
 * Holds the plug-in's message texts and builds its reports to the core's log. ReportMessage takes
 * a code and finds its description and level here. The other report functions use message rows of
 * the core instead, compose their text on the spot and report at error level. What they throw
 * while building a text is left to the caller, such as GuardInternal.
 */
#include "MessageTable.h"

#include "model/MessageCodeTable.h"
#include "store/RewriteBudget.h"

// The array size comes from MessageRowCount, so change the two together. A surplus row does not
// compile; a missing one would leave a last row with code 0 and a null description, from which
// GetMessageText cannot make a string.
const MessageTableRow MessageTable[MessageRowCount] = {
    {1000, "输入json格式有问题，解析文件失败"},
    {1001, "设备编号不连续"},
    {1002, "直控源名称或直控设备名称为空"},
    {1003, "节点编号在节点配置表中找不到"},
    {1004, "缺少节点内产品编号"},
    {1005, "设备所属产品中缺少节点内产品编号"},
    {1006, "直控条目数超过了64个"},
    {1007, "语句格式错误括号必须成对出现"},
    {1008, "功能码在设备功能定义表中找不到"},
    {1009, "值描述错误"},
    {1010, "数据类型无法识别"},
    {1100, "语句内容未填写或不合法"},
    {MessageCodes::StatementNumberInvalid, "语句序号未填写或不合法"},
    {MessageCodes::TooManyLights, "灯的个数超过限制"},
    {MessageCodes::ScenePageNameRepeated, "场景页名称重复"},
    {MessageCodes::LanguageElementNameRepeated, "固定元素名称重复"},
    {MessageCodes::UserElementNameRepeated, "用户元素名称重复"},
    {MessageCodes::RegionNameRepeated, "区域名称重复"},
    {MessageCodes::TableDataError, "表数据错误"},
    {MessageCodes::StatementFormatError, "语句格式错误"},
    {2007, "固定元素序号错误"},
    {MessageCodes::UserElementDescriptionEmpty, "用户元素的描述值为空"},
    {MessageCodes::RegionOrdinalRepeated, "区域序号重复"},
    {MessageCodes::LanguageElementOrdinalRepeated, "固定元素序号重复"},
    {MessageCodes::LanguageElementOrdinalInvalid, "固定元素序号未填写或不合法"},
    {MessageCodes::ScenePageOrdinalInvalid, "场景页序号未填写或不合法"},
    {MessageCodes::ScenePageOrdinalRepeated, "场景页序号重复"},
    {MessageCodes::NoLightsLeft, "剩余灯的个数为0"},
};

// Searches the rows from the top, so the first row with the code would win if a code stood twice.
// An unlisted code such as 5410 gives an empty text.
std::string GetMessageText(int32_t code)
{
    for (const MessageTableRow& row : MessageTable) {
        if (row.code == code)
            return row.description;
    }
    return {};
}

std::string IntToString(int32_t number) { return std::to_string(number); }

void ReportMessage(ILanguageDebug& log, int32_t code, int row, int pos, const std::string& text,
                   const ILanguageDebug::KeywordMap& keywords)
{
    // The level follows from the code alone, so callers cannot choose it; a further warning code
    // has to be added to this test.
    const int level = code == MessageCodes::RegionNameRepeated ? WarningLevel : ErrorLevel;
    log.ReportWithCode(code, row, pos, text, GetMessageText(code), keywords, level);
}

void ReportAmbiguousValueName(ILanguageDebug& log, int row, int pos, const std::string& word,
                              const std::string& variable, const std::string& rewritten)
{
    // The keywords carry the word and the variable; the rewritten form appears in the text alone.
    log.ReportAtWithKeywords(MessageRow::AmbiguousVariable, row, pos,
                             "{" + word + "}既是变量{" + variable + "}的值描述中的值名称，又被插件改写为{" + rewritten +
                                 "}，无法确定其含义！",
                             {{MessageKeywords::TokenValue, word}, {MessageKeywords::VariableName, variable}},
                             ErrorLevel);
}

void ReportTwoMeanings(ILanguageDebug& log, int row, int pos, const std::string& word, const std::string& first,
                       const std::string& second)
{
    // Both readings stand in the text, in the order given by the caller, and the word is the one
    // keyword.
    log.ReportAtWithKeywords(MessageRow::AmbiguousVariable, row, pos,
                             "{" + word + "}既可读作{" + first + "}，又可读作{" + second + "}，无法确定其含义！",
                             {{MessageKeywords::TokenValue, word}}, ErrorLevel);
}

void ReportNoLights(ILanguageDebug& log, int row, int pos, const std::string& word, const std::string& place)
{
    // The place is put into the sentence as it comes, so it must read well directly before 中没有灯.
    log.ReportAtWithKeywords(MessageRow::UndeclaredIdentifier, row, pos,
                             "语义分析：{" + word + "}所指的" + place + "中没有灯，无灯可开关或判断",
                             {{MessageKeywords::TokenValue, word}}, ErrorLevel);
}

void ReportDescriptionTooLong(ILanguageDebug& log, int row, int pos, const std::string& element, std::size_t characters)
{
    // WrittenTooLongText receives the subject of the sentence, with the element's name in angle
    // brackets, and the length in characters. The keyword carries the bare name.
    log.ReportAtWithKeywords(MessageRow::SyntaxError, row, pos,
                             WrittenTooLongText(std::string("用户元素<") + element + ">的描述", characters),
                             {{MessageKeywords::UserElementName, element}}, ErrorLevel);
}

void ReportInternalError(ILanguageDebug& log, const std::string& operation, int row, int pos)
{
    // Building this text needs memory and may throw in turn, which is why GuardInternal wraps the
    // call in a second try.
    log.ReportAt(MessageRow::InternalError, row, pos, InternalErrorMessage(operation), ErrorLevel);
}
