/*
 * Expands a Chinese light phrase to the lights it stands for. Rewrite finds the one light phrase,
 * takes the value from its beginning, and reads the rest of the word as a selection word or a
 * region name. WritePhraseLights then receives the lights, the place, the value and the joining
 * operator.
 */
#include "LightOnOffBusinessNode.h"

#include "RecogniserPatterns.h"
#include "compiler/ISyntaxTreeNode.h"
#include "model/IToken.h"
#include "model/SharedConstants.h"

using namespace RecogniserPatterns;

LightOnOffBusinessNode::LightOnOffBusinessNode(IData* data, ISHData* shData)
    : BusinessNode(data, shData), m_lightPattern(Wide(ChineseLight))
{}

bool LightOnOffBusinessNode::Generate(ISyntaxTreeNode* node, std::vector<ISyntaxTreeNode*>*)
{
    return Offer(node, "LightOnOffBusinessNode::Generate",
                 [this](ISyntaxTreeNode& offered, IToken& token) { return Rewrite(offered, token); });
}

bool LightOnOffBusinessNode::Rewrite(ISyntaxTreeNode& node, IToken& token) const
{
    const std::string word = token.GetText();
    if (!m_lightPattern.Contains(Wide(word)))
        return false;
    const MatchList phrases = RegexFindAll(*m_commonMethod, word, ChineseLight);
    // A word with two light phrases would leave the selection unclear, so it is reported and keeps
    // its text.
    if (phrases.size() != 1) {
        ReportFormatError(token);
        return false;
    }
    const std::string& phrase = phrases.front().second;
    const std::string value = LightValue(m_commonMethod->StartsWith(phrase, ChineseLightOn));
    const std::string selection = m_commonMethod->ReplaceAll(word, phrase, "");
    const bool any = selection == SelectAny || selection == SelectAnyOne;
    // In a condition the selection word decides, not on or off: 任一灯亮时 joins the lights with Or,
    // while 全部 or a region name joins them with And. Among the actions they are switched together.
    const char* joiner = !node.IsInCondition() ? OperatorSymbols::Simultaneous
                         : any                 ? OperatorSymbols::Or
                                               : OperatorSymbols::And;
    if (any || selection == SelectAll)
        return WritePhraseLights(token, AllLights(), DeviceTablePlace(), value, joiner);
    const std::vector<RegionNode> regions = m_shData->FindRegions(selection);
    if (regions.size() > 1)
        return DeclineSharedRegionName(token, regions, Wide(selection).size());
    // Without a matching region the word is declined with no message from here, and front() is not
    // called on an empty list.
    return !regions.empty() &&
           WritePhraseLights(token, RegionLights(regions.front()), RegionPlace(selection), value, joiner);
}
