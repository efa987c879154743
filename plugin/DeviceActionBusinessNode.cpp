/*
 * Rewrites a word that is a device phrase to the text that the shared data finds for it. One
 * reading replaces the token, while none or several leave it as it was.
 */
#include "DeviceActionBusinessNode.h"

#include <string>
#include <vector>

#include "model/IToken.h"

DeviceActionBusinessNode::DeviceActionBusinessNode(IData* data, ISHData* shData) : BusinessNode(data, shData) {}

bool DeviceActionBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "DeviceActionBusinessNode::Generate", [this](ISyntaxTreeNode&, IToken& token) {
        const std::vector<std::string> texts = m_shData->DeviceActionTexts(token.GetText());
        if (texts.size() > 1)
            ReportTwoMeanings(token, texts[0], texts[1]);
        // With several readings the message above names the first two, even if there are more.
        if (texts.size() != 1)
            return false;
        token.SetText(texts.front());
        return true;
    });
}

std::string DeviceActionBusinessNode::OtherReading(const std::string& word, const std::string&) const
{
    return TableNameMeaning(word);
}
