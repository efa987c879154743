#include "DeviceActionBusinessNode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "RecogniserPatterns.h"
#include "model/IToken.h"
#include "model/SharedConstants.h"

using namespace RecogniserPatterns;

namespace {

std::vector<std::wstring> WideValueNames(const ISHData& shData, const ICommonMethod& common)
{
    std::vector<std::wstring> names;
    for (const std::string& name : shData.GetValueNames())
        names.push_back(common.StringToWString(name));
    return names;
}

bool EndsWith(const std::wstring& text, const std::wstring& end)
{
    return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

DeviceActionBusinessNode::DeviceActionBusinessNode(IData* data, ISHData* shData)
    : BusinessNode(data, shData), m_valueNames(WideValueNames(*m_shData, *m_commonMethod))
{}

bool DeviceActionBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "DeviceActionBusinessNode::Generate", [this](ISyntaxTreeNode&, IToken& token) {
        const std::vector<std::string> texts = ActionTexts(token.GetText());
        if (texts.size() > 1)
            ReportTwoMeanings(token, texts[0], texts[1]);
        if (texts.size() != 1)
            return false;
        token.SetText(texts.front());
        return true;
    });
}

std::vector<std::string> DeviceActionBusinessNode::ActionTexts(const std::string& word) const
{
    std::vector<std::string> texts;
    if (m_valueNames.Empty())
        return texts;
    // The word as it stands, without the opener, and each of these without
    // a time suffix.
    std::vector<std::wstring> actions{Wide(word)};
    const std::wstring opener = Wide(ActionOpener);
    if (actions.front().size() > opener.size() && actions.front().compare(0, opener.size(), opener) == 0)
        actions.push_back(actions.front().substr(opener.size()));
    for (std::size_t framed = actions.size(), at = 0; at < framed; ++at) {
        for (const char* suffix : ActionTimeSuffixes) {
            const std::wstring wideSuffix = Wide(suffix);
            if (EndsWith(actions[at], wideSuffix))
                actions.push_back(actions[at].substr(0, actions[at].size() - wideSuffix.size()));
        }
    }
    for (const std::wstring& action : actions) {
        for (const std::wstring& value : m_valueNames.NamesEnding(action)) {
            QuilletData::CAppVariable device;
            const std::string valueName = Narrow(value);
            if (value.size() == action.size() ||
                !m_shData->FindAppVariable(Narrow(action.substr(0, action.size() - value.size())), device) ||
                m_shData->VariableWithValueName(device.name, valueName).empty())
                continue;
            std::string text = device.name + OperatorSymbols::Assign + valueName;
            if (std::find(texts.begin(), texts.end(), text) == texts.end())
                texts.push_back(std::move(text));
        }
    }
    return texts;
}
