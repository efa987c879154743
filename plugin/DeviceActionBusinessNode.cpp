#include "DeviceActionBusinessNode.h"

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

}  // namespace

DeviceActionBusinessNode::DeviceActionBusinessNode(IData* data, ISHData* shData)
    : BusinessNode(data, shData), m_valueNames(WideValueNames(*m_shData, *m_commonMethod))
{}

bool DeviceActionBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "DeviceActionBusinessNode::Generate", [this](ISyntaxTreeNode&, IToken& token) {
        const std::optional<std::string> text = ActionText(token.GetText());
        if (text)
            token.SetText(*text);
        return text.has_value();
    });
}

std::optional<std::string> DeviceActionBusinessNode::ActionText(const std::string& word) const
{
    if (m_valueNames.Empty())
        return std::nullopt;
    const std::vector<std::wstring> values = m_valueNames.FindAll(Wide(word));
    if (values.size() != 1)
        return std::nullopt;
    const std::string action = m_commonMethod->RegexReplace(m_commonMethod->RegexReplace(word, ActionOpener, "", -1),
                                                            TimeSuffix, "", -1);
    const std::string valueName = Narrow(values.front());
    QuilletData::CAppVariable variable;
    if (!m_shData->FindAppVariable(m_commonMethod->ReplaceAll(action, valueName, ""), variable))
        return std::nullopt;
    return variable.name + OperatorSymbols::Assign + valueName;
}
