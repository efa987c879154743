/*
 * Stands between the host's UTF-8 and the GBK texts used inside: FindUncarriedText looks for the
 * first spot that GBK cannot hold, and FaultText words the message by the kind of fault. With no
 * such spot, LoadProject converts the whole text and builds the store from it.
 */
#include "driver/ProjectText.h"

#include "model/GlobalServices.h"
#include "model/MessageCodeTable.h"
#include "rapidjsonhelper/UncarriedText.h"
#include "store/Data.h"
#include "store/StageLog.h"

using ORLIX::RapidJsonHelper::UncarriedText;

namespace {

std::string Place(const UncarriedText& place)
{
    return GlobalCommonMethod->Format("项目文本第{%zu}行第{%zu}列", place.line, place.column);
}

std::string FaultText(const UncarriedText& place)
{
    switch (place.fault) {
    case UncarriedText::ByteOrderMark:
        return "项目文本以UTF-8字节顺序标记{EF BB BF}开头，请去掉它!";
    case UncarriedText::NotUtf8:
        return Place(place) + GlobalCommonMethod->Format("的字节{%02X}不是UTF-8字符，项目文本须为UTF-8!", place.byte);
    default:
        // Character 0 has its own wording, as it is refused for ending the text early.
        if (place.character == 0)
            return Place(place) + "是空字符{U+0000}，它会截断项目文本!";
        return Place(place) + GlobalCommonMethod->Format("的字符{U+%04X}不在编译器的代码页GBK中!", place.character);
    }
}

}  // namespace

bool CheckTextCarried(const std::string& utf8, const StageLog& log)
{
    const auto place = ORLIX::RapidJsonHelper::FindUncarriedText(utf8);
    if (!place)
        return true;
    log.Report(MessageRow::BadProjectJson, FaultText(*place));
    return false;
}

std::unique_ptr<Data> LoadProject(const std::string& utf8)
{
    if (!ORLIX::RapidJsonHelper::FindUncarriedText(utf8))
        return std::make_unique<Data>(GlobalCodeConvert->Utf8ToAnsi(utf8));
    // The text is scanned again because the report needs the log of a store, which exists only
    // from here on.
    auto data = std::make_unique<Data>();
    CheckTextCarried(utf8, StageLog(data.get()));
    return data;
}
