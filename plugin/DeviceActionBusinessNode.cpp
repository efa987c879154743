#include "DeviceActionBusinessNode.h"

#include "RecogniserPatterns.h"
#include "RegexLimit.h"
#include "model/IToken.h"
#include "model/SharedConstants.h"

using namespace RecogniserPatterns;

DeviceActionBusinessNode::DeviceActionBusinessNode(IData* data, ISHData* shData) : BusinessNode(data, shData)
{
    const std::wstring valueNames = Wide(m_shData->GetValueNames());
    // A pattern too long for the matcher would match nothing anyway.
    if (!valueNames.empty() && !IsRegexInputTooLong(valueNames.size()))
        m_valueNamePattern = std::make_unique<WidePattern>(valueNames);
}

bool DeviceActionBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "DeviceActionBusinessNode::Generate",
                 [this](ISyntaxTreeNode&, IToken& token) { return Rewrite(token); });
}

bool DeviceActionBusinessNode::Rewrite(IToken& token) const
{
    const std::string valueNames = m_shData->GetValueNames();
    if (valueNames.empty() || m_valueNamePattern == nullptr)
        return false;
    const std::string word = token.GetText();
    if (!m_valueNamePattern->Contains(Wide(word)))
        return false;
    const std::string action = m_commonMethod->RegexReplace(m_commonMethod->RegexReplace(word, ActionOpener, "", -1),
                                                            TimeSuffix, "", -1);
    const MatchList values = RegexFindAll(*m_commonMethod, word, valueNames);
    if (values.size() != 1)
        return false;
    const std::string& valueName = values.front().second;
    QuilletData::CAppVariable variable;
    if (!m_shData->FindAppVariable(m_commonMethod->ReplaceAll(action, valueName, ""), variable))
        return false;
    token.SetText(variable.name + OperatorSymbols::Assign + valueName);
    return true;
}
